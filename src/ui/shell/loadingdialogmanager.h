#pragma once

#include <QString>

#include <utility>

class QWidget;

// The modal progress dialog shown around a long task. One dialog at most:
// a second show while one is up opens nothing, and the first hide closes it.
class LoadingDialogManager {
public:
    static void showLoadingDialog(QWidget* context, const QString& message);
    static void hideLoadingDialog(QWidget* context);
    static bool isShowing();

    // Shows the dialog, runs the task, hides the dialog, and gives the task's
    // result; a task that throws closes the dialog and the same exception
    // reaches the caller.
    template <typename Task>
    static auto runWithLoadingDialog(QWidget* context, Task&& task, const QString& message)
    {
        showLoadingDialog(context, message);
        struct Hide {
            QWidget* context;
            ~Hide() { hideLoadingDialog(context); }
        } hide{context};
        return std::forward<Task>(task)();
    }
};
