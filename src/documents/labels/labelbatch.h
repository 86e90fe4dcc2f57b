#pragma once

#include "base/result.h"
#include "documents/common/printjob.h"
#include "documents/labels/barcodelabels.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The label batch of the label dialogs (product list, purchase screen, the
// A4 label sheet's dialog): N labels of each of M products sent to the
// label printer one job after another, stopping at the first that fails.
namespace labels {

// The routine that prints one label.
enum class LabelKind {
    Label50x40, // bbarcode2
    Label40x20, // bbarcode40x20
    BlockOnA4,  // bbarcode
};

// One product of the batch, in the order the dialog lists them.
struct BatchProduct {
    qint64 code = 0;       // `product_brc`
    QString name;
    double price = 0.0;
    double quantity = 0.0; // stock (product list) or quantity bought (purchase line)
};

struct Batch {
    QList<BatchProduct> products;
    LabelKind kind = LabelKind::Label40x20;
    // The repetitions typed in the dialog, a decimal integer; unused when
    // the count comes from each product's quantity.
    QString repetitions = QStringLiteral("0");
    bool byQuantity = false; // "رصيد المنتج": the whole part of the quantity
    // Switches, currency and shop name as the dialog holds them; the code,
    // name and price of each label come from its product.
    Label look;
};

struct BatchOutcome {
    int sent = 0;                   // labels handed to the printer
    int waiting = 0;                // of those and of an earlier press, labels waiting in a paused queue
    std::optional<Failure> failure; // why the batch stopped or waits; none when all went
};

// The repetitions a dialog's text holds: a decimal integer (Western
// digits) with an optional sign and blanks around it; none otherwise.
std::optional<qint64> decimalInteger(const QString& text);

// The label count of one product: the repetitions, or the quantity's whole
// part; 0 or less prints none of it.
qint64 labelCount(const BatchProduct& product, qint64 repetitions, bool byQuantity);

// Called after each label with the labels sent and the labels of the whole
// batch; giving false stops the batch there (a cancel between two jobs).
using Progress = std::function<bool(qint64 sent, qint64 total)>;

// Prints the batch: the products in order, each its count of labels, one
// job per label through the routine of `kind`, each awaited before the next.
// Repetitions that are not a decimal integer, or no label printer, fail
// before the first label and nothing is printed. The label printer is taken
// from `printerapp::barcodePrinter` at each label; the first label that
// fails (file, build or print service) stops the batch, and the labels sent
// before it stay sent. A paused queue takes each label and holds it: the
// batch goes on, and fails with `labelsWaitPaused`, the count of labels
// waiting as its subject. A label whose job already waits there (the same
// batch printed again) is not sent again; when none is left to send, the
// batch fails with `labelsAlreadyWait` and that count.
BatchOutcome printBatch(const Batch& batch, const printjob::Sender& sender = printjob::printService,
                        const Progress& progress = {}, const printjob::Waiting& waiting = printjob::waitingJobs);

} // namespace labels
