/*
 * Lets the user fill in the address, phone and tax identifiers of one client and writes them to
 * the database. show() creates the dialog, opens it without waiting and reports its closing
 * through a callback. The fields live in one array indexed by an enum, which labels, object names
 * and saving share. Since reject() does nothing, each way out goes through accept(), and save()
 * takes it only after a successful write.
 */
#include "ui/parties/clientinfodialog.h"

#include "base/bidi.h"
#include "base/texts/s.h"
#include "domain/clients/clientinfo.h"
#include "ui/widgets/barcodeawaretextfield.h"
#include "ui/widgets/snackbar.h"
#include "ui/widgets/valuefield.h"

#include <QApplication>
#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The values index m_fields and fieldNames, so their order must match both, and FieldCount must
// not exceed the six places of m_fields.
enum Field { Address, Phone, Nif, Nis, Ai, Rc, FieldCount };

QString labelOf(int field)
{
    switch (field) {
    case Address:
        return S::Address();
    case Phone:
        return S::Phonenum();
    case Nif:
        return S::Clttaxnum();
    case Nis:
        return S::Cltta();
    case Ai:
        return S::Clttainum();
    case Rc:
        return S::BusinessRegIdent();
    }
    return {};
}

const char* const fieldNames[FieldCount] = {"address", "phone", "nif", "nis", "ai", "rc"};

} // namespace

ClientInfoDialog::ClientInfoDialog(const QString& text, qint64 clientId, SqlDb& db, BarcodeScannerService* reader,
                                   QWidget* parent)
    : QDialog(parent)
    , m_clientId(clientId)
    , m_db(db)
    , m_reader(reader)
{
    setObjectName(QStringLiteral("clientInfoDialog"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    if (parent) {
        const QWidget* window = parent->window();
        // A window 1000 wide gives 600 and one 500 wide gives 450; a window 800 high limits the
        // height to 680.
        setFixedWidth(window->width() > 600 ? 600 : int(window->width() * 0.9));
        setMaximumHeight(int(window->height() * 0.85));
    }

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setIcon(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(S::Cancel());
    auto* title = new QLabel(S::clientInfoTitle(), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    auto* name = new QLabel(bidi::isolate(text), this);
    auto* titles = new QVBoxLayout;
    titles->addWidget(title);
    titles->addWidget(name);
    auto* header = new QHBoxLayout;
    header->addLayout(titles, 1);
    header->addWidget(close, 0, Qt::AlignTop);

    auto* form = new QWidget(this);
    auto* rows = new QFormLayout(form);
    for (int i = 0; i < FieldCount; ++i) {
        m_fields[i] = new BarcodeAwareTextField(reader, form);
        m_fields[i]->setObjectName(QString::fromLatin1(fieldNames[i]));
        // Phone and identifiers keep their left-to-right order in a right-to-left layout, while an
        // address follows its own script.
        if (i != Address)
            valuefield::keepLeftToRight(m_fields[i]);
        rows->addRow(labelOf(i), m_fields[i]);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);

    m_cancel = new QPushButton(S::Cancel(), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    m_save = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton), S::save(), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setAutoDefault(false);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_cancel, 1);
    footer->addWidget(m_save, 2);

    auto* column = new QVBoxLayout(this);
    column->addLayout(header);
    column->addWidget(scroll, 1);
    column->addLayout(footer);

    // Closing and cancelling call accept(), because the overridden reject() would leave the dialog
    // open. The result code therefore doesn't tell whether anything was saved.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_save, &QPushButton::clicked, this, &ClientInfoDialog::save);
}

// The callback is tied to `context`: if that is destroyed first, `closed` does not run. The dialog
// deletes itself on closing, so the returned pointer must not be kept beyond that.
ClientInfoDialog* ClientInfoDialog::show(BarcodeScannerService* reader, QWidget* context, qint64 clientId,
                                         const QString& name, SqlDb& db, std::function<void()> closed)
{
    auto* dialog = new ClientInfoDialog(name, clientId, db, reader, context);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (closed)
        connect(dialog, &QDialog::finished, context, [closed] { closed(); });
    dialog->open();
    return dialog;
}

// The texts are passed on as typed, empty ones included. Both buttons are off during the write and
// come back before its result is looked at, so a failed save can be tried again.
void ClientInfoDialog::save()
{
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    // The values go in by position, so their order must follow that of ClientInfo.
    const clients::ClientInfo info{m_fields[Address]->text(), m_fields[Phone]->text(), m_fields[Nif]->text(),
                                   m_fields[Nis]->text(),     m_fields[Ai]->text(),    m_fields[Rc]->text()};
    const Status saved = clients::saveClientInfo(m_db, m_clientId, info);
    m_save->setEnabled(true);
    m_cancel->setEnabled(true);
    // The dialog stays open with what was typed, and `closed` does not run yet.
    if (!saved) {
        qWarning().noquote() << "client details:" << saved.failure().detail;
        snackbar::showError(parentWidget() ? parentWidget() : this,
                            S::partySaveFailed() + saved.failure().userText());
        return;
    }
    // The parent is fetched before accept() closes the dialog, and it carries the message because
    // the dialog itself is going away.
    QWidget* context = parentWidget();
    accept();
    if (context)
        snackbar::show(context, S::save(), QColor(0x2E, 0x7D, 0x32));
}

