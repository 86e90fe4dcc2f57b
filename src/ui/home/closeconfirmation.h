#pragma once

#include <QDialog>

// The confirmation that a close request of the window opens: stay, close the
// program at once, or (while the shop's online account is signed in) copy
// the data to the online storage and close.
class CloseConfirmation : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Stay, Close, CopyAndClose };

    // `offerCopy` shows the third choice; `uploading` shows the progress of an
    // upload already running.
    explicit CloseConfirmation(QWidget* parent = nullptr, bool offerCopy = false, bool uploading = false);

    Choice choice() const { return m_choice; }

Q_SIGNALS:
    void closeChosen();
    void copyChosen();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Choice m_choice = Choice::Stay;
    class QPushButton* m_stay = nullptr;
};
