/*
 * Lets the user edit the captions printed on invoices, one text field per caption, with a label
 * above that names it in the window's language. Position is what ties everything together: the
 * labels, the fields, the list passed in and the list saved all use the same order. The
 * constructor builds the fields and then calls retranslate() for the texts. Saving stores the
 * whole list at once and closes the dialog only on success; Cancel and the header's close button
 * reject it without storing anything.
 */
#include "ui/settings/invoicecaptionsdialog.h"

#include "base/texts/s.h"
#include "platform/printing/printprefs.h"
#include "ui/widgets/colors.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What each caption stands for, in the window's language: the shop's own
// captions are in the fields below them.
QStringList captionLabels()
{
    // The order is a contract: entry 0 labels captionField1, entry 27 labels captionField28. An
    // entry added, removed or moved here needs the same change in the list of default captions, or
    // labels end up above the wrong fields.
    return {S::captionSalesInvoice(),
            S::captionSalesReturn(),
            S::captionQuotation(),
            S::captionKind(),
            S::captionNumber(),
            S::captionDate(),
            S::captionTime(),
            S::captionClientName(),
            S::captionPhone(),
            S::captionClientAddress(),
            S::captionProduct(),
            S::captionQuantity(),
            S::captionPrice(),
            S::captionLineTotal(),
            S::captionInvoiceTotal(),
            S::captionTax(),
            S::captionDiscount(),
            S::captionNet(),
            S::captionPaid(),
            S::captionRest(),
            S::captionPreviousBalance(),
            S::captionCurrentBalance(),
            S::captionCash(),
            S::captionCredit(),
            S::captionCard(),
            S::captionCheque(),
            S::captionForYou(),
            S::captionOnYou()};
}

} // namespace

// With just the title hint the window frame has no close button of its own, so the header supplies
// one. `fields` may be shorter than the list of captions: the missing ones start empty, and
// surplus ones are ignored.
InvoiceCaptionsDialog::InvoiceCaptionsDialog(const QStringList& fields, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("invoiceCaptionsDialog"));
    setModal(true);

    QWidget* header = pos::primaryBar(this);
    auto* headerLayout = new QHBoxLayout(header);
    auto* edit = new QLabel(header);
    edit->setPixmap(icons::pixmap(icons::Glyph::Pencil, 22, Qt::black));
    m_title = new QLabel(header);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSize(14);
    m_title->setFont(bold);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("captionsClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 22, Qt::black)));
    close->setAutoRaise(true);
    headerLayout->addWidget(edit);
    headerLayout->addWidget(m_title, 1);
    headerLayout->addWidget(close);

    // Captions 1 to 14 in the first column, 15 to 28 in the second.
    auto* grid = new QWidget;
    // The grid has no parent yet; setWidget() below gives it to the scroll area.
    auto* gridLayout = new QGridLayout(grid);
    // The number of fields follows the default captions, not the list passed in.
    const qsizetype count = printprefs::defaultCaptions().size();
    for (int n = 1; n <= count; ++n) {
        auto* cell = new QVBoxLayout;
        auto* label = new QLabel(grid);
        label->setObjectName(QStringLiteral("captionLabel%1").arg(n));
        auto* field = new QLineEdit(n <= fields.size() ? fields.at(n - 1) : QString(), grid);
        field->setObjectName(QStringLiteral("captionField%1").arg(n));
        cell->addWidget(label);
        cell->addWidget(field);
        // Half is rounded up, so an odd count puts the extra caption in the first column. With 28
        // captions it is 14: caption 14 lands in row 13 of column 0, caption 15 in row 0 of column
        // 1.
        const int half = int(count + 1) / 2;
        gridLayout->addLayout(cell, (n - 1) % half, (n - 1) / half);
        m_fields.append(field);
        m_labels.append(label);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid);

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("captionsCancel"));
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("captionsSave"));
    // Enter in a caption field triggers this button and so saves.
    m_save->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &InvoiceCaptionsDialog::save);
    retranslate();
}

QStringList InvoiceCaptionsDialog::fields() const
{
    // Empty texts are kept, because leaving one out would shift every caption after it.
    QStringList out;
    for (const QLineEdit* f : m_fields)
        out << f->text();
    return out;
}

// Runs at each show, so a size the user gave the dialog earlier is replaced. The width has a floor
// of 420: a window 1000 wide would give 400 and gets 420, one 1200 wide gives 480. Without a
// parent the size is left alone.
void InvoiceCaptionsDialog::showEvent(QShowEvent* event)
{
    // 40 % of the window's width and 90 % of its height.
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr)
        resize(std::max(window->width() * 40 / 100, 420), window->height() * 90 / 100);
    QDialog::showEvent(event);
}

void InvoiceCaptionsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void InvoiceCaptionsDialog::retranslate()
{
    setWindowTitle(S::captionsTitle());
    m_title->setText(S::captionsTitle());
    const QStringList labels = captionLabels();
    // value(i) leaves a label empty if there are more fields than label texts. What the user has
    // typed is not touched by a language change.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(labels.value(i));
    m_cancel->setText(S::Cancel());
    m_save->setText(S::Save());
}

void InvoiceCaptionsDialog::save()
{
    const Status stored = printprefs::saveCaptions(fields());
    // On failure the dialog stays open with the typed texts, so the user can try again or cancel.
    if (!stored) {
        snackbar::showError(this, stored.failure().userText());
        return;
    }
    // Sent after the captions are stored and before the dialog closes, so a directly connected
    // slot already finds the new ones.
    Q_EMIT saved();
    accept();
}
