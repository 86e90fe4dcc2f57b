#pragma once

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

class QWidget;

// Copy and close: a consistent copy of the data file in use goes to the
// online storage under the signed-in account; the program ends only when it
// arrived. A failed copy keeps the program open and asks: try again, or
// close without the copy.
class CloseUpload : public QObject {
    Q_OBJECT
public:
    explicit CloseUpload(QWidget* home);
    ~CloseUpload() override;

    void start();
    bool uploading() const { return m_uploading; }
    bool uploadOk() const { return m_uploadOk; }

    // The object an account's copy is stored under.
    static QString objectName(const QString& userId);

Q_SIGNALS:
    // Emitted when the program is to end (after a copy, or closing without).
    void finished();

private:
    void uploaded(bool ok, const QString& detail);
    void askAfterFailure();

    QPointer<QWidget> m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_uploading = false;
    bool m_uploadOk = false;
    // The copy found the data file damaged: the question after the failure
    // says so.
    bool m_damaged = false;
};
