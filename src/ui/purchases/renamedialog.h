#pragma once

#include "ui/widgets/overlaydialog.h"

class BarcodeAwareTextField;
class BarcodeScannerService;

// The rename of a basket line's product: one field holding the name, save
// and cancel. The name is kept as typed, blanks and all, an empty one
// included; Enter does not save. The product record takes the new name
// only when the purchase is posted.
class RenameDialog : public OverlayDialog {
    Q_OBJECT
public:
    RenameDialog(QWidget* context, const QString& name, BarcodeScannerService* reader);

    QString name() const;
    BarcodeAwareTextField* field() const { return m_field; }

private:
    BarcodeAwareTextField* m_field = nullptr;
};
