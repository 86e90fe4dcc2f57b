// A centred search field keeps its hint in view while it has the focus and
// is empty (the line edit alone hides it then), and only then.
#include "ui/widgets/fieldhint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

// Follows one centred field through losing focus, gaining it, typing, clearing and a change of
// alignment, and checks after each step whether the extra hint label shows. A second field exists
// only to take the focus away.
TEST(FocusedHint, ACentredFieldShowsItsHintWhileFocusedAndEmpty)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* field = new QLineEdit(&window);
    field->setAlignment(Qt::AlignCenter);
    field->setPlaceholderText(QStringLiteral("Rechercher un fournisseur"));
    layout->addWidget(other);
    layout->addWidget(field);
    fieldhint::keepShownWhileFocused(field);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    auto* hint = field->findChild<QLabel*>(QStringLiteral("focusedHint"));
    ASSERT_NE(hint, nullptr);

    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisible()) << "the field shows its own hint without the focus";

    field->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), field->placeholderText());
    // The label is a child of the field, so matching the field's own rectangle means it covers it
    // completely.
    EXPECT_EQ(hint->geometry(), field->rect());

    QTest::keyClicks(field, QStringLiteral("ab"));
    // No events are processed in between: the hint must react to the text change at once.
    EXPECT_FALSE(hint->isVisible());
    field->clear();
    EXPECT_TRUE(hint->isVisible());

    field->setAlignment(Qt::AlignLeft);
    other->setFocus();
    // Focus leaves and returns so that the hint is decided anew under the new alignment.
    field->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisible()) << "a field aligned to a side shows its own hint";
}
