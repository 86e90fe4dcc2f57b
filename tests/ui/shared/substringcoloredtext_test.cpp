// The search marks of the lists: the pieces of a text, and a text painted
// with its marks, whose letters stand where they stand unmarked (an Arabic
// word keeps its joining when part of it is marked).
#include "ui/shared/substringcoloredtext.h"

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
    const QColor ground(0xFF, 0xEB, 0x3B);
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
        const QImage marked = painted(c.text, c.search, c.direction);
        const QImage plain = painted(c.text, QString(), c.direction);
        // The columns the mark's ground covers.
        int first = marked.width();
        int last = -1;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixelColor(x, y) == ground) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LE(first, last) << "a mark is drawn";
        // Outside it, the text is painted as it is without a mark.
        int differing = 0;
        int ink = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x) {
                if (x >= first - 1 && x <= last + 1)
                    continue;
                ink += plain.pixel(x, y) != qRgb(255, 255, 255);
                differing += marked.pixel(x, y) != plain.pixel(x, y);
            }
        EXPECT_GT(ink, 0) << "letters beside the mark";
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
