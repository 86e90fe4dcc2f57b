#pragma once

#include "ui/parties/openinvoicesmodel.h"

// The rows of the client's settle screen: the `fact` rows, the total in
// amber, the other cells in the view's colour.
class SettleInvoicesModel : public OpenInvoicesModel {
    Q_OBJECT
public:
    explicit SettleInvoicesModel(QObject* parent = nullptr)
        : OpenInvoicesModel({QStringLiteral("fact_id"), QColor(0xE6, 0x51, 0x00), {}}, parent)
    {
    }
};
