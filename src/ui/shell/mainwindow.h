#pragma once

#include <QWidget>

class MyApp;

// The program's one window. Its close request goes to the root view, which
// lets a screen (the home screen) answer it with its own dialog.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    MyApp& root() const { return *m_root; }
    // Closes the window without asking (the close dialog's own choices).
    void destroyWindow();
    // Brings the window back from minimised and to the front.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MyApp* m_root = nullptr;
    bool m_destroying = false;
};
