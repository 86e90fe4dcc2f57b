/*
 * Lays out the header row and keeps its widths and captions right as the bill, the window size or
 * the language changes. showBill() fills in the bill's data, resizeEvent() sets the widths that
 * follow the window, and retranslate() renews the captions. All three end up in fitInfoBox(),
 * because a text, a hidden party box or a new width each change how much room the two left boxes
 * need. m_editMode is remembered so that a language change can word the bill box again without a
 * new showBill().
 */
#include "ui/scanning/billheader.h"

#include "base/bidi.h"
#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int badgeSize = 28;

const QColor green(0x2e, 0x7d, 0x32);
const QColor amber(0xff, 0xa0, 0x00);
const QColor orange(0xfb, 0x8c, 0x00);
const QColor darkBlue(0x0d, 0x47, 0xa1);

// A white rounded box with a thin dark border.
QWidget* box(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    // Lets a plain QWidget paint the border of its style sheet, not just a background.
    w->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object. A bare QWidget rule would also match the labels inside,
    // since QLabel is a QWidget, and give each its own border.
    w->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border: 1px solid #37474f; border-radius: 10px; }")
                         .arg(name));
    return w;
}

QLabel* picture(const QPixmap& pixmap, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setPixmap(pixmap);
    return l;
}

const QString boldStyle = QStringLiteral("QLabel { font-weight: bold; font-size: 12pt; color: #263238; }");

} // namespace

// The captions are kept as functions and called again on each language change, so whatever they
// capture must live as long as the header. Both must be set: calling an empty std::function
// throws.
BillHeader::BillHeader(Texts texts, QWidget* middle, QWidget* parent)
    : QWidget(parent)
    , m_middle(middle)
    , m_texts(std::move(texts))
{
    setObjectName(QStringLiteral("billHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(0);

    // Client and bill boxes share a quarter of the width.
    m_infoBox = new QWidget(this);
    auto* infoRow = new QHBoxLayout(m_infoBox);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->setSpacing(6);

    m_clientBox = box(QStringLiteral("clientBox"), m_infoBox);
    auto* clientRow = new QHBoxLayout(m_clientBox);
    clientRow->setContentsMargins(6, 2, 6, 2);
    clientRow->addWidget(picture(icons::badge(icons::Glyph::Person, badgeSize, orange), m_clientBox));
    auto* clientTexts = new QVBoxLayout;
    clientTexts->setSpacing(0);
    m_clientCaption = new QLabel(m_clientBox);
    m_clientCaption->setStyleSheet(QStringLiteral("QLabel { font-size: 8pt; color: #607d8b; }"));
    m_clientName = new QLabel(m_clientBox);
    m_clientName->setObjectName(QStringLiteral("clientName"));
    m_clientName->setStyleSheet(boldStyle);
    clientTexts->addWidget(m_clientCaption);
    clientTexts->addWidget(m_clientName);
    clientRow->addLayout(clientTexts, 1);
    infoRow->addWidget(m_clientBox, 1);

    QWidget* bill = box(QStringLiteral("billBox"), m_infoBox);
    auto* billRow = new QHBoxLayout(bill);
    billRow->setContentsMargins(6, 2, 6, 2);
    m_billBadge = new QLabel(bill);
    m_billBadge->setObjectName(QStringLiteral("billBadge"));
    billRow->addWidget(m_billBadge);
    m_billKind = new QLabel(bill);
    m_billKind->setObjectName(QStringLiteral("billKind"));
    m_billKind->setStyleSheet(QStringLiteral("QLabel { font-size: 10pt; color: #37474f; }"));
    billRow->addWidget(m_billKind, 1);
    billRow->addWidget(picture(icons::badge(icons::Glyph::NumberSign, badgeSize - 6, darkBlue), bill));
    m_billNumber = new QLabel(bill);
    m_billNumber->setObjectName(QStringLiteral("factNumber"));
    m_billNumber->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 14pt; color: #0d47a1; }"));
    billRow->addWidget(m_billNumber);
    infoRow->addWidget(bill, 1);
    row->addWidget(m_infoBox);
    // Takes up the slack, which holds the party and bill boxes at the leading edge and pushes the
    // rest to the far one.
    row->addStretch(1);

    if (m_middle) {
        // The header becomes the parent and so deletes the control with itself; the caller must
        // not delete it separately while it is in use here.
        m_middle->setParent(this);
        row->addWidget(m_middle);
    }
    // An empty widget rather than layout spacing, because its width is a share of the header and
    // is set again on each resize.
    m_gap = new QWidget(this);
    row->addWidget(m_gap);

    m_dateBox = box(QStringLiteral("dateBox"), this);
    auto* dateRow = new QHBoxLayout(m_dateBox);
    dateRow->setContentsMargins(8, 2, 8, 2);
    dateRow->addWidget(picture(icons::pixmap(icons::Glyph::Calendar, 22, darkBlue), m_dateBox));
    m_dateCaption = new QLabel(m_dateBox);
    m_dateCaption->setStyleSheet(QStringLiteral("QLabel { font-size: 10pt; color: #37474f; }"));
    dateRow->addWidget(m_dateCaption);
    m_date = new QPushButton(m_dateBox);
    m_date->setObjectName(QStringLiteral("dateText"));
    m_date->setFlat(true);
    m_date->setFocusPolicy(Qt::NoFocus);
    m_date->setCursor(Qt::PointingHandCursor);
    m_date->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; font-size: 13pt; color: #263238;"
                                         " border: none; background: transparent; }"));
    connect(m_date, &QPushButton::clicked, this, &BillHeader::dateTapped);
    dateRow->addWidget(m_date, 1);
    row->addWidget(m_dateBox);

    // Comes last because it writes to labels from every box and then measures them.
    retranslate();
}

// Replaces everything the header shows about a bill. The texts and the party box's visibility are
// set first and the width is fitted last, since the fit measures what is showing at that moment.
void BillHeader::showBill(const QString& partyName, bool editMode, qint64 number, const QString& dateStr)
{
    m_clientBox->setVisible(!partyName.isEmpty());
    m_clientName->setText(bidi::isolate(partyName));
    m_editMode = editMode;
    m_billBadge->setPixmap(m_editMode ? icons::badge(icons::Glyph::Pencil, badgeSize, amber)
                                      : icons::badge(icons::Glyph::Receipt, badgeSize, green));
    // Makes the mode readable from the badge itself, which a pixmap does not allow.
    m_billBadge->setProperty("editMode", m_editMode);
    m_billKind->setText(m_editMode ? S::modslbill() : m_texts.billKind());
    m_billNumber->setText(QString::number(number));
    m_date->setText(bidi::ltr(dateStr));
    fitInfoBox();
}

// Shares are whole-number percentages, rounded down: at 1366 wide the control and the date box get
// 273 each and the gap 27. With the info box at its upper limit of 40% the fixed parts reach 82%,
// so the stretch still has room.
void BillHeader::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    fitInfoBox();
    if (m_middle)
        m_middle->setFixedWidth(w * 20 / 100);
    m_gap->setFixedWidth(w * 2 / 100);
    m_dateBox->setFixedWidth(w * 20 / 100);
    QWidget::resizeEvent(event);
}

// The party and bill boxes take a quarter of the width, or what their texts
// need to read whole when that is more (a supplier's name beside "Facture
// d'achat"), up to two fifths: the date box keeps its fifth.
void BillHeader::fitInfoBox()
{
    const int w = width();
    // The style sheets' fonts are those measured, and each box is measured
    // from its texts as they are now: the sizes its layouts keep are only
    // brought up to date once the event loop has run.
    m_infoBox->ensurePolished();
    // The search is recursive, so it also reaches the column nested in the party box. If that one
    // kept its old size, a longer name would be measured at the width of the one before.
    for (QLayout* l : m_infoBox->findChildren<QLayout*>())
        l->invalidate();
    // The cast holds because the constructor gives m_infoBox a QHBoxLayout.
    const auto* row = static_cast<QHBoxLayout*>(m_infoBox->layout());
    int needed = 0;
    int boxes = 0;
    for (QWidget* box : m_infoBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() tells of the box itself. isVisible() would also be false for both boxes while
        // the window is not yet on screen, and nothing would be counted.
        if (box->isHidden() || !box->layout())
            continue;
        needed += box->layout()->totalMinimumSize().width();
        ++boxes;
    }
    // Spacing lies only between boxes: two add one gap of 6, a single one adds none, and qMax
    // keeps zero boxes from giving a negative gap.
    needed += qMax(0, boxes - 1) * row->spacing();
    // At 1000 wide the limits are 250 and 400: texts needing 200 get 250, 300 stays 300, and 500
    // is held at 400.
    m_infoBox->setFixedWidth(qBound(w * 25 / 100, needed, w * 40 / 100));
}

void BillHeader::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, so the captions follow
    // without the screen's help.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Renews only the captions. The name, number and date come from the bill and stay as showBill()
// left them. The refit is needed because a caption may be longer in the new language.
void BillHeader::retranslate()
{
    m_clientCaption->setText(m_texts.party());
    m_billKind->setText(m_editMode ? S::modslbill() : m_texts.billKind());
    m_dateCaption->setText(S::billdate());
    fitInfoBox();
}
