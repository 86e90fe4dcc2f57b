#pragma once

#include "ui/widgets/overlaydialog.h"

#include <functional>

class BarcodeAwareTextField;
class BarcodeScannerService;
class QLabel;

// The small dialog of a basket's quantity and price cells: a title, one
// field with the whole value selected, save and cancel. Enter in the field
// saves as the save button does; a tap outside closes it without effect.
class QuickEditDialog : public OverlayDialog {
    Q_OBJECT
public:
    // `value` is a number in point form, shown with the language's decimal
    // mark; `save` gets the text typed back in point form and says whether
    // the dialog may close; a text it refuses stays, selected, for the
    // cashier to type again.
    QuickEditDialog(QWidget* context, const QString& title, const QString& value, bool editable,
        BarcodeScannerService* reader, std::function<bool(const QString&)> save);

    BarcodeAwareTextField* field() const { return m_field; }
    // Says under the field why the text typed was refused (the save callback
    // calls it before it refuses); an empty text hides it.
    void showError(const QString& text);

private:
    void trySave();

    BarcodeAwareTextField* m_field = nullptr;
    QLabel* m_error = nullptr;
    std::function<bool(const QString&)> m_save;
};
