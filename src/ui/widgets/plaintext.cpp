#include "ui/widgets/plaintext.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace plaintext {
namespace {

class PlainLabels : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Polish comes once per widget, before its first show and before a
        // layout sizes it; tooltips and message boxes polish their labels too.
        if (event->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        }
        return false;
    }
};

} // namespace

void install()
{
    static QPointer<PlainLabels> installed;
    if (installed || !qApp)
        return;
    installed = new PlainLabels(qApp);
    qApp->installEventFilter(installed);
}

} // namespace plaintext
