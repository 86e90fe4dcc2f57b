// The search marks of the lists: the pieces of a text, and a text painted
// with its marks, whose letters stand where they stand unmarked (an Arabic
// word keeps its joining when part of it is marked).
#include "ui/widgets/substringcoloredtext.h"

#include "support/searchmark.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage painted(const QString& text, const QString& search, Qt::LayoutDirection direction)
{
    QImage image(360, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    SubstringColoredText::Look look;
    look.font.setPixelSize(28);
    look.direction = direction;
    SubstringColoredText::paintMarked(&painter, QRectF(0, 0, image.width(), image.height()), text, search, look);
    return image;
}

TEST(SubstringColoredText, PiecesKeepTheStoredCase)
{
    using P = SubstringColoredText::Piece;
    EXPECT_EQ(SubstringColoredText::pieces(QStringLiteral("Milk and MILK"), QStringLiteral("milk")),
              (QList<P>{{QStringLiteral("Milk"), true}, {QStringLiteral(" and "), false}, {QStringLiteral("MILK"), true}}));
    EXPECT_EQ(SubstringColoredText::pieces(QStringLiteral("x"), QString()), (QList<P>{{QStringLiteral("x"), false}}));
}

TEST(SubstringColoredText, AMarkInsideAWordLeavesItsLettersWhereTheyStandUnmarked)
{
    const struct {
        QString text;
        QString search;
        Qt::LayoutDirection direction;
    } cases[] = {
        {QStringLiteral("محمد علي"), QStringLiteral("حم"), Qt::RightToLeft},
        {QStringLiteral("سكر ناعم"), QStringLiteral("اع"), Qt::RightToLeft},
        {QStringLiteral("Sugar fine"), QStringLiteral("ga"), Qt::LeftToRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const support::MarkBeside beside =
            support::compareBesideMark(painted(c.text, c.search, c.direction), painted(c.text, QString(), c.direction));
        ASSERT_TRUE(beside.marked) << "a mark is drawn";
        // Outside it, the text is painted as it is without a mark.
        EXPECT_GT(beside.ink, 0) << "letters beside the mark";
        EXPECT_EQ(beside.differing, 0);
    }
}

} // namespace
