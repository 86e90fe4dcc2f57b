#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

// Keeps a scanning screen's product search field in hand: it takes the
// keyboard focus each time the screen is shown (opened, or shown again when
// the page over it goes) and when a dialog over the screen has closed and
// the focus did not come back to a text field of the screen. A code keyed by
// hand or scanned by a slow reader then lands in the field, as on the first
// open; a field the user was typing into keeps the focus.
class SearchFocus : public QObject {
    Q_OBJECT
public:
    SearchFocus(QWidget* screen, QLineEdit* field, QObject* parent = nullptr);
    ~SearchFocus() override;

    // Gives the field the focus, unless a dialog is open over the screen, the
    // screen is not shown or a text field of the screen has the focus.
    void restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreSoon();
    void watchWindow();

    QPointer<QWidget> m_screen;
    QPointer<QWidget> m_window;
    QPointer<QLineEdit> m_field;
    bool m_queued = false;
};
