#include "ui/scanning/nextcustomerkeys.h"

#include "platform/barcode/barcodescannerservice.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>

#include <optional>
#include <utility>

namespace {

class NextCustomerKeys : public QObject {
public:
    NextCustomerKeys(QDialog* dialog, QAbstractButton* finish, BarcodeScannerService* reader)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_finish(finish)
        , m_reader(reader)
        , m_codes(new BarcodeScannerService([this](const QString& code) { m_code = code; }, this))
    {
        dialog->installEventFilter(this);
    }

protected:
    // The dialog's buttons leave the keys they do not use (all but Space
    // and Tab) to the dialog, so every key of a code comes here.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return false;
        if (key->key() == Qt::Key_Escape) {
            finish();
            return true;
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return m_codes->takeKey(*key);
        m_code.reset();
        m_codes->takeKey(*key);
        const std::optional<QString> code = std::exchange(m_code, std::nullopt);
        // The dialog may be gone once its button has run: keep what the
        // code needs first.
        const QPointer<BarcodeScannerService> reader = m_reader;
        finish();
        if (code && reader)
            reader->deliver(*code);
        return true;
    }

private:
    void finish()
    {
        if (m_dialog && m_dialog->isVisible() && m_finish && m_finish->isEnabled())
            m_finish->click();
    }

    QPointer<QDialog> m_dialog;
    QPointer<QAbstractButton> m_finish;
    QPointer<BarcodeScannerService> m_reader;
    BarcodeScannerService* m_codes = nullptr;
    std::optional<QString> m_code;
};

} // namespace

namespace nextcustomerkeys {

void attach(QDialog* dialog, QAbstractButton* finish, BarcodeScannerService* reader)
{
    new NextCustomerKeys(dialog, finish, reader);
}

} // namespace nextcustomerkeys
