#pragma once

#include <QWidget>

class PageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The page of a party's record form (a client's, a supplier's): the title
// bar over a scroll area whose body stands in the middle at a share of the
// page's width. The name field takes the focus the first time the page is
// shown, when the side asks for it; a language change retranslates.
class PartyFormPage : public QWidget {
    Q_OBJECT
public:
    // How the side lays its body out.
    struct Side {
        QString objectName;
        int widthPercent = 60;            // the body's share of the page's width
        Qt::Alignment bodyAlignment = {}; // the body in its row
        bool focusNameFirst = true;       // the name field takes the focus when first shown
    };

protected:
    explicit PartyFormPage(Side side, QWidget* parent);

    // Puts `body` (parentless) in the middle of the page; `name` is the
    // field focused first.
    void setBody(QWidget* body, QLineEdit* name);
    PageBar* bar() const { return m_bar; }
    virtual void retranslate() = 0;

    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Side m_side;
    PageBar* m_bar = nullptr;
    QWidget* m_page = nullptr;
    QWidget* m_body = nullptr;
    QLineEdit* m_name = nullptr;
    bool m_focusedOnce = false;
};

namespace partyform {

// A field's label above it and, where it has one, its error under it.
QVBoxLayout* cell(QLabel* label, QWidget* field, QLabel* error = nullptr);

// The red line under a field that says what stops a save.
QLabel* errorLabel(const QString& objectName, QWidget* parent);

// The form's green save button, named "save"; `disabled` is the style of
// its greyed face.
QPushButton* saveButton(QWidget* parent, const QString& disabled);

// The green "تم الحفظ بنجاح" with its close action, over `where`.
void showSaved(QWidget* where);

} // namespace partyform
