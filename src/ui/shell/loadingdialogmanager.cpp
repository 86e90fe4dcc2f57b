/*
 * Shows one modal progress dialog around a long task and removes it on request. A process-wide
 * record holds whether a dialog is up and which one; show fills it and hide empties it. The dialog
 * resists the user by refusing to close until its finishing flag is set, which only the hide path
 * does. It is plain widget code without locks, so calls belong on the GUI thread.
 */
#include "ui/shell/loadingdialogmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Refuses every way of closing it but hideLoadingDialog().
class LoadingDialog : public QDialog {
public:
    LoadingDialog(QWidget* parent, const QString& message)
        : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("loadingDialog"));
        setModal(true);
        setAttribute(Qt::WA_TranslucentBackground);
        auto* card = new QFrame(this);
        card->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 12px; }"));
        auto* spinner = new QProgressBar(card);
        // An empty range turns the bar into a busy indicator with no percentage.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedWidth(160);
        auto* text = new QLabel(message, card);
        text->setObjectName(QStringLiteral("loadingMessage"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        QFont f = text->font();
        f.setPixelSize(16);
        text->setFont(f);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(20);
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addWidget(text);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(card);
    }

    void finish()
    {
        // Raised before done(), so that the two overrides below no longer hold the dialog back.
        m_finishing = true;
        done(Accepted);
    }

    // QDialog calls this for Esc, which therefore does nothing while the task runs.
    void reject() override
    {
        if (m_finishing)
            QDialog::reject();
    }

protected:
    // Catches a close request from the window system, which does not pass through Esc.
    void closeEvent(QCloseEvent* event) override
    {
        if (m_finishing)
            QDialog::closeEvent(event);
        else
            event->ignore();
    }

private:
    bool m_finishing = false;
};

// The flag is kept apart from the pointer because the dialog can be destroyed with its parent
// window; the pointer is then null, yet the flag stays up until the hide call.
struct Showing {
    bool flag = false;
    QPointer<LoadingDialog> dialog;
};

Showing& showing()
{
    static Showing s;
    return s;
}

} // namespace

void LoadingDialogManager::showLoadingDialog(QWidget* context, const QString& message)
{
    Showing& s = showing();
    // A nested show changes nothing, so the first message stays.
    if (s.flag)
        return;
    // Raised before events are processed below, so a show call coming from one of them returns
    // here.
    s.flag = true;
    QWidget* parent = context ? context->window() : nullptr;
    auto* dialog = new LoadingDialog(parent, message);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    s.dialog = dialog;
    dialog->open();
    // Let it paint before the task takes the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoadingDialogManager::hideLoadingDialog(QWidget* context)
{
    Q_UNUSED(context);
    Showing& s = showing();
    if (!s.flag)
        return;
    // The dialog itself is closed, never whatever lies on top.
    if (s.dialog)
        s.dialog->finish();
    // Deletion on close is deferred, so the pointer would still name the finished dialog for a
    // while.
    s.dialog.clear();
    s.flag = false;
}

bool LoadingDialogManager::isShowing()
{
    return showing().flag;
}
