/*
 * Edits a stored supplier in a modal form and confirms a successful save. The constructor builds
 * the fields through supplierfieldset and fills them from the values it is given, without reading
 * the database. save() reads the same fields back, writes them through the dialog's own connection
 * object and closes with Accepted, or shows the failure and stays open. showSupplierUpdated() is a
 * separate dialog that the caller opens after acceptance.
 */
#include "ui/suppliers/suppliereditdialog.h"

#include "base/texts/s.h"
#include "ui/widgets/icons.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order must follow supplierfieldset::Field, because the constructor pairs label and field by
// index: index 3, for example, joins the tax number text to Nif.
QStringList labels()
{
    return {S::supplierName(),   S::supplierAddress(),       S::supplierPhone(),     S::supplierTaxNumber(),
            S::supplierArticleNumber(), S::supplierTradeRegister(), S::supplierStatNumber()};
}

const QColor ink(0x37, 0x47, 0x4F);

QLabel* boldLabel(const QString& text, int points, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSize(points);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

SupplierEditDialog::SupplierEditDialog(qint64 supplierId, const suppliers::SupplierFields& stored, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_supplierId(supplierId)
{
    setObjectName(QStringLiteral("supplierEdit"));
    setModal(true);

    // The head: the edit icon, the title over the stored name, the close button.
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::badge(icons::Glyph::Pencil, 40, QColor(0x15, 0x65, 0xC0)));
    auto* title = boldLabel(S::supplierEditTitle(), 16, this);
    auto* storedName = new QLabel(stored.name, this);
    storedName->setObjectName(QStringLiteral("storedName"));
    storedName->setStyleSheet(QStringLiteral("color: #607d8b;"));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(title);
    titles->addWidget(storedName);
    // The window flags leave out the system's close button, so the dialog draws its own.
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setIcon(QIcon(icons::pixmap(icons::Glyph::Close, 24, ink)));
    close->setIconSize(QSize(24, 24));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    auto* head = new QHBoxLayout;
    head->addWidget(icon);
    head->addLayout(titles, 1);
    head->addWidget(close, 0, Qt::AlignTop);

    // Created without a parent because the scroll area below takes ownership of it.
    auto* form = new QWidget;
    m_fields = supplierfieldset::make(form, 36);
    supplierfieldset::fill(m_fields, stored);
    auto* column = new QVBoxLayout(form);
    column->setSpacing(6);
    for (int i = 0; i < FieldCount; ++i) {
        column->addWidget(new QLabel(labels().value(i), form));
        column->addWidget(m_fields[i]);
    }
    auto* scroll = new QScrollArea(this);
    // Lets the form follow the width of the scroll area, so the line edits grow with the dialog.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);

    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("failure"));
    m_failure->setStyleSheet(QStringLiteral("color: #c62828;"));
    m_failure->setWordWrap(true);
    // Hidden, the label takes no room in the layout until a save fails.
    m_failure->hide();

    m_save = new QPushButton(S::supplierSaveEdits(), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: #1565c0; color: white; font-weight: bold; "
                                         "padding: 8px 18px; border-radius: 6px; }"));
    // No text yet: retranslate() at the end of the constructor supplies it.
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    for (QPushButton* b : {m_save, m_cancel}) {
        // In a QDialog, Return in a line edit presses an auto-default button; turning this off
        // keeps Return from saving or cancelling by accident.
        b->setAutoDefault(false);
        b->setMinimumHeight(40);
    }
    connect(m_save, &QPushButton::clicked, this, &SupplierEditDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save, 1);
    buttons->addWidget(m_cancel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(head);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_failure);
    layout->addLayout(buttons);

    // About a third of the parent window's width and two thirds of its height, with a floor: 1600
    // by 1000 gives 560 by 650, while 1000 by 700 gives 350 and 455, raised to 420 and 520.
    // Without a parent the layout decides the size.
    if (QWidget* window = parent ? parent->window() : nullptr)
        resize(qMax(420, window->width() * 35 / 100), qMax(520, window->height() * 65 / 100));
    retranslate();
}

void SupplierEditDialog::save()
{
    // The button is off during the write and on again before the result is examined, so a failed
    // save can be tried again.
    m_save->setEnabled(false);
    const Status saved = suppliers::editSupplier(m_db, m_supplierId, supplierfieldset::read(m_fields));
    m_save->setEnabled(true);
    if (!saved) {
        qWarning().noquote() << "supplier edit: save:" << saved.failure().detail;
        m_failure->setText(saved.failure().userText());
        m_failure->show();
        return;
    }
    // Accepted is the signal on which openEditDialog() in showmoard.cpp reloads the list and shows
    // the confirmation.
    accept();
}

void SupplierEditDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class still gets the event, as QDialog and QWidget do their own work on changes.
    QDialog::changeEvent(event);
}

void SupplierEditDialog::retranslate()
{
    m_cancel->setText(S::Cancel());
}

// Returns the dialog already open. Because open() does not block, the caller still has time to
// connect to finished(), but the pointer must not be kept, since the dialog deletes itself on
// closing.
QDialog* showSupplierUpdated(QWidget* parent)
{
    auto* dialog = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QStringLiteral("supplierUpdated"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    auto* check = new QLabel(dialog);
    check->setAlignment(Qt::AlignCenter);
    check->setPixmap(icons::badge(icons::Glyph::Check, 64, QColor(0x2E, 0x7D, 0x32)));
    auto* title = boldLabel(S::supplierUpdated(), 18, dialog);
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(S::supplierUpdatedText(), dialog);
    text->setObjectName(QStringLiteral("content"));
    text->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton(S::loginErrorOk(), dialog);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setMinimumHeight(40);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    layout->addWidget(check);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(ok);
    dialog->open();
    return dialog;
}
