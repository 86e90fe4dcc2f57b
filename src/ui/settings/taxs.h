#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class PageBar;
class QPushButton;
class QVBoxLayout;

// The taxes screen: lists the shop's tax rates, adds a rate under a name no
// other rate has, and deletes a rate, which also takes it off every product
// that carried it. The drawer of the home screen opens it behind its
// permission flag.
class Taxs : public QWidget {
    Q_OBJECT
public:
    explicit Taxs(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Reads every rate again and lays out one card per rate.
    void rebuildList();
    void save();
    void askDelete(qint64 taxId);
    void deleteTax(qint64 taxId);
    void showErrors();
    void showFailure(const QString& text);
    void retranslate();

    bool m_nameEmpty = false;
    bool m_nameExists = false;
    bool m_shortNameEmpty = false;
    bool m_rateEmpty = false;

    PageBar* m_bar = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_shortName = nullptr;
    QLineEdit* m_rate = nullptr;
    QLabel* m_nameError = nullptr;
    QLabel* m_shortNameError = nullptr;
    QLabel* m_rateError = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_failure = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
};
