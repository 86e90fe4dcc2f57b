#pragma once

#include <QWidget>

// The first page: the data-file screen inside a listener that answers F1
// and F2 with two fixed dialogs. Keys reach it only while this page is on
// top and holds the focus; pages and dialogs above it keep their own keys.
class GlobalShortcutsWrapper : public QWidget {
    Q_OBJECT
public:
    explicit GlobalShortcutsWrapper(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void handleF1();
    void handleF2();

    QWidget* m_child = nullptr;
};
