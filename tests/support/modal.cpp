#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace support {

ModalWatch::ModalWatch(QTimer* timer)
    : m_timer(timer)
{
}

void ModalWatch::cancel()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
}

ModalWatch onNextModal(std::function<void(QWidget* dialog)> answer, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    constexpr int kTick = 10;
    constexpr int kActivationGraceMs = 2000;
    auto seen = std::make_shared<QPointer<QWidget>>();
    auto shownFor = std::make_shared<QElapsedTimer>();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* now = QApplication::activeModalWidget();
        *waited += kTick;
        if (now != seen->data()) {
            *seen = now;
            shownFor->start();
        }
        const QElapsedTimer& shown = *shownFor;
        // The loading dialog of a long task is no answer's business.
        if (now && now->objectName() == QLatin1String("loadingDialog"))
            return;
        // A dialog just shown is made the active window by the window
        // system a moment later (by the window manager, or offscreen by a
        // queued event): until then its focus widget has no focus and keys
        // go elsewhere. It is answered once it is active, as a user does,
        // or after a while if it never becomes so.
        if (now && now != before && now->isVisible()
            && (now->isActiveWindow() || shown.hasExpired(kActivationGraceMs))) {
            timer->stop();
            timer->deleteLater();
            answer(now);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(kTick);
    return ModalWatch(timer);
}

ModalWatch onNextPopup(std::function<void(QWidget* popup)> answer, int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup && popup->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(popup);
        } else if (waited.elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
    return ModalWatch(timer);
}

ModalCloser::ModalCloser(QWidget* base)
    : m_timer(new QTimer)
    , m_closed(std::make_shared<int>(0))
{
    QPointer<QWidget> below = base;
    auto closed = m_closed;
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [below, closed] {
        QWidget* now = QApplication::activeModalWidget();
        if (now && now != below && now->isVisible()) {
            ++*closed;
            now->close();
        }
    });
    m_timer->start(10);
}

ModalCloser::~ModalCloser()
{
    delete m_timer;
}

void pickInFileDialog(QFileDialog* dialog, const QString& path)
{
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
}

bool clickButton(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text() == text && b->isVisible()) {
            b->click();
            return true;
        }
    }
    return false;
}

QString allLabels(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* l : widget->findChildren<QLabel*>())
        texts << l->text();
    return texts.join(QLatin1Char('\n'));
}

} // namespace support
