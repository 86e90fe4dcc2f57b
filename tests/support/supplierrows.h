#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

// Supplier rows written straight into the bound data file, as the purchase
// screen, the vouchers and the returns leave them.
namespace support {

// A supplier with its balance; gives its number.
qint64 addSupplier(const QString& name, double rasrec = 0, const QString& phone = QString());

// A purchase invoice of `supplier`: `type` 4 is credit, `state` 0 live,
// 1 returned, 2 cancelled. `paye` is `total` - `rest`. Gives its number.
qint64 addPurchase(qint64 supplier, double total, double rest, int type = 4, int state = 0);

// A supplier voucher: `kind` 1 receipt, 2 payment. Gives its number.
qint64 addSupplierVoucher(qint64 supplier, int kind, double amount, const QString& statement = QStringLiteral("b"),
                          qint64 fid = 0, const QString& date = QStringLiteral("2024-03-05"),
                          const QString& time = QStringLiteral("10:11:12"));

// A purchase return of `supplier`.
qint64 addPurchaseReturn(qint64 supplier);

// Every row a supplier posting may touch: `resc`, `factb`, `tasdidfactb`,
// `sandmo` and the four tables of the cash box, one "table: a|b|c" line per
// row in table order, so that a test shows that nothing changed.
QString supplierAccountTables();

} // namespace support
