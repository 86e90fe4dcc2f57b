#pragma once

#include "base/result.h"
#include "base/texts/s.h"
#include "ui/widgets/overlaydialog.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What the picker says while a report is made and when it fails.
struct CategoryPickTexts {
    QString progress = S::reports_makingCategoryReport();
    QString failed = S::reports_categoryReportFailed();
};

// The pick of one product category for a report: a card 60 % of the
// screen wide (600 to 800) and 70 % high (400 to 600) with a header band
// (category sign, "اختيار التصنيف", a close button), the line "اختر
// التصنيف المطلوب لإنشاء التقرير" and a grid of category cards: 3 columns
// up to 6 cards, 4 up to 12, 5 up to 20, 6 beyond, coloured in turn from a
// palette of ten; the card of the products without a category reads
// "غير مصنف". A failed read of the categories shows its error in place of
// the grid, none shows that there are none. A tap outside does not close
// it.
//
// Given a reading of the categories in place of their list, the picker
// shows at once with a spinner and "جاري تحميل التصنيفات..." and reads them
// once it has been drawn, so that a large catalogue keeps the window
// answering meanwhile.
//
// A tap on a card runs the report under the progress dialog: once its
// document is written the picker closes and the document opens; a failure
// keeps the picker for another choice and says so in the red bar.
class CategoryPicker : public OverlayDialog {
    Q_OBJECT
public:
    using Categories = Result<QList<std::optional<QString>>>;
    // Reads the categories.
    using Load = std::function<Categories()>;
    // Writes the report of a category (none: the products without one) and
    // gives the document's path.
    using Run = std::function<Result<QString>(const std::optional<QString>& category)>;

    using Texts = CategoryPickTexts;

    CategoryPicker(QWidget* context, const QSize& screenSize, const Categories& categories, Run run, Texts texts);
    CategoryPicker(QWidget* context, const QSize& screenSize, const Categories& categories, Run run)
        : CategoryPicker(context, screenSize, categories, std::move(run), Texts{})
    {
    }

    CategoryPicker(QWidget* context, const QSize& screenSize, Load load, Run run, Texts texts = {});

    // Shows a new one over `context` without waiting for it; it deletes
    // itself once closed.
    static CategoryPicker* open(QWidget* context, const QSize& screenSize, const Categories& categories, Run run,
                                Texts texts = {});
    // The same, reading the categories once it is drawn.
    static CategoryPicker* open(QWidget* context, const QSize& screenSize, Load load, Run run, Texts texts = {});

    // The text shown while the categories are read.
    static QString loadingText();
    // Whether the categories are still to be read.
    bool loading() const { return bool(m_load); }

    // The grid's columns for n cards.
    static int columnsFor(int cards);
    // The colour of the card at position i (from 0).
    static QColor cardColor(int i);
    // The label of a card.
    static QString labelOf(const std::optional<QString>& category);

    QList<QPushButton*> cards() const { return m_cards; }
    int columns() const { return m_columns; }

    // What a tap on a card does.
    void pick(const std::optional<QString>& category);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void setBody(QWidget* body);
    void load();
    QWidget* buildBody(const Categories& categories);
    QPushButton* card(const std::optional<QString>& category, const QColor& colour, QWidget* parent);

    QWidget* m_context = nullptr;
    Load m_load;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_shown = nullptr; // the body under the caption
    Run m_run;
    Texts m_texts;
    QList<QPushButton*> m_cards;
    int m_columns = 0;
    bool m_running = false;
};
