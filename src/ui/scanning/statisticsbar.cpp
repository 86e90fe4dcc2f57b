/*
 * Builds a strip of basket figures once, in the constructor, and afterwards only changes label
 * texts and the visibility of one box. Values and captions have separate paths: showFigures()
 * writes the values and the words, retranslate() the captions, and neither touches the other's
 * labels. The caption of the total comes from a callback that is asked again at each language
 * change.
 */
#include "ui/scanning/statisticsbar.h"

#include "base/money.h"
#include "base/texts/s.h"
#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Makes a centred label owned by `parent`; the caller still has to put it into a layout.
QLabel* label(const QString& name, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(style);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: #b0bec5;"));
    return line;
}

const QString captionStyle = QStringLiteral("QLabel { color: #455a64; font-size: 12pt; font-weight: bold; }");
const QString valueStyle = QStringLiteral("QLabel { color: #0d47a1; font-size: 18pt; font-weight: bold; }");

} // namespace

StatisticsBar::StatisticsBar(std::function<QString()> totalCaption, QWidget* parent)
    : QWidget(parent)
    , m_totalCaption(std::move(totalCaption))
{
    setObjectName(QStringLiteral("statisticsBar"));
    // The total and the pieces the cashier reads out stay in sight of a bar.
    snackbar::keepClear(this);
    setFixedHeight(80);
    // A subclass of QWidget does not paint a style sheet background by itself; this attribute
    // makes the white and the top border appear.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names the class, so the border does not spread to the labels and boxes inside.
    setStyleSheet(QStringLiteral("StatisticsBar { background: white; border-top: 2px solid #bbdefb; }"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);

    // The total with tax: label and value side by side.
    auto* totalBox = new QWidget(this);
    auto* totalRow = new QHBoxLayout(totalBox);
    totalRow->setContentsMargins(0, 0, 0, 0);
    m_totalLabel = label(QStringLiteral("totalTaxLabel"), captionStyle, totalBox);
    m_total = label(QStringLiteral("totalTax"), QStringLiteral("QLabel { color: #c62828; font-size: 22pt; font-weight: bold; }"), totalBox);
    totalRow->addWidget(m_totalLabel);
    totalRow->addWidget(m_total, 1);
    row->addWidget(totalBox, 3);
    row->addWidget(divider(this));

    // The totals box: empty while the total is 0.
    auto* wordsHolder = new QWidget(this);
    // The holder stays visible when the box in it is hidden, so it keeps its place in the row and
    // the other figures do not move.
    auto* wordsRow = new QHBoxLayout(wordsHolder);
    wordsRow->setContentsMargins(0, 0, 0, 0);
    m_wordsBox = new QFrame(wordsHolder);
    m_wordsBox->setObjectName(QStringLiteral("totalsBox"));
    m_wordsBox->setStyleSheet(QStringLiteral("QFrame#totalsBox { background: white; border: 1.5px solid #90caf9;"
                                             " border-radius: 10px; }"));
    auto* inBox = new QHBoxLayout(m_wordsBox);
    inBox->setContentsMargins(8, 2, 8, 2);
    m_words = label(QStringLiteral("totalWords"), QStringLiteral("QLabel { color: #263238; font-size: 12pt; font-weight: bold; }"), m_wordsBox);
    m_words->setWordWrap(true);
    inBox->addWidget(m_words);
    wordsRow->addWidget(m_wordsBox);
    row->addWidget(wordsHolder, 3);
    row->addWidget(divider(this));

    // The counts: label above value.
    const auto count = [&](QLabel*& caption, QLabel*& value, const QString& name) {
        // The pointers are taken by reference, so each call fills two members. `name` becomes the
        // value's object name, and with "Label" added the caption's: productCount and
        // productCountLabel. With the stretches above, the four boxes share the spare width
        // 3:3:2:2.
        auto* box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        caption = label(name + QStringLiteral("Label"), captionStyle, box);
        value = label(name, valueStyle, box);
        column->addWidget(caption);
        column->addWidget(value);
        row->addWidget(box, 2);
    };
    count(m_productsLabel, m_products, QStringLiteral("productCount"));
    row->addWidget(divider(this));
    count(m_piecesLabel, m_pieces, QStringLiteral("pieceCount"));

    // Comes last because it writes to the caption labels made above. It also calls m_totalCaption,
    // which therefore must not be empty.
    retranslate();
}

void StatisticsBar::showFigures(const Figures& f)
{
    m_total->setText(formatdrhm::textformat(f.places, doubleronded::doubleronded(f.places, f.total)));
    // Tests the total as given, not as displayed: 0.001 keeps the box visible even at two places,
    // and so does a negative total.
    m_wordsBox->setVisible(f.total != 0);
    m_words->setText(f.words);
    m_products->setText(QString::number(f.products));
    // Pieces are a double and can be fractional, unlike the whole number of products.
    m_pieces->setText(money::quantityText(f.pieces));
}

void StatisticsBar::changeEvent(QEvent* event)
{
    // Only the captions are renewed here. The words came from the caller and stay as they are
    // until the next showFigures().
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void StatisticsBar::retranslate()
{
    m_totalLabel->setText(m_totalCaption());
    m_productsLabel->setText(S::Numberofproducts());
    m_piecesLabel->setText(S::Numberofpieces());
}
