/*
 * Lets the user pick one country from a searchable list. Each change of the search text rebuilds
 * both the filtered countries and the visible rows, and the two must stay in the same order
 * because a row number is the index of its country. Activating a row stores the country and
 * accepts the dialog; closing it otherwise leaves the choice empty.
 */
#include "ui/account/countrypicker.h"

#include "base/assets.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

CountryPicker::CountryPicker(const QList<account::Country>& countries, QWidget* parent)
    : QDialog(parent)
    , m_all(countries)
{
    setObjectName(QStringLiteral("countryPicker"));
    resize(420, 500);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("countrySearch"));
    m_search->setPlaceholderText(QStringLiteral("Start typing to search"));
    m_search->setToolTip(QStringLiteral("Search"));
    m_search->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::LeadingPosition);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("countries"));
    m_list->setIconSize(QSize(24, 17));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    connect(m_search, &QLineEdit::textChanged, this, &CountryPicker::fill);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row >= 0 && row < m_shown.size()) {
            // Set before accept(), so that handlers of the accepted signal already find the
            // choice.
            m_chosen = m_shown.at(row);
            accept();
        }
    });
    // Enter in the search field takes the same path as activating a row. When nothing matches
    // there is no current item, and Enter does nothing.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = m_list->currentItem())
            Q_EMIT m_list->itemActivated(item);
    });
    fill(QString());
}

QString CountryPicker::flagAsset(const QString& alpha2)
{
    // The code is lowered to match the file names: "DE" gives img/flags/de.png.
    return QStringLiteral("img/flags/") + alpha2.toLower() + QStringLiteral(".png");
}

void CountryPicker::fill(const QString& filter)
{
    m_shown = account::filterCountries(m_all, filter);
    m_list->clear();
    for (const account::Country& c : m_shown) {
        auto* item = new QListWidgetItem(QIcon(assets::path(flagAsset(c.alpha2))),
                                         c.name + QStringLiteral("   +") + c.dialCode, m_list);
        item->setData(Qt::UserRole, c.alpha2);
    }
    // The first match becomes current after every rebuild, so typing and pressing Enter picks it
    // without touching the list.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}
