/*
 * Shows a form for adding a tax above a list of the stored ones, each with its delete button.
 * Adding and deleting both go to the database first and then rebuild the whole list from it, so
 * the cards are never patched in place. Refused input is kept as one flag per reason, which
 * showErrors() turns into the texts under the fields; a failed database call appears in a separate
 * line below the Save button. Editing a field clears that field's flags.
 */
#include "ui/settings/taxs.h"

#include "base/assets.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/settings/taxes.h"
#include "ui/shell/pagebar.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The confirmation of a delete: it closes only by one of its two buttons.
class DeleteConfirmation : public QDialog {
public:
    // These window flags ask for a title bar without the usual close button.
    explicit DeleteConfirmation(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("taxDeleteConfirmation"));
        setWindowTitle(S::taxNotice());
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(S::taxNotice(), this);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        layout->addWidget(title);
        layout->addWidget(new QLabel(S::taxDeleteNotice(), this));
        auto* question = new QLabel(S::taxDeleteGoOn(), this);
        question->setStyleSheet(QStringLiteral("color: red;"));
        layout->addWidget(question);

        auto* buttons = new QHBoxLayout;
        auto* no = new QPushButton(S::No(), this);
        no->setStyleSheet(QStringLiteral("color: red;"));
        auto* yes = new QPushButton(S::answerYes(), this);
        buttons->addWidget(no);
        buttons->addWidget(yes);
        layout->addLayout(buttons);
        // The buttons call done() directly because reject() is overridden to do nothing;
        // connecting No to reject() would leave the dialog open. done() also emits finished(),
        // which askDelete() waits for.
        connect(no, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
        connect(yes, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    }

    // Escape and the window's close do not close it.
    void reject() override {}
};

QFont fieldFont(const QFont& base)
{
    QFont f = base;
    f.setPointSize(18);
    f.setBold(true);
    return f;
}

// Falls back to the style's own trash icon when the asset lookup gives an empty path.
QIcon deleteIcon(const QStyle* style)
{
    const QString file = assets::path(QStringLiteral("assets/delete.png"));
    return file.isEmpty() ? style->standardIcon(QStyle::SP_TrashIcon) : QIcon(file);
}

// The label starts hidden and takes no room in the layout until an error is shown.
QLabel* errorLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #c62828;"));
    label->hide();
    return label;
}

// A label above its field, with the field's error text under it.
QVBoxLayout* labelledField(const QString& label, QLineEdit* field, QLabel* error)
{
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(label));
    column->addWidget(field);
    column->addWidget(error);
    return column;
}

} // namespace

Taxs::Taxs(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Taxs"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The bar's back arrow leads home again.
    m_bar = new PageBar(QString(), this);
    m_bar->setTitleAlignment(Qt::AlignCenter);
    outer->addWidget(m_bar);
    auto* layout = new QVBoxLayout;
    outer->addLayout(layout, 1);

    const QFont font = fieldFont(this->font());
    const auto makeField = [this, &font](const QString& name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setAlignment(Qt::AlignCenter);
        field->setFont(font);
        return field;
    };
    m_name = makeField(QStringLiteral("taxName"));
    m_name->setLayoutDirection(Qt::RightToLeft);
    m_shortName = makeField(QStringLiteral("taxShort"));
    m_rate = makeField(QStringLiteral("taxRate"));
    m_nameError = errorLabel(this, QStringLiteral("taxNameError"));
    m_shortNameError = errorLabel(this, QStringLiteral("taxShortError"));
    m_rateError = errorLabel(this, QStringLiteral("taxRateError"));

    auto* entry = new QHBoxLayout;
    entry->addStretch();
    entry->addLayout(labelledField(S::taxName(), m_name, m_nameError));
    entry->addLayout(labelledField(S::taxShortName(), m_shortName, m_shortNameError));
    entry->addLayout(labelledField(S::taxRate(), m_rate, m_rateError));
    entry->addStretch();
    layout->addLayout(entry);

    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("taxSave"));
    m_save->setStyleSheet(QStringLiteral("background-color: #c8e6c9;"));
    layout->addWidget(m_save, 0, Qt::AlignHCenter);

    m_failure = errorLabel(this, QStringLiteral("taxFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_failure);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setLineWidth(3);
    layout->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    m_list = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setAlignment(Qt::AlignTop);
    scroll->setWidget(m_list);
    layout->addWidget(scroll, 1);

    // textEdited fires for the user's typing but not for setText() or clear(), so the page's own
    // changes to the fields do not run these handlers.
    connect(m_name, &QLineEdit::textEdited, this, [this] {
        m_nameEmpty = false;
        m_nameExists = false;
        showErrors();
    });
    connect(m_shortName, &QLineEdit::textEdited, this, [this] {
        m_shortNameEmpty = false;
        showErrors();
    });
    connect(m_rate, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // The typed text is replaced by what rateFieldText() keeps of it. The cursor must be read
        // before setText(), which moves it to the end, and is limited to the new length: at
        // position 5 with 3 characters kept it goes to 3. When nothing was dropped the field is
        // left alone.
        const QString kept = taxes::rateFieldText(typed);
        if (kept != typed) {
            const int cursor = std::min(m_rate->cursorPosition(), int(kept.size()));
            m_rate->setText(kept);
            m_rate->setCursorPosition(cursor);
        }
        m_rateEmpty = false;
        showErrors();
    });
    connect(m_save, &QPushButton::clicked, this, &Taxs::save);

    // Both calls need the widgets above: the first sets the title and button text, the second
    // fills the list.
    retranslate();
    rebuildList();
}

void Taxs::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Sizes the fields and the button as whole percentages of the page, rounded down. At 1000 by 800
// the name field is 300 by 48, the other two are 150 by 48 and the button is 100 by 80.
void Taxs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_name->setFixedSize(w * 30 / 100, h * 6 / 100);
    m_shortName->setFixedSize(w * 15 / 100, h * 6 / 100);
    m_rate->setFixedSize(w * 15 / 100, h * 6 / 100);
    m_save->setFixedSize(w * 10 / 100, h * 10 / 100);
}

void Taxs::retranslate()
{
    m_bar->setTitle(S::Tax());
    m_save->setText(S::Save());
    showErrors();
}

// Empties the list and reads it again. takeAt() hands over the layout item but not its widget, so
// both are deleted; the card takes its labels, button and connection with it. Because the deletion
// is immediate, do not call this from a card button's own click handler. The delete path comes
// here from the confirmation dialog instead.
void Taxs::rebuildList()
{
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto rows = taxes::gettaxes(pos::sqldb());
    // If the read fails, the old cards are already gone and the error label stands alone in the
    // list.
    if (!rows) {
        auto* error = new QLabel(QStringLiteral("Error fetching data."), m_list);
        error->setObjectName(QStringLiteral("taxListError"));
        m_listLayout->addWidget(error);
        return;
    }
    for (const Row& row : rows.value()) {
        auto* card = new QFrame(m_list);
        card->setObjectName(QStringLiteral("taxCard"));
        card->setStyleSheet(QStringLiteral(
            "#taxCard { background: white; border: 2px solid #263238; border-radius: 12px; }"));
        auto* line = new QHBoxLayout(card);

        auto* name = new QLabel(row.text(QStringLiteral("taxname")), card);
        name->setObjectName(QStringLiteral("taxCardName"));
        QFont nameFont = name->font();
        nameFont.setPointSize(24);
        nameFont.setBold(true);
        name->setFont(nameFont);
        auto* rate = new QLabel(taxes::listedRate(row.real(QStringLiteral("taxval"))), card);
        rate->setObjectName(QStringLiteral("taxCardRate"));
        auto* remove = new QPushButton(deleteIcon(style()), QString(), card);
        remove->setObjectName(QStringLiteral("taxCardDelete"));
        remove->setFlat(true);

        line->addWidget(name);
        line->addStretch();
        line->addWidget(rate);
        line->addWidget(remove);
        m_listLayout->addWidget(card);

        // The id is copied into the handler, since `rows` no longer exists when the button is
        // clicked.
        const qint64 taxId = row.integer(QStringLiteral("tax_id"));
        connect(remove, &QPushButton::clicked, this, [this, taxId] { askDelete(taxId); });
    }
}

// Has three outcomes: a database failure shows in the failure line, a refusal shows under the
// field concerned, and a success clears the fields and rebuilds the list. In the first two cases
// the typed text stays for correction.
void Taxs::save()
{
    m_failure->hide();
    // The name is tested against the names stored at this moment, inside
    // the insert's unit of work.
    auto added = taxes::addTax(pos::sqldb(), {m_name->text(), m_shortName->text(), m_rate->text()});
    if (!added) {
        showFailure(added.failure().userText());
        return;
    }
    // A refusal carries a single reason, so setting the four flags by comparison turns on at most
    // one and clears those left from an earlier attempt.
    if (const auto refused = added.value().refused) {
        m_nameEmpty = *refused == taxes::Refusal::NameEmpty;
        m_nameExists = *refused == taxes::Refusal::NameExists;
        m_shortNameEmpty = *refused == taxes::Refusal::ShortNameEmpty;
        m_rateEmpty = *refused == taxes::Refusal::RateEmpty;
        showErrors();
        return;
    }
    m_name->clear();
    m_shortName->clear();
    m_rate->clear();
    rebuildList();
}

// open() returns at once, so the answer arrives later through finished(), with the id captured for
// it. The dialog deletes itself once closed. Just the Yes button gives Accepted and leads to the
// delete.
void Taxs::askDelete(qint64 taxId)
{
    auto* dialog = new DeleteConfirmation(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, taxId](int result) {
        if (result == QDialog::Accepted)
            deleteTax(taxId);
    });
    dialog->open();
}

// Hides the message of an earlier attempt first, as saving and deleting share the one failure
// line. The list is rebuilt after a successful delete; on failure the cards stay as they were.
void Taxs::deleteTax(qint64 taxId)
{
    m_failure->hide();
    const Status deleted = taxes::deleteTax(pos::sqldb(), taxId);
    if (!deleted) {
        showFailure(deleted.failure().userText());
        return;
    }
    rebuildList();
}

// Draws the error labels from the flags alone, so it can be called at any time; retranslate() uses
// it to renew their texts. The name has two possible errors in one label, and the empty-field text
// wins if both flags are set.
void Taxs::showErrors()
{
    m_nameError->setText(m_nameEmpty ? S::fillfield() : S::taxNameTaken());
    m_nameError->setVisible(m_nameEmpty || m_nameExists);
    m_shortNameError->setText(S::fillfield());
    m_shortNameError->setVisible(m_shortNameEmpty);
    m_rateError->setText(S::fillfield());
    m_rateError->setVisible(m_rateEmpty);
}

void Taxs::showFailure(const QString& text)
{
    m_failure->setText(text);
    m_failure->show();
}
