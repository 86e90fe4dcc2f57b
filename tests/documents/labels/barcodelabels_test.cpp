// Product labels: the three layouts with their hide switches, checked on
// the file each writes and on the job it prints, and the label batch of the
// label dialogs with a printer that records its jobs.
#include "documents/engine/layoutengine.h"
#include "documents/engine/output.h"
#include "documents/labels/labelbatch.h"
#include "platform/printing/printerapp.h"
#include "support/pdfprinter.h"
#include "support/pdftools.h"
#include "support/printscheduler.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using labels::Label;
using labels::LabelKind;

// The label most tests start from. Its price appears as 1,250.50 and its code as 1234, without the
// leading zeros, so the expected texts below depend on these values.
Label milk()
{
    Label l;
    l.currency = QStringLiteral("دينار");
    l.code = 1234; // stored as the integer of "0001234"
    l.price = 1250.5;
    l.name = QStringLiteral("حليب");
    l.shopName = QStringLiteral("متجر النور");
    return l;
}

// The label printer is a global setting that the batch reads by itself, so each test starts with
// one chosen and leaves none behind. Tests that need another printer, or none, overwrite it and
// rely on the tear-down.
class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is that of a file; taking its absolute path drops the file name and leaves the
        // folder to create. Creating one that exists already does no harm.
        QDir().mkpath(QFileInfo(doc::output::documentsPath(QStringLiteral("1.pdf"))).absolutePath());
        printerapp::barcodePrinter = support::PdfPrinter::record(QStringLiteral("label-printer"));
    }
    void TearDown() override { printerapp::barcodePrinter.reset(); }

    // A batch of two products, milk and bread, each `repetitions` times.
    static labels::Batch milkAndBread(LabelKind kind, const QString& repetitions)
    {
        labels::Batch batch;
        // The last number of each product is its quantity, 0 here, so the labels printed come from
        // the repetitions alone: "3" gives six, three of milk and then three of bread.
        batch.products = {{111, QStringLiteral("Milk"), 100, 0}, {222, QStringLiteral("Bread"), 2.5, 0}};
        batch.kind = kind;
        batch.repetitions = repetitions;
        batch.look = milk();
        return batch;
    }

    // Brings the three print functions under one call, so that the cases can name a layout by its
    // kind. Each job goes to the recording printer, which keeps it as a PDF.
    static Status print(LabelKind kind, const Label& label, support::PdfPrinter& printer)
    {
        switch (kind) {
        case LabelKind::Label50x40:
            return labels::bbarcode2(label, printerapp::barcodePrinter, printer.sender());
        case LabelKind::Label40x20:
            return labels::bbarcode40x20(label, printerapp::barcodePrinter, printer.sender());
        case LabelKind::BlockOnA4:
            return labels::bbarcode(label, printerapp::barcodePrinter, printer.sender());
        }
        // A kind missing from the switch would end here as a success with nothing printed; the
        // test using this then fails on its count of one file.
        return {};
    }
};

// Each case goes through the real print call and then checks two PDFs alike, the file left in the
// documents folder and the job handed to the printer. The shop name is expected as hidden on the
// 40 x 20 and A4 layouts even with its switch off, since they do not show it.
TEST_F(LabelsTest, SizesAndHiddenElementsOnTheWrittenFileAndTheJob)
{
    struct Case {
        const char* name;
        LabelKind kind;
        // The four flags of a case are given in this order, so false, false, true, true hides the
        // barcode and the shop name.
        bool hideName, hidePrice, hideBarcode, hideShop;
        const char* file;
        QSize page;
        QStringList shown;
        QStringList hidden;
    };
    // The extracted text splits the price line into its runs; the line
    // itself is checked on the document below.
    const QString price = QStringLiteral("250.50");
    const QString name = QStringLiteral("حليب");
    const QString shop = QStringLiteral("متجر النور");
    const QString digits = QStringLiteral("1234");
    const Case cases[] = {
        {"50 x 40, everything", LabelKind::Label50x40, false, false, false, false, "1.pdf", {142, 113},
         {digits, name, price, shop}, {}},
        {"50 x 40, shop name and barcode hidden", LabelKind::Label50x40, false, false, true, true, "1.pdf", {142, 113},
         {name, price}, {digits, shop}},
        {"50 x 40, all hidden: a blank label all the same", LabelKind::Label50x40, true, true, true, true, "1.pdf",
         {142, 113}, {}, {digits, name, price, shop}},
        {"40 x 20, everything, the price after a space", LabelKind::Label40x20, false, false, false, false,
         "barcode_label.pdf", {113, 57}, {digits, name, price}, {shop}},
        {"40 x 20, the barcode hidden", LabelKind::Label40x20, false, false, true, false, "barcode_label.pdf", {113, 57},
         {name, price}, {digits}},
        {"A4 block, everything", LabelKind::BlockOnA4, false, false, false, false, "1.pdf", {595, 842},
         {digits, name, price}, {shop}},
        {"A4 block, the price hidden", LabelKind::BlockOnA4, false, true, false, false, "1.pdf", {595, 842},
         {digits, name}, {price}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label label = milk();
        label.hideName = c.hideName;
        label.hidePrice = c.hidePrice;
        label.hideBarcode = c.hideBarcode;
        label.hideShopName = c.hideShop;
        support::PdfPrinter printer;
        ASSERT_TRUE(print(c.kind, label, printer).ok());
        ASSERT_EQ(printer.files().size(), 1);
        EXPECT_EQ(printer.printers(), QStringList{QStringLiteral("label-printer")});

        // The price line: the money text and the currency, after a space
        // on the 40 x 20 label only.
        const doc::Document built = c.kind == LabelKind::Label50x40 ? labels::label50x40(label)
            : c.kind == LabelKind::Label40x20                      ? labels::label40x20(label)
                                                                   : labels::labelOnA4(label);
        const QString line = c.kind == LabelKind::Label40x20 ? QStringLiteral("1,250.50 دينار") : QStringLiteral("1,250.50دينار");
        // One comparison covers both directions: the line must be there when the price is shown
        // and absent when it is hidden.
        EXPECT_EQ(doc::texts(built).contains(line), !c.hidePrice) << doc::texts(built).join(QLatin1Char('|')).toStdString();

        // The 50 x 40 and A4 layouts write the same file name, so the file is read within its own
        // case, before a later one replaces it.
        const QString file = doc::output::documentsPath(QString::fromLatin1(c.file));
        for (const QString& pdf : {file, printer.files().first()}) {
            const support::PdfInfo info = support::pdfInfo(pdf);
            EXPECT_EQ(info.pages, 1) << pdf.toStdString();
            // The size is rounded to whole points: 50 by 40 mm is 141.73 by 113.39 points and
            // becomes 142 by 113, and 40 by 20 mm becomes 113 by 57.
            EXPECT_EQ(info.pageSize.toSize(), c.page) << pdf.toStdString();
            const QString text = support::pdfPlainText(pdf);
            for (const QString& s : c.shown)
                EXPECT_TRUE(text.contains(s)) << s.toStdString() << " not in: " << text.toStdString();
            for (const QString& s : c.hidden)
                EXPECT_FALSE(text.contains(s)) << s.toStdString() << " in: " << text.toStdString();
        }
    }
}

// A name longer than its room is set smaller on one line, never wrapped.
TEST_F(LabelsTest, LongNamesShrinkToTheirRoom)
{
    Label label = milk();
    label.name = QStringLiteral("مسحوق غسيل أوتوماتيك برائحة الخزامى عبوة كبيرة جدا");
    struct Case {
        const char* name;
        doc::Document document;
        double room;
        double stripHeight; // the name's strip, 0 for none
    };
    const Case cases[] = {
        {"50 x 40", labels::label50x40(label), 116.73, 0},
        {"A4 block, half of it", labels::labelOnA4(label), 98.99 / 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is given the page's width less its side margins, so the name meets the same
        // limit as on the printed label.
        const double width = c.document.format.width - c.document.margins.left() - c.document.margins.right();
        ASSERT_EQ(c.document.blocks.size(), 1u);
        const auto laid = doc::engine::measure(c.document.blocks.front(), width);
        // Find the laid text of the name.
        std::vector<const doc::engine::Laid*> todo{laid.get()};
        const doc::engine::Laid* found = nullptr;
        while (!todo.empty() && !found) {
            const doc::engine::Laid* l = todo.back();
            todo.pop_back();
            // The name is found by the text of its node, which stays complete whatever the layout
            // does with it.
            if (const auto* t = std::get_if<doc::Text>(&l->node->content); t && t->text == label.name)
                found = l;
            for (const auto& child : l->children)
                todo.push_back(child.laid.get());
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->layout->lineCount(), 1);
        EXPECT_LE(found->size.width(), c.room + 0.01);
        // The lower limit catches a name shrunk far more than needed: on the 50 x 40 label its
        // width has to lie between about 58.4 and 116.7 points.
        EXPECT_GT(found->size.width(), c.room / 2);
        if (c.stripHeight > 0) {
            EXPECT_LE(found->size.height(), c.stripHeight);
        }
    }
}

// The 40 x 20 label's name stays at the 8 points its layout asks, on one
// line: a name longer than the label is cut at its end with "…", one that
// fits is whole; the barcode above it still reads at the label printer's
// resolution.
TEST_F(LabelsTest, TheSmallLabelsNameKeepsItsSizeAndIsCutWithAnEllipsis)
{
    // The long name must be cut and the short one left alone, so the pair shows that the cut
    // depends on the room and is not applied to all names.
    const QString longName = QStringLiteral("مسحوق غسيل أوتوماتيك برائحة الخزامى عبوة كبيرة جدا");
    QTemporaryDir dir;
    for (const QString& name : {longName, QStringLiteral("حليب")}) {
        SCOPED_TRACE(name.toStdString());
        Label label = milk();
        label.name = name;
        const doc::Document d = labels::label40x20(label);
        const auto laid = doc::engine::measure(d.blocks.front(), d.format.width);
        std::vector<const doc::engine::Laid*> todo{laid.get()};
        const doc::engine::Laid* found = nullptr;
        while (!todo.empty() && !found) {
            const doc::engine::Laid* l = todo.back();
            todo.pop_back();
            if (const auto* t = std::get_if<doc::Text>(&l->node->content); t && t->text == name)
                found = l;
            for (const auto& child : l->children)
                todo.push_back(child.laid.get());
        }
        ASSERT_NE(found, nullptr);
        ASSERT_TRUE(found->layout);
        EXPECT_EQ(found->layout->lineCount(), 1);
        EXPECT_NEAR(found->size.height(), 8.0, 0.01); // one line of 8 points
        // 113.39 points is the full 40 mm of the label.
        EXPECT_LE(found->size.width(), 113.39 + 0.01);
        // The text of the layout is what gets drawn, after any cut, whereas the node searched
        // above still holds the whole name.
        const QString shown = found->layout->text();
        if (name == longName) {
            // The font's ellipsis, or three dots where it has none; the
            // last letter kept joined to what was cut.
            QString kept = shown;
            ASSERT_TRUE(kept.endsWith(QChar(0x2026)) || kept.endsWith(QLatin1String("..."))) << shown.toStdString();
            kept.chop(kept.endsWith(QChar(0x2026)) ? 1 : 3);
            // U+200D is the invisible joiner that keeps the last letter in its connected form. It
            // is not part of the name, so it has to go before the rest is compared with the name's
            // beginning.
            kept.remove(QChar(0x200D));
            // An empty text is the beginning of any name, so without this check a label cut down
            // to the ellipsis would pass the next one.
            EXPECT_GT(kept.size(), 10);
            EXPECT_TRUE(longName.startsWith(kept)) << shown.toStdString();
            EXPECT_GT(found->size.width(), 113.39 / 2);
        } else {
            EXPECT_EQ(shown, name);
        }
        const QString path = dir.filePath(QStringLiteral("label.pdf"));
        ASSERT_TRUE(doc::output::writeFile(d, path).ok());
        // The barcode is decoded from the page as an image, and its content must be the code as a
        // plain number, 1234.
        EXPECT_EQ(support::pdfBarcodes(path, 203), QStringList{QStringLiteral("CODE-39:") + QString::number(label.code)});
    }
}

// The 40 x 20 label spreads its free height evenly over the blocks shown.
TEST_F(LabelsTest, TheSmallLabelSpreadsItsBlocksOverItsHeight)
{
    struct Case {
        const char* name;
        bool hideBarcode;
        // The heights of the shown blocks added up: 48.65 points with the barcode and 19.85
        // without it.
        double blocks;
    };
    for (const Case& c : {Case{"all three", false, 28.8 + 7.09 + 12.76}, Case{"without the barcode", true, 7.09 + 12.76}}) {
        SCOPED_TRACE(c.name);
        Label label = milk();
        label.hideBarcode = c.hideBarcode;
        const doc::Document d = labels::label40x20(label);
        const auto& column = std::get<doc::Column>(d.blocks.front().content);
        const int shown = c.hideBarcode ? 2 : 3;
        ASSERT_EQ(int(column.children.size()), 2 * shown + 1);
        // Of 48.69 usable points, three blocks leave 0.04 for four gaps, about 0.01 each; without
        // the barcode, 28.84 points are left for three gaps, about 9.61 each.
        const double space = (56.69 - 8 - c.blocks) / (shown + 1);
        for (size_t i = 0; i < column.children.size(); i += 2)
            EXPECT_NEAR(std::get<doc::Gap>(column.children[i].content).height, space, 0.01);
        const auto laid = doc::engine::measure(d.blocks.front(), d.format.width);
        // Whatever is hidden, the gaps make up for it, so the column has the same total height in
        // both cases.
        EXPECT_NEAR(laid->size.height(), 56.69 - 8, 0.02);
    }
}

// With the quantity switch on, 2.9 gives two labels, 0 and -4 give none and 1 gives one, hence
// 111, 111, 444. With it off, each product gets the repetitions, and zero or a negative number is
// an empty batch that succeeds, not an error.
TEST_F(LabelsTest, ABatchPrintsEachProductItsCountInOrder)
{
    const QList<labels::BatchProduct> products{
        {111, QStringLiteral("Milk"), 100, 2.9},
        {222, QStringLiteral("Bread"), 2.5, 0},
        {333, QStringLiteral("Soap"), 7, -4},
        {444, QStringLiteral("Tea"), 12, 1},
    };
    struct Case {
        const char* name;
        QString repetitions;
        bool byQuantity;
        QStringList jobs; // the digits of each label, in order
    };
    const Case cases[] = {
        {"three of each", QStringLiteral("3"), false,
         {"111", "111", "111", "222", "222", "222", "333", "333", "333", "444", "444", "444"}},
        {"the whole part of each quantity", QStringLiteral("0"), true, {"111", "111", "444"}},
        {"the quantity box ignores what the repetitions say", QStringLiteral("x"), true, {"111", "111", "444"}},
        {"no repetitions", QStringLiteral("0"), false, {}},
        {"fewer than none", QStringLiteral("-2"), false, {}},
        {"blanks around the number", QStringLiteral(" 1 "), false, {"111", "222", "333", "444"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        labels::Batch batch;
        batch.products = products;
        batch.kind = LabelKind::Label40x20;
        batch.repetitions = c.repetitions;
        batch.byQuantity = c.byQuantity;
        // The look carries the code 1234, but the jobs are expected to show the codes of the
        // products, so each label has to take its code from its product.
        batch.look = milk();
        support::PdfPrinter printer;
        const labels::BatchOutcome out = labels::printBatch(batch, printer.sender());
        EXPECT_FALSE(out.failure.has_value());
        EXPECT_EQ(out.sent, c.jobs.size());
        QStringList jobs;
        for (int n = 1; n <= printer.files().size(); ++n) {
            const QString text = support::pdfPlainText(printer.files()[n - 1]);
            // The codes are chosen so that none occurs in a price of these products, which lets
            // each file add exactly one entry. The files are read in the order they were sent, so
            // the list also proves the order of the labels.
            for (const QString& code : {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333"), QStringLiteral("444")}) {
                if (text.contains(code))
                    jobs << code;
            }
        }
        EXPECT_EQ(jobs, c.jobs);
    }
}

// Each case must name its failure and still tell how many labels went before it. Repetitions that
// cannot be read and a printer not chosen are found before the first job, so nothing is sent.
TEST_F(LabelsTest, ABatchThatCannotPrintStopsAndSaysWhy)
{
    labels::Batch batch = milkAndBread(LabelKind::Label50x40, QStringLiteral("2"));

    struct Case {
        const char* name;
        // "2.5" is refused and not cut to 2, unlike a quantity, and an empty text is an error
        // where "0" would be a batch of nothing.
        QString repetitions;
        bool printer;
        std::optional<int> failFrom;
        int sent;
        const char* key;
    };
    const Case cases[] = {
        {"repetitions that are not a whole number", QStringLiteral("2.5"), true, {}, 0, "labelRepetitionsInvalid"},
        {"empty repetitions", QString(), true, {}, 0, "labelRepetitionsInvalid"},
        {"no label printer", QStringLiteral("2"), false, {}, 0, "labelPrinterNotChosen"},
        // The third job is refused: the two sent stay sent, the fourth never goes.
        {"a job the printer refuses", QStringLiteral("2"), true, 3, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batch.repetitions = c.repetitions;
        // The printer is global and an earlier case may have cleared it, so it is set or cleared
        // afresh in every turn.
        if (c.printer)
            printerapp::barcodePrinter = support::PdfPrinter::record();
        else
            printerapp::barcodePrinter.reset();
        support::PdfPrinter printer;
        // Two products twice make four jobs. Refusing from the third leaves two files, and the
        // empty key expected for it shows that this failure carries a message without a key.
        if (c.failFrom)
            printer.failFromJob(*c.failFrom);
        const labels::BatchOutcome out = labels::printBatch(batch, printer.sender());
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_EQ(out.failure->key.toStdString(), c.key);
        EXPECT_EQ(out.sent, c.sent);
        EXPECT_EQ(printer.files().size(), c.sent);
    }

    // A cancel between two jobs stops the batch there.
    printerapp::barcodePrinter = support::PdfPrinter::record();
    batch.repetitions = QStringLiteral("2");
    support::PdfPrinter printer;
    QList<qint64> seen;
    // The callback runs after each job with the number sent and the total. It answers false at 3,
    // so the batch stops with three of four labels sent, and the cancel is not reported as a
    // failure.
    const labels::BatchOutcome out = labels::printBatch(batch, printer.sender(), [&](qint64 sent, qint64 total) {
        seen << sent << total;
        return sent < 3;
    });
    EXPECT_FALSE(out.failure.has_value());
    EXPECT_EQ(out.sent, 3);
    EXPECT_EQ(seen, (QList<qint64>{1, 4, 2, 4, 3, 4}));
}

// A paused label printer takes each label of the batch and holds it: the
// whole batch is sent and its count told; printed again while the first
// still waits, nothing is sent twice. Checked with a fake queue, whose
// waiting jobs are the ones it was sent, and on a paused queue of the
// print system.
TEST_F(LabelsTest, ABatchOnAPausedPrinterSaysHowManyWaitAndIsNeverSentTwice)
{
    const labels::Batch batch = milkAndBread(LabelKind::Label40x20, QStringLiteral("3"));
    printerapp::barcodePrinter = support::PdfPrinter::record();

    QStringList held;
    int sent = 0;
    // This sender keeps the job and yet returns a failure, as a paused queue does. The batch must
    // count such a job as sent and go on to the next; stopping at the first would leave one label
    // instead of six.
    const printjob::Sender pausedQueue = [&](const doc::Document& d, const PrinterRecord&) -> Status {
        ++sent;
        held << doc::output::jobName(d);
        return Failure::ofKey(QStringLiteral("printerPaused"), QStringLiteral("Labels"));
    };
    // The list is read anew at each call, so a batch pressed again sees the jobs the earlier one
    // left in the queue.
    const printjob::Waiting waiting = [&](const PrinterRecord&) { return held; };

    labels::BatchOutcome out = labels::printBatch(batch, pausedQueue, {}, waiting);
    EXPECT_EQ(sent, 6);
    EXPECT_EQ(out.sent, 6);
    EXPECT_EQ(out.waiting, 6);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->key, QStringLiteral("labelsWaitPaused"));
    EXPECT_EQ(out.failure->subject, QStringLiteral("6"));

    // Pressed again: all six wait already.
    out = labels::printBatch(batch, pausedQueue, {}, waiting);
    EXPECT_EQ(sent, 6);
    EXPECT_EQ(out.sent, 0);
    ASSERT_TRUE(out.failure.has_value());
    EXPECT_EQ(out.failure->key, QStringLiteral("labelsAlreadyWait"));
    EXPECT_EQ(out.failure->subject, QStringLiteral("6"));

    // Two of them printed meanwhile: only those two go again.
    held.removeFirst();
    held.removeLast();
    out = labels::printBatch(batch, pausedQueue, {}, waiting);
    EXPECT_EQ(sent, 8);
    EXPECT_EQ(out.sent, 2);
    EXPECT_EQ(out.waiting, 6);
    EXPECT_EQ(out.failure->key, QStringLiteral("labelsWaitPaused"));

    // The print system's own paused queue.
    support::PrintScheduler scheduler;
    // Starting returns the reason it could not start, or an empty text when it did, so the message
    // of the assertion is the reason itself.
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    ASSERT_TRUE(scheduler.addQueue(QStringLiteral("labels")));
    // In CUPS, cupsdisable stops a queue from printing while it still accepts jobs, so the labels
    // pile up instead of being refused.
    ASSERT_TRUE(scheduler.run(QStringLiteral("cupsdisable"), {QStringLiteral("labels")}));
    PrinterRecord queue;
    queue.url = QStringLiteral("labels");
    queue.name = QStringLiteral("Labels");
    printerapp::barcodePrinter = queue;
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // No sender and no list of waiting jobs are passed, so the batch uses its own and deals
        // with the real queue. The second press must find the six jobs there and leave their
        // number at six.
        out = labels::printBatch(batch);
        ASSERT_TRUE(out.failure.has_value());
        EXPECT_EQ(out.failure->key, press == 1 ? QStringLiteral("labelsWaitPaused") : QStringLiteral("labelsAlreadyWait"));
        EXPECT_EQ(out.waiting, 6);
        EXPECT_EQ(scheduler.jobs(QStringLiteral("labels")).size(), 6);
    }
}

// A job's name keeps the document's: control characters dropped, and cut
// after the last whole character within the 255 bytes a print service
// keeps, which a label for a product of about 120 Arabic letters passes.
TEST_F(LabelsTest, AJobNameIsCutAtACharacterAndLosesItsControlCharacters)
{
    Label longName = milk();
    // Each of these letters takes two bytes in UTF-8, so 130 of them make 260 and pass the limit
    // by themselves.
    longName.name = QString(130, QChar(0x062D)) + QStringLiteral("\tX\n");
    struct Case {
        const char* name;
        QString given;
    };
    // In the third case 126 two-byte letters and an "a" make 253 bytes, and the four-byte
    // character would bring it to 257. The "zz" behind it would just fit in 255, so a cut that
    // skipped the character and went on would be caught by the comparison with the beginning of
    // the name.
    const Case cases[] = {
        {"a long Arabic name", labels::labelName(longName)},
        {"control characters", QStringLiteral("Ticket\x01\t12\r\n")},
        {"a character of four bytes at the limit", QString(126, QChar(0x00E9)) + QStringLiteral("a") + QString::fromUcs4(U"\U0001F600", 1)
                                                         + QStringLiteral("zz")},
        {"nothing but control characters", QStringLiteral("\x01\x02")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc::Document d;
        d.name = c.given;
        const QString job = doc::output::jobName(d);
        const QByteArray bytes = job.toUtf8();
        EXPECT_LE(bytes.size(), 255);
        // A name made of control characters alone has nothing left once they are dropped, and the
        // job still needs some name.
        EXPECT_FALSE(job.isEmpty());
        // A character cut in half leaves a lone surrogate, which does not survive the way to UTF-8
        // and back, so the two texts would differ.
        EXPECT_EQ(QString::fromUtf8(bytes), job); // whole characters only
        for (const QChar ch : job)
            EXPECT_NE(ch.category(), QChar::Other_Control);
        QString clean = c.given;
        clean.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
        // With nothing left of the given name the job carries a substitute, which cannot be the
        // beginning of an empty text, so the comparison is left out.
        if (!clean.isEmpty()) {
            EXPECT_TRUE(clean.startsWith(job)) << job.toStdString();
        }
    }
    // The loop would accept a name cut far too short, as that is still a beginning of the given
    // one. Here the exact result is compared, so the cut must keep all that fits.
    doc::Document d;
    d.name = QString(126, QChar(0x00E9)) + QStringLiteral("a") + QString::fromUcs4(U"\U0001F600", 1);
    // 253 bytes, and the four of the last character would pass the limit.
    EXPECT_EQ(doc::output::jobName(d), QString(126, QChar(0x00E9)) + QStringLiteral("a"));

    // The scheduler keeps the name as it was cut.
    support::PrintScheduler scheduler;
    const QString started = scheduler.start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    ASSERT_TRUE(scheduler.addQueue(QStringLiteral("labels")));
    PrinterRecord queue;
    queue.url = QStringLiteral("labels");
    queue.name = QStringLiteral("Labels");
    // The printer is passed in directly, and the real print service takes the place of the
    // recording printer, so the name makes the whole way into the queue.
    ASSERT_TRUE(labels::bbarcode40x20(longName, queue, printjob::printService).ok());
    const auto jobs = scheduler.jobs(QStringLiteral("labels"));
    ASSERT_EQ(jobs.size(), 1);
    doc::Document named;
    named.name = labels::labelName(longName);
    EXPECT_EQ(jobs[0].title, doc::output::jobName(named));
    // The prefix comes first and the cut is made at the end, so even a very long product name
    // leaves the job recognisable as a label.
    EXPECT_TRUE(jobs[0].title.startsWith(QStringLiteral("ملصق ")));
}

} // namespace
