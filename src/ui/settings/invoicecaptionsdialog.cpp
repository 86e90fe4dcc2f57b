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

// What each of the 28 captions names, in the window's language; in Arabic
// the caption a new shop starts with.
QStringList captionNames()
{
    return {S::captions_salesInvoice(), S::captions_salesReturnInvoice(), S::Pricequote(), S::cashbox_type(),
            S::captions_number(), S::Date(), S::cashbox_time(), S::reports_clientName(), S::Phonenumber(),
            S::captions_clientAddress(), S::product(), S::Quantity(), S::Price(), S::Total(),
            S::captions_invoiceTotal(), S::captions_tax(), S::Discount(), S::captions_netTotal(), S::captions_paid(),
            S::Thebalance(), S::captions_previousBalance(), S::captions_currentBalance(), S::reports_paidCash(),
            S::reports_paidCredit(), S::Card(), S::Check(), S::Foryou(), S::Uponyou()};
}

} // namespace

InvoiceCaptionsDialog::InvoiceCaptionsDialog(const QStringList& fields, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("invoiceCaptionsDialog"));
    setModal(true);

    QWidget* header = pos::primaryBar(this);
    auto* headerLayout = new QHBoxLayout(header);
    auto* edit = new QLabel(header);
    edit->setPixmap(icons::pixmap(icons::Glyph::Pencil, 22, Qt::black));
    auto* titleLabel = new QLabel(header);
    m_title = titleLabel;
    QFont bold = titleLabel->font();
    bold.setBold(true);
    bold.setPointSize(14);
    titleLabel->setFont(bold);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("captionsClose"));
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 22, Qt::black)));
    close->setAutoRaise(true);
    headerLayout->addWidget(edit);
    headerLayout->addWidget(titleLabel, 1);
    headerLayout->addWidget(close);

    // Captions 1 to 14 in the first column, 15 to 28 in the second.
    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    const qsizetype count = printprefs::defaultCaptions().size();
    for (int n = 1; n <= count; ++n) {
        auto* cell = new QVBoxLayout;
        auto* label = new QLabel(grid);
        label->setObjectName(QStringLiteral("captionLabel%1").arg(n));
        auto* field = new QLineEdit(n <= fields.size() ? fields.at(n - 1) : QString(), grid);
        field->setObjectName(QStringLiteral("captionField%1").arg(n));
        cell->addWidget(label);
        cell->addWidget(field);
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
    QStringList out;
    for (const QLineEdit* f : m_fields)
        out << f->text();
    return out;
}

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
    setWindowTitle(S::CustomizeInvoiceLabels());
    m_title->setText(S::CustomizeInvoiceLabels());
    const QStringList names = captionNames();
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setText(names.value(i));
    m_cancel->setText(S::Cancel());
    m_save->setText(S::Save());
}

void InvoiceCaptionsDialog::save()
{
    const Status stored = printprefs::saveCaptions(fields());
    if (!stored) {
        snackbar::showError(this, stored.failure().userText());
        return;
    }
    Q_EMIT saved();
    accept();
}
