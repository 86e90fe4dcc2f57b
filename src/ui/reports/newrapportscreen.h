#pragma once

#include "data/sqldb.h"
#include "ui/reports/reportcontext.h"
#include "ui/reports/reportregistry.h"

#include <QHash>
#include <QWidget>

class PageBar;
class QLabel;
class QPushButton;
class ReportTile;

// The report centre: the report period in the title bar (From and To, each
// picked in the calendar dialog and kept at once), and below it four
// columns of two collapsible sections each, whose 52 tiles run the reports
// of the registry. The date and time of the opening go on every document
// it starts; the period is the one shown at the tap.
class NewRapportScreen : public QWidget {
    Q_OBJECT
public:
    explicit NewRapportScreen(QWidget* parent = nullptr);
    ~NewRapportScreen() override;

    const ReportContext& context() const { return m_context; }
    QString fromDate() const { return m_context.period.from; }
    QString toDate() const { return m_context.period.to; }

    // Tests and families reach the entries through these.
    ReportRegistry& registry() { return m_registry; }
    ReportRunner& runner() { return m_runner; }

    QPushButton* fromButton() const { return m_fromButton; }
    QPushButton* toButton() const { return m_toButton; }
    QPushButton* sectionHeader(const QString& section) const;
    bool isSectionOpen(const QString& section) const;
    // The tile of an entry key (object name "tile_<key>").
    QPushButton* tile(const QString& key) const;

    // What a tap on a tile runs: the entry of that key, by the key alone.
    void _runReport(const QString& key);
    void _toggleSection(const QString& section);
    void _openFromCalendar();
    void _openToCalendar();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct SectionView {
        QPushButton* header = nullptr;
        QLabel* title = nullptr;
        QLabel* arrow = nullptr;
        QWidget* content = nullptr;
        bool open = false;
    };

    QWidget* buildBody();
    QWidget* buildSection(const QString& key, const QStringList& entries, QWidget* parent);
    void getstore();
    void setFromDate(const QString& date);
    void setToDate(const QString& date);
    void showPeriod();
    void turnArrow(SectionView& view, bool animate);
    void retranslate();

    SqlDb m_db;
    ReportContext m_context;
    ReportRegistry m_registry;
    ReportRunner m_runner;

    PageBar* m_bar = nullptr;
    QPushButton* m_fromButton = nullptr;
    QPushButton* m_toButton = nullptr;
    QHash<QString, SectionView> m_sections;
    QHash<QString, ReportTile*> m_tiles;
};
