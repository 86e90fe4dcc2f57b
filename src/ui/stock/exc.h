#pragma once

#include "base/sheet.h"
#include "data/sqldb.h"
#include "domain/stock/productimport.h"

#include <QStringList>
#include <QWidget>


class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The product spreadsheets: exports every product to a new workbook in a
// folder the user picks, and imports the rows of a workbook as new
// products once its columns are mapped to barcode, name, sale price,
// purchase price and quantity. Its texts are fixed: they do not follow the
// language. The workbook and the folder come from the shared picker
// (ui/widgets/exportfiles.h).
class exc : public QWidget {
    Q_OBJECT
public:
    explicit exc(QWidget* parent = nullptr);

    const QStringList& headers() const { return m_headers; }
    const QString& selectedFileName() const { return m_selectedFileName; }
    int uploadedCount() const { return m_uploadedCount; }
    const QString& exportPath() const { return m_exportPath; }
    QString openedTime() const { return m_openedTime; }

    // The choose-file, import and export buttons; the five column lists in
    // the order barcode, name, sale price, purchase price, quantity.
    QPushButton* chooseButton() const { return m_choose; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* exportButton() const { return m_export; }
    QComboBox* columnList(int role) const { return m_lists.value(role); }

    void chooseFile();
    void readDataFromXlsx(const QString& path);
    void readDataFromXlsx2(const QString& path);
    void generateExcelFile2();

private:
    QWidget* fileCard();
    QWidget* columnCard();
    QWidget* progressCard();
    void fillLists();
    void columnChosen(int role);
    void startImport();
    void showState();

    SqlDb m_db;
    QStringList m_headers;
    stock::ImportColumns m_columns;
    QString m_selectedFileName;
    QString m_selectedFilePath;
    int m_uploadedCount = 0;
    bool m_isLoading = false;
    QString m_exportPath;
    QString m_openedDate;
    QString m_openedTime;

    QPushButton* m_choose = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;
    QLabel* m_fileName = nullptr;
    QList<QComboBox*> m_lists;
    QProgressBar* m_spinner = nullptr;
    QLabel* m_working = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_skipped = nullptr;
    QLabel* m_refused = nullptr;
    QWidget* m_progress = nullptr;
};
