#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

// The 28 invoice captions of the print settings, each field labelled with
// its default caption. Save stores all 28 (an emptied field as its default
// caption) and closes; Cancel and the close icon close without writing. A
// store that cannot be written keeps the dialog open and says so.
class InvoiceCaptionsDialog : public QDialog {
    Q_OBJECT
public:
    // `fields`: the 28 captions to start from.
    InvoiceCaptionsDialog(const QStringList& fields, QWidget* parent);

    QStringList fields() const;

Q_SIGNALS:
    // All 28 captions are stored.
    void saved();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void save();
    void retranslate();

    QLabel* m_title = nullptr;
    QList<QLabel*> m_labels;
    QList<QLineEdit*> m_fields;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};
