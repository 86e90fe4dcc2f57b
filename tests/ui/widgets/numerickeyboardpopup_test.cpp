// The on-screen numeric keypad: each key calls its own callback with its own
// digit, the close icon and "Done" do the same, and shown for a field it
// types into that field only through those callbacks.
#include "ui/widgets/numerickeyboardpopup.h"

#include "support/modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Taps the keypad's buttons by object name and checks what reaches the callbacks, first with a
// keypad built directly, then with one shown as a modal sheet over a field. A missing key fails
// with its name.
void tap(QWidget* keypad, const QString& name)
{
    auto* key = keypad->findChild<QAbstractButton*>(name);
    ASSERT_NE(key, nullptr) << name.toStdString();
    QTest::mouseClick(key, Qt::LeftButton);
}

TEST(NumericKeyboardPopupTest, EveryKeyCallsItsOwnCallback)
{
    QStringList calls;
    // The callbacks come in the order digit, backspace, clear, done; the last three have the same
    // type, so swapping them would still compile.
    NumericKeyboardPopup keypad([&](const QString& digit) { calls << digit; }, [&] { calls << QStringLiteral("back"); },
                                [&] { calls << QStringLiteral("clear"); }, [&] { calls << QStringLiteral("done"); });
    keypad.show();
    for (int d = 0; d <= 9; ++d)
        tap(&keypad, QStringLiteral("key%1").arg(d));
    for (const char* name : {"keyClear", "keyBackspace", "keyDone", "keyClose"})
        tap(&keypad, QString::fromLatin1(name));
    // The close icon gives the second "done", as it shares the callback of the Done key.
    EXPECT_EQ(calls.join(QLatin1Char(' ')).toStdString(), "0 1 2 3 4 5 6 7 8 9 clear back done done");
    // No decimal point, no sign.
    for (const QPushButton* key : keypad.findChildren<QPushButton*>())
        EXPECT_FALSE(key->text() == QStringLiteral(".") || key->text() == QStringLiteral("-")) << key->text().toStdString();
}

TEST(NumericKeyboardPopupTest, ShownForAFieldItTypesIntoItUntilDone)
{
    QWidget window;
    window.resize(800, 600);
    auto* field = new QLineEdit(QStringLiteral("12"), &window);
    window.show();
    int changes = 0;
    QString seen;
    // Must be registered before `showFor`, which returns only once the sheet is closed; the
    // results are read right after it.
    support::onNextModal([&](QWidget* sheet) {
        tap(sheet, QStringLiteral("key5"));
        seen += field->text() + QLatin1Char(' ');
        tap(sheet, QStringLiteral("keyBackspace"));
        seen += field->text() + QLatin1Char(' ');
        EXPECT_EQ(field->cursorPosition(), 2);
        tap(sheet, QStringLiteral("keyClear"));
        tap(sheet, QStringLiteral("keyBackspace"));
        seen += QLatin1Char('[') + field->text() + QStringLiteral("] ");
        tap(sheet, QStringLiteral("key7"));
        tap(sheet, QStringLiteral("keyDone"));
    });
    NumericKeyboardPopup::showFor(field, field, [&] { ++changes; });
    // From "12", key 5 gives "125" and backspace "12"; clear and another backspace leave it empty,
    // which the brackets make visible.
    EXPECT_EQ(seen.toStdString(), "125 12 [] ");
    EXPECT_EQ(field->text().toStdString(), "7");
    // The six taps bring five calls of the callback in all.
    EXPECT_EQ(changes, 5);
}

} // namespace
