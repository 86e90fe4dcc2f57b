#include "ui/widgets/snackbar.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace snackbar {
namespace {

const char* const keepClearProperty = "snackbarKeepsClear";

// Keeps the bar at the bottom of its window when the window is resized.
class Bar : public QLabel {
public:
    Bar(QWidget* window, const QString& text, const QColor& background, int ms, const QString& actionText)
        : QLabel(text, window)
    {
        setObjectName(QStringLiteral("snackbar"));
        // Texts may come from outside (a service's message): never markup.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setMargin(14);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-size: 15px; }")
                          .arg(background.name()));
        if (!actionText.isEmpty()) {
            m_action = new QToolButton(this);
            m_action->setObjectName(QStringLiteral("snackbarAction"));
            m_action->setText(actionText);
            m_action->setAutoRaise(true);
            m_action->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"));
            connect(m_action, &QToolButton::clicked, this, [this] {
                hide();
                deleteLater();
            });
        }
        window->installEventFilter(this);
        // The style sheet's font decides the height of a text of several lines.
        ensurePolished();
        place();
        show();
        raise();
        QTimer::singleShot(ms, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place()
    {
        auto* window = parentWidget();
        const int width = window->width();
        const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
        // Above the figures shown that the bar must leave in sight.
        int bottom = window->height();
        for (const QWidget* figures : window->findChildren<QWidget*>()) {
            if (figures->property(keepClearProperty).toBool() && figures->isVisible())
                bottom = std::min(bottom, figures->mapTo(window, QPoint(0, 0)).y());
        }
        setGeometry(0, std::max(0, bottom - height), width, height);
        if (m_action) {
            m_action->adjustSize();
            const int x = layoutDirection() == Qt::RightToLeft ? margin() : width - margin() - m_action->width();
            m_action->move(x, (height - m_action->height()) / 2);
        }
    }

    QToolButton* m_action = nullptr;
};

} // namespace

void show(QWidget* context, const QString& text, const QColor& background, int ms, const QString& actionText)
{
    if (!context)
        return;
    QWidget* window = context->window();
    for (QLabel* old : window->findChildren<QLabel*>(QStringLiteral("snackbar"), Qt::FindDirectChildrenOnly))
    {
        old->hide();
        old->setObjectName(QString());
        old->deleteLater();
    }
    new Bar(window, text, background, ms, actionText);
}

void keepClear(QWidget* figures)
{
    figures->setProperty(keepClearProperty, true);
}

void showError(QWidget* context, const QString& text)
{
    show(context, text, QColor(0xD3, 0x2F, 0x2F));
}

} // namespace snackbar
