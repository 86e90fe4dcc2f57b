#include "ui/shell/mainwindow.h"

#include "ui/shell/myapp.h"
#include "ui/widgets/printfailure.h"

#include <QCloseEvent>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
    , m_root(new MyApp(this))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("belvoqpos_sec"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_root);
    // A print the print service took but the printer does not print is
    // said in the bar of the window the cashier works in.
    printfailure::tellJobsNotPrinting(this);
}

void MainWindow::destroyWindow()
{
    m_destroying = true;
    close();
}

void MainWindow::bringToFront()
{
    if (isMinimized() || isFullScreen())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_destroying || m_root->allowClose()) {
        event->accept();
        return;
    }
    event->ignore();
}
