/*
 * Asks for one new name and hands it to a function supplied by the caller, which does the storing.
 * ask builds the dialog, runs it and reports success, while save decides whether it may close. Two
 * flags, m_saveOff and m_exists, hold what the user sees, and showState must run after either
 * changes. The typed text lives in the caller's string, not in the dialog.
 */
#include "ui/catalogue/namedialog.h"

#include "base/texts/s.h"
#include "ui/products/sectionparts.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/snackbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// m_name is a reference, so the caller's string must outlive the dialog. The window flags leave
// out the title bar's close button; the tool button below and Cancel both reject.
NameDialog::NameDialog(QWidget* page, const Texts& texts, QString& name, bool freshOpening, Add add)
    : QDialog(page, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_page(page)
    , m_texts(texts)
    , m_name(name)
    , m_add(std::move(add))
{
    setObjectName(QStringLiteral("nameDialog"));
    setModal(true);
    setWindowTitle(texts.title);
    setFixedWidth(texts.width);
    setMaximumHeight(350);
    // Must come before the field is created, as the field takes its first text from m_name.
    if (freshOpening)
        m_name.clear();

    auto* column = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(texts.title, this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    title->setFont(bold);
    header->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeNameDialog"));
    close->setAutoRaise(true);
    close->setIcon(icons::pixmap(icons::Glyph::Close, 20, QColor(0x45, 0x5a, 0x64)));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);

    column->addWidget(new QLabel(texts.label, this));
    m_field = new QLineEdit(m_name, this);
    m_field->setObjectName(QStringLiteral("dialogName"));
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setPlaceholderText(texts.hint);
    column->addWidget(m_field);
    m_warning = new QLabel(texts.exists, this);
    m_warning->setObjectName(QStringLiteral("existsWarning"));
    m_warning->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    column->addWidget(m_warning);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(S::Cancel(), this);
    cancel->setObjectName(QStringLiteral("cancelName"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_save = new QPushButton(S::Save(), this);
    m_save->setObjectName(QStringLiteral("saveName"));
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &NameDialog::save);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    // The raw text goes to the caller's string at once, so it is still there after Cancel. Blanks
    // alone count as empty, and the exists warning goes only when a name that is not blank is
    // typed.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_name = text;
        m_saveOff = text.trimmed().isEmpty();
        if (!m_saveOff)
            m_exists = false;
        showState();
    });
    if (freshOpening)
        m_field->setFocus();
    else
        m_save->setFocus();
    showState();
}

void NameDialog::save()
{
    // The stored name is trimmed: " box " is added as "box".
    const QString name = m_name.trimmed();
    if (m_saveOff || name.isEmpty())
        return;
    auto added = m_add(name);
    if (!added) {
        snackbar::showError(m_page, m_texts.failed);
        return;
    }
    // Row id 0 means that the name exists: the text stays in the field to be changed.
    if (added.value() == 0) {
        m_exists = true;
        showState();
        return;
    }
    m_name.clear();
    accept();
}

void NameDialog::showState()
{
    // Derives the whole look from the two flags, so it can be run at any time.
    m_save->setEnabled(!m_saveOff);
    m_save->setIcon(m_saveOff ? QIcon() : QIcon(icons::pixmap(icons::Glyph::Check, 18, Qt::white)));
    m_save->setStyleSheet(m_saveOff ? QString()
                                    : QStringLiteral("QPushButton { background: #2e7d32; color: white; font-weight: bold;"
                                                     " padding: 6px 16px; border-radius: 6px; }"));
    m_warning->setVisible(m_exists);
    const bool red = m_texts.redFrameWhileOff && m_saveOff;
    m_field->setStyleSheet(red ? QStringLiteral("QLineEdit { border: 2px solid #c62828; }") : QString());
}

void NameDialog::ask(QWidget* page, const Texts& texts, QString& name, bool freshOpening, Add add,
                     const std::function<void()>& reload, const QString& doneText)
{
    NameDialog dialog(page, texts, name, freshOpening, std::move(add));
    // The caller's lists are also reloaded before the dialog opens; after a cancel there is no
    // second reload.
    reload();
    if (dialog.exec() != QDialog::Accepted)
        return;
    reload();
    sectionparts::showDone(page, doneText);
}
