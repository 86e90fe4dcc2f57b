#pragma once

#include "base/result.h"
#include "data/row.h"
#include "ui/widgets/overlaydialog.h"

#include <QSize>
#include <QString>

#include <functional>

class DelayedSearch;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QStackedWidget;
class SearchRowsModel;

// The search-and-pick dialog of the report pickers: the user types, the
// caller's search runs a pause after the last keystroke, and a tap on a
// found row hands the whole row to the caller and closes the dialog. The
// dialog reads no table itself: the caller gives the search, the column
// each entry shows, the title and what a pick does.
class ProductSearchDialog : public OverlayDialog {
    Q_OBJECT
public:
    // Rows for the trimmed text; a failure shows as no rows.
    using Search = std::function<Result<Rows>(const QString& text)>;
    // Rows after `shown` for the same text, when the list is scrolled to its
    // end; none given: the first answer is the whole list.
    using SearchMore = std::function<Result<Rows>(const QString& text, const Rows& shown)>;
    using Pick = std::function<void(const Row& row)>;

    ProductSearchDialog(QWidget* context, const QString& displayKey, const QString& title, Search searchFunction,
                        Pick onItemSelected, const QSize& screenSize, SearchMore more = {});
    ~ProductSearchDialog() override;

    // A new dialog over `context`, shown without waiting for it; it goes
    // when it closes.
    static ProductSearchDialog* show(QWidget* context, const QString& displayKey, const QString& title,
                                     Search searchFunction, Pick onItemSelected, const QSize& screenSize,
                                     SearchMore more = {});

    QLineEdit* searchField() const { return m_field; }
    QListView* resultsList() const { return m_list; }
    bool isLoading() const { return m_isLoading; }
    int resultCount() const;
    // The two lines of the empty state shown now (empty while rows show).
    QString emptyText() const;

private:
    void startOpening();
    void _onSearchChanged(const QString& text);
    void runSearch(const QString& trimmed);
    void showResults();
    void pick(int row);
    void fetchMore();

    QString m_displayKey;
    Search m_search;
    SearchMore m_more;
    Pick m_onItemSelected;
    QString m_searchedText;
    bool m_isLoading = false;
    bool m_exhausted = false;

    QLineEdit* m_field = nullptr;
    QProgressBar* m_spinner = nullptr;
    QStackedWidget* m_area = nullptr;
    QListView* m_list = nullptr;
    SearchRowsModel* m_model = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyFirst = nullptr;
    QLabel* m_emptySecond = nullptr;
    DelayedSearch* m_debounce = nullptr;
};
