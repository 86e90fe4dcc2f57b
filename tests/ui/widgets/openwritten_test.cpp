// The way out of a written document: opened in the viewer, or the reason
// in the red bar and nothing opened.
#include "ui/widgets/openwritten.h"

#include "support/openedfiles.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

TEST(OpenWritten, OpensTheFileOrSaysTheFailureInTheRedBar)
{
    support::OpenedFiles opened;
    QWidget window;
    window.resize(600, 400);
    window.show();

    EXPECT_TRUE(openwritten::open(&window, Result<QString>(QStringLiteral("/tmp/1.pdf")), QStringLiteral("test document")));
    EXPECT_EQ(opened.take(), QStringList{QStringLiteral("/tmp/1.pdf")});
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("snackbar")), nullptr);

    const Failure refused = Failure::ofText(QStringLiteral("تعذر حفظ الملف"), QStringLiteral("file held by another program"));
    EXPECT_FALSE(openwritten::open(&window, Result<QString>(refused), QStringLiteral("test document")));
    EXPECT_TRUE(opened.take().isEmpty());
    auto* bar = window.findChild<QLabel*>(QStringLiteral("snackbar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("تعذر حفظ الملف"));

    // A technical failure says the caller's text for it, or the general one.
    const Failure technical = Failure::technical(QStringLiteral("disk full"));
    EXPECT_FALSE(openwritten::open(&window, Result<QString>(technical), QStringLiteral("test document"),
                                   QStringLiteral("لم يكتمل التقرير")));
    EXPECT_TRUE(opened.take().isEmpty());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("snackbar"))->text(), QStringLiteral("لم يكتمل التقرير"));
    EXPECT_FALSE(openwritten::open(&window, Result<QString>(refused), QStringLiteral("test document"),
                                   QStringLiteral("لم يكتمل التقرير")));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("snackbar"))->text(), QStringLiteral("تعذر حفظ الملف"));
}
