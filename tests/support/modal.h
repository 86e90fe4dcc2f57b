#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QFileDialog;

class QWidget;

// Drives dialogs that a screen opens with exec(): the answer runs from the
// event loop of that dialog.
namespace support {

// The watch that onNextModal arms. A caller that expects no dialog at all
// cancels it once it stops waiting, so that the watch never answers a
// dialog that a later step opens.
class ModalWatch {
public:
    explicit ModalWatch(QTimer* timer);
    void cancel();

private:
    QPointer<QTimer> m_timer;
};

// Runs `answer` once on the next modal widget that opens above the one
// active now, the loading dialog left aside; gives up after `timeoutMs`.
ModalWatch onNextModal(std::function<void(QWidget* dialog)> answer, int timeoutMs = 5000);

// Runs `answer` once on the popup (a menu opened with exec(), which is no
// modal widget) as soon as one shows, however long that takes; gives up
// after `timeoutMs`.
ModalWatch onNextPopup(std::function<void(QWidget* popup)> answer, int timeoutMs = 5000);

// While it lives, closes every modal widget that opens above `base` and
// counts them, so that a test of "nothing opens here" fails instead of
// waiting forever on a dialog nobody answers.
class ModalCloser {
public:
    explicit ModalCloser(QWidget* base);
    ~ModalCloser();
    ModalCloser(const ModalCloser&) = delete;
    ModalCloser& operator=(const ModalCloser&) = delete;

    int closed() const { return *m_closed; }

private:
    QTimer* m_timer;
    std::shared_ptr<int> m_closed;
};

// Picks `path` in an open file dialog and accepts it. The dialog's own
// selectFile() leaves the name field alone while it has the focus, and its
// list cannot select a file whose folder is still loading, so the path is
// typed into the name field as well.
void pickInFileDialog(QFileDialog* dialog, const QString& path);

// Clicks the button of `dialog` that shows `text`; false when there is none.
bool clickButton(QWidget* dialog, const QString& text);

// The texts of every label of `widget`, joined by new lines.
QString allLabels(const QWidget* widget);

} // namespace support
