#pragma once

#include "ui/parties/openinvoicesmodel.h"

#include <QBrush>

// The rows of the supplier's settlement screen: `factb` rows with
// `factb_id`, `time`, `date`, `total`, `paye`, `rest`; the total in amber,
// the other cells in near black.
class SettlementModel : public OpenInvoicesModel {
    Q_OBJECT
public:
    explicit SettlementModel(QObject* parent = nullptr)
        : OpenInvoicesModel({QStringLiteral("factb_id"), QColor(0xef, 0x8f, 0x00), QBrush(QColor(0x21, 0x21, 0x21))},
                            parent)
    {
    }
};
