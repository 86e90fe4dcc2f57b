// The page behind an open input dialog stays live: a change the page shows
// while the dialog is open (the screen's clock) shows through the dialog's
// backdrop.
#include "ui/widgets/overlaydialog.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

TEST(OverlayDialog, ThePageBehindShowsWhatChangesOnIt)
{
    QWidget page;
    page.resize(400, 300);
    auto* clock = new QLabel(QStringLiteral("10:00:00"), &page);
    clock->setGeometry(10, 10, 200, 40);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    OverlayDialog dialog(&page, 0);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect clockArea(10, 10, 200, 40);
    const QImage before = dialog.grab(clockArea).toImage();
    clock->setText(QStringLiteral("10:00:01"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.grab(clockArea).toImage() != before; }, 2000))
        << "the dialog still shows the page as it was when it opened";
    dialog.reject();
}
