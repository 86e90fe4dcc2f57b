/*
 * Asks for one category and writes it to a given list of products. Choosing an entry enables the
 * button, and the button runs change(). The dialog is accepted after a successful write, so the
 * caller can take acceptance as the sign that the products have changed.
 */
#include "ui/catalogue/changecategorydialog.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "domain/catalogue/namelists.h"
#include "domain/catalogue/productlist.h"
#include "ui/widgets/snackbar.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ChangeCategoryDialog::ChangeCategoryDialog(QWidget* parent, const QStringList& categories,
                                           const QList<qint64>& productIds)
    : QDialog(parent)
    , m_productIds(productIds)
{
    setObjectName(QStringLiteral("changeCategoryDialog"));
    setModal(true);
    setWindowTitle(S::catalogue_changeCategory());
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(S::catalogue_changeCategory(), this);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    title->setFont(bold);
    column->addWidget(title);

    m_picker = new QComboBox(this);
    m_picker->setObjectName(QStringLiteral("categoryChoice"));
    m_picker->setPlaceholderText(QStringLiteral("Select Item"));
    // "No category" comes first, the filter's "all" entry is skipped and repeats are dropped: all,
    // A, A, B becomes no category, A, B.
    QStringList entries{catalogue::noCategory};
    for (const QString& name : categories) {
        if (name != catalogue::allCategories && !entries.contains(name))
            entries << name;
    }
    m_picker->addItems(entries);
    // Nothing is preselected, so a category has to be picked on purpose.
    m_picker->setCurrentIndex(-1);
    column->addWidget(m_picker);

    m_change = new QPushButton(S::catalogue_changeCategory(), this);
    m_change->setObjectName(QStringLiteral("changeCategory"));
    m_change->setStyleSheet(QStringLiteral("QPushButton { color: #2e7d32; font-weight: bold; }"
                                           "QPushButton:disabled { color: #9e9e9e; }"));
    m_change->setEnabled(false);
    connect(m_picker, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_change->setEnabled(index >= 0); });
    connect(m_change, &QPushButton::clicked, this, &ChangeCategoryDialog::change);
    column->addWidget(m_change, 0, Qt::AlignHCenter);
}

void ChangeCategoryDialog::change()
{
    // change() is public and can be called while the button is off, so it checks the choice
    // itself.
    if (m_picker->currentIndex() < 0)
        return;
    const Status changed = catalogue::changeCategory(pos::sqldb(), m_productIds, m_picker->currentText());
    if (!changed) {
        // The error appears over the parent and the dialog stays open with its choice, so the user
        // can try again or close it.
        snackbar::showError(parentWidget(), changed.failure().userText());
        return;
    }
    accept();
}
