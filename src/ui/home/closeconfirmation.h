#pragma once

#include <QDialog>

// The confirmation that a close request of the window opens: stay, or close
// the program at once.
class CloseConfirmation : public QDialog {
    Q_OBJECT
public:
    enum class Choice { Stay, Close };

    explicit CloseConfirmation(QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }

Q_SIGNALS:
    void closeChosen();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    Choice m_choice = Choice::Stay;
    class QPushButton* m_stay = nullptr;
};
