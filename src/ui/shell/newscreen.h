#pragma once

#include "base/result.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The data-file screen: the first page. With a stored data file that still
// exists it shows the path and hands over to the splash after 500 ms; with
// none the user picks the file; with a stored file that is gone it stays,
// warns, and lets the user pick the file again or create a new data file.
class Newscreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHandOverMs = 500;
    static const QString kFileFilter;

    explicit Newscreen(QWidget* parent = nullptr);

    QString chosenPath() const { return m_chosenPath; }
    // The stored path whose file could not be found, empty otherwise.
    QString missingPath() const { return m_missingPath; }
    // Why the file last tried was refused, empty when none was.
    QString refusal() const { return m_refusal; }
    bool handOverPending() const { return m_handOver.isActive(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void nav();
    void selectFile();
    void createFile();
    // The red bar when the chosen path could not be stored.
    void showStoreFailure(const Status& stored);
    void continueToSplash();
    void handOver();
    // Opens the chosen file before the splash; false when the file is
    // refused (shown on the screen, the file left as it was).
    bool openChosen();
    bool askMakeOurs();
    // Whether an existing file with nothing in it becomes a new shop.
    bool askMakeNewShop();
    void tellOnceWhenOnNetworkShare(const QString& path);

    void buildView();
    QWidget* buildHeader();
    QWidget* buildMainCard();
    QWidget* buildFileSelectionSection();
    QWidget* buildSelectedPathSection();
    QWidget* buildActionButtons();
    void refresh();
    void startAnimations();

    QString m_chosenPath;
    QString m_missingPath;
    QString m_refusal;
    QString m_refusedPath;
    bool m_busy = false;
    bool m_handedOver = false;
    QTimer m_handOver;

    QWidget* m_content = nullptr;
    QVBoxLayout* m_outer = nullptr;
    QWidget* m_missingStrip = nullptr;
    QLabel* m_missingText = nullptr;
    QWidget* m_selection = nullptr;
    QWidget* m_selected = nullptr;
    QLabel* m_pathLabel = nullptr;
    QLabel* m_subtitle = nullptr;
    QLabel* m_localOnly = nullptr;
    QLabel* m_selectionTitle = nullptr;
    QLabel* m_fileHint = nullptr;
    QLabel* m_chosenNote = nullptr;
    QLabel* m_pathCaption = nullptr;
    QPushButton* m_selectButton = nullptr;
    QPushButton* m_createButton = nullptr;
    QPushButton* m_changeButton = nullptr;
    QPushButton* m_continueButton = nullptr;
};
