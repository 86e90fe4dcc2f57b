/*
 * Prints a batch of product labels, one job for each label. printBatch settles how many labels the
 * products need, asks which jobs already wait in the printer's queue, and sends only the rest
 * through the function for the chosen label kind. A paused printer does not stop the run, but
 * another failure does; the outcome tells what was sent and what waits.
 */
#include "documents/labels/labelbatch.h"

#include "documents/engine/output.h"
#include "platform/printing/printerapp.h"

#include <cmath>

namespace labels {
namespace {

Status printOne(LabelKind kind, const Label& label, const printjob::Sender& sender)
{
    const std::optional<PrinterRecord>& printer = printerapp::barcodePrinter;
    switch (kind) {
    case LabelKind::Label50x40:
        return bbarcode2(label, printer, sender);
    case LabelKind::Label40x20:
        return bbarcode40x20(label, printer, sender);
    case LabelKind::BlockOnA4:
        return bbarcode(label, printer, sender);
    }
    return Failure::technical(QStringLiteral("unknown label kind"));
}

} // namespace

// Takes ASCII digits only, with blanks around them and a sign in front allowed: " +12 " gives 12,
// while "12.5", an empty text and a number beyond 64 bits give nothing.
std::optional<qint64> decimalInteger(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const QString digits = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

qint64 labelCount(const BatchProduct& product, qint64 repetitions, bool byQuantity)
{
    if (!byQuantity)
        return std::max<qint64>(0, repetitions);
    // A quantity of 3.7 gives 3 labels and 0.9 none; NaN and infinity stop here because converting
    // them to an integer is undefined.
    if (!std::isfinite(product.quantity) || product.quantity < 1.0)
        return 0;
    return qint64(std::trunc(product.quantity));
}

BatchOutcome printBatch(const Batch& batch, const printjob::Sender& sender, const Progress& progress,
                        const printjob::Waiting& waiting)
{
    BatchOutcome out;
    qint64 repetitions = 0;
    if (!batch.byQuantity) {
        const auto typed = decimalInteger(batch.repetitions);
        if (!typed) {
            out.failure = Failure::ofKey(QStringLiteral("labelRepetitionsInvalid"), batch.repetitions);
            return out;
        }
        repetitions = *typed;
    }
    if (!printerapp::barcodePrinter) {
        out.failure = Failure::ofKey(QStringLiteral("labelPrinterNotChosen"), QStringLiteral("no label printer chosen"));
        return out;
    }
    const PrinterRecord printer = *printerapp::barcodePrinter;

    qint64 total = 0;
    for (const BatchProduct& p : batch.products)
        total += labelCount(p, repetitions, batch.byQuantity);

    // The jobs of an earlier press that still wait in a paused queue, each
    // standing for one label of the same name.
    QStringList held = total > 0 && waiting ? waiting(printer) : QStringList();
    int alreadyWaiting = 0;
    int paused = 0;
    const auto waits = [&](int count, const char* key) {
        out.waiting = count;
        out.failure = Failure::ofKeyAbout(QString::fromLatin1(key), QString::number(count), printer.name);
    };
    for (const BatchProduct& p : batch.products) {
        Label label = batch.look;
        label.code = p.code;
        label.name = p.name;
        label.price = p.price;
        doc::Document named;
        named.name = labelName(label);
        // Queued jobs carry the name as jobName cuts it, so a long label name must be cut the same
        // way before it is compared.
        const QString job = doc::output::jobName(named);
        const qint64 count = labelCount(p, repetitions, batch.byQuantity);
        for (qint64 i = 0; i < count; ++i) {
            // Each match uses up one waiting job: with 5 labels wanted and 2 held, 2 are skipped
            // and 3 sent.
            if (held.removeOne(job)) {
                ++alreadyWaiting;
                continue;
            }
            const Status sent = printOne(batch.kind, label, sender);
            // A job held by a paused printer counts both as sent and as waiting: 3 such jobs after
            // 2 skipped labels give 3 sent and 5 waiting.
            if (!sent && sent.failure().key != QLatin1String("printerPaused")) {
                out.failure = sent.failure();
                out.waiting = paused + alreadyWaiting;
                return out;
            }
            if (!sent)
                ++paused;
            ++out.sent;
            // `total` includes the labels skipped as already waiting, so `sent` can end below it.
            if (progress && !progress(out.sent, total))
                return out;
        }
    }
    if (paused > 0)
        waits(paused + alreadyWaiting, "labelsWaitPaused");
    else if (alreadyWaiting > 0)
        waits(alreadyWaiting, "labelsAlreadyWait");
    return out;
}

} // namespace labels
