// Saved invoices at the real counter, driven by keys on a real data file:
// F4 and a scanned invoice barcode take an invoice back into the counter, a
// quantity is changed and F7 posts it again over its own number; the edit
// right, and numbers with no live invoice, are refused with the counter
// left as it was; an invoice taken back and posted again unchanged, by the
// Pay dialog or F1, is written back as it was, and one a voucher paid in
// part keeps that payment; the menu reprints an invoice
// once and imports a quote.
#include "pay/checkoutfixture.h"

#include "base/moment.h"
#include "base/money.h"
#include "base/texts/s.h"
#include "documents/sales/counterprint.h"
#include "domain/clients/settlement.h"
#include "domain/sales/cartline.h"
#include "domain/sales/postsale.h"
#include "platform/printing/printerapp.h"
#include "support/modal.h"
#include "support/users.h"
#include "ui/counter/countermenu.h"
#include "ui/scanning/carttablemodel.h"
#include "ui/scanning/invoicenumberdialog.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

using Column = CartTableModel::Column;
using paytest::CheckoutTest;

class SavedInvoicesTest : public CheckoutTest {
protected:
    // Milk and bread sold at the counter, paid in cash: invoice 1 of 102.5,
    // then dated as an older sale.
    void sellMilkAndBread()
    {
        CheckoutTest::sellMilkAndBread();
        ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE fact SET date = '2024-02-03', time = '10:00:00', "
                                                "byn = 'old note' WHERE fact_id = 1"))
                        .ok());
    }

    // Runs `inDialog` in the number dialog that `act` opens, and gives the
    // text of the message shown once it has closed (empty when none). The
    // message opens before `act` returns, so nothing needs waiting for.
    QString messageAfter(const std::function<void()>& act, const std::function<void(QWidget*)>& inDialog)
    {
        QString text;
        bool dialogSeen = false;
        QPointer<QWidget> numberDialog;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* message = QApplication::activeModalWidget();
            if (!message || message == numberDialog || !message->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(message))
                text = box->text();
            else
                text = support::allLabels(message);
            message->close();
        });
        support::onNextModal([&](QWidget* dialog) {
            dialogSeen = true;
            numberDialog = dialog;
            EXPECT_EQ(dialog->objectName().toStdString(), "invoiceNumberDialog");
            activate(dialog);
            poll.start();
            inDialog(dialog);
        });
        act();
        EXPECT_TRUE(dialogSeen) << "no number dialog";
        return text;
    }

    static QLineEdit* numberField(QWidget* dialog)
    {
        return dialog->findChild<QLineEdit*>(QStringLiteral("numberField"));
    }

    // The rows of a statement, "a|b" each, one a line.
    static std::string salesRows(const char* sql)
    {
        QStringList out;
        for (const Row& r : support::query(QString::fromLatin1(sql))) {
            QStringList cells;
            for (const QVariant& v : r.values())
                cells << v.toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    // The text of the refusal shown over the counter, which it then closes;
    // empty when none is shown.
    QString refusalShown() const
    {
        auto* refusal = m_shop->findChild<QDialog*>(QStringLiteral("notacces"));
        if (!refusal || !refusal->isVisible())
            return {};
        auto* content = refusal->findChild<QLabel*>(QStringLiteral("content"));
        const QString text = content ? content->text() : QString();
        refusal->close();
        return text;
    }

    QString snackbarText() const
    {
        auto* bar = m_shop->window()->findChild<QLabel*>(QStringLiteral("snackbar"));
        return bar && bar->isVisible() ? bar->text() : QString();
    }
};

TEST_F(SavedInvoicesTest, F4AScannedNumberAQuantityAndF7PostTheInvoiceAgain)
{
    open();
    sellMilkAndBread();
    const QString today = Shop::dateStr();
    // A sale being built: F4 replaces it without a question.
    scan(QStringLiteral("222"));
    ASSERT_EQ(rows(), 1);

    support::onNextModal([&](QWidget* dialog) {
        activate(dialog);
        EXPECT_EQ(QApplication::focusWidget(), numberField(dialog));
        EXPECT_FALSE(m_shop->barcodeService()->isListening()) << "the number field pauses the reader";
        // The scanner types the barcode of the printed invoice, then Enter.
        type(QStringLiteral("000000000001"));
        press(Qt::Key_Return);
    });
    press(Qt::Key_F4);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(m_shop->state().editMode);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, Column::Product), QStringLiteral("Milk"));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("factNumber")), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("billKind")), S::modslbill());
    EXPECT_EQ(Shop::dateStr(), QStringLiteral("2024-02-03"));

    // Three breads instead of one.
    support::onNextModal([&](QWidget* dialog) {
        activate(dialog);
        type(QStringLiteral("3"));
        press(Qt::Key_Return);
    });
    tapCell(1, Column::Quantity);
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("3"));

    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    type(QStringLiteral("107.5"));
    click(pay, QStringLiteral("save"));
    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    click(saved, QStringLiteral("exit"));

    EXPECT_EQ(salesRows("SELECT fact_id, fact_type, total, paye, rest, date, state FROM fact"),
              "1|5|107.5|107.5|0|2024-02-03|0");
    EXPECT_EQ(salesRows("SELECT fact_id, product_id, product_price, product_quantity FROM saledprod ORDER BY rowid"),
              "1|1|100|1\n1|2|2.5|3");
    EXPECT_EQ(stockOf(m_milk), 9);
    EXPECT_EQ(stockOf(m_bread), 47);
    EXPECT_EQ(salesRows("SELECT total FROM money"), "107.5");
    EXPECT_EQ(salesRows("SELECT amount, type, typename, tablee_id FROM editboxmoney"), "107.5|1|fact|1");
    EXPECT_EQ(salesRows("SELECT factid, totalafter, totalbefor FROM editedfact"), "1|102.5|107.5");

    // The counter waits for the next sale, on today's date again.
    EXPECT_FALSE(m_shop->state().editMode);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(m_shop->state().factNumber, 2);
    EXPECT_EQ(Shop::dateStr(), today);
}

TEST_F(SavedInvoicesTest, AnInvoiceTakenBackAndPostedAgainUnchangedIsWrittenBackAsItWas)
{
    // Quotes are offered.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE iadadat SET ison4 = 1")).ok());
    open();
    const qint64 amina = support::newClient({.name = QStringLiteral("Amina")});
    // A cart line as the counter makes it, at the product's price.
    const auto line = [](qint64 product, double quantity, double discount = 0) {
        CartLine l;
        l.product = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {product}).first();
        l.ppp = l.product.real(QStringLiteral("product_price"));
        l.quantity = quantity;
        l.rimis = discount;
        return l;
    };
    const auto sale = [&](sales::PayType type, double paid) {
        sales::SaleInput in;
        in.lines = {line(m_milk, 1), line(m_bread, 2, 0.5)}; // 104 after the bread's discount
        in.payType = type;
        in.paid = paid;
        in.note = QStringLiteral("note of the sale");
        in.cashBoxOn = true;
        in.mayAddClient = true;
        in.date = QStringLiteral("2024-02-03");
        in.time = QStringLiteral("10:00:00");
        in.userId = 7;
        return in;
    };
    // Every row a sale writes, but the times: a posting writes its own.
    const auto rowsNow = [] {
        return support::tablesText(
            {{"fact", "SELECT fact_id, fact_type, total, paye, rest, rimis, returner, tax, amil_id, byn, userid, "
                      "state, date FROM fact ORDER BY fact_id"},
             {"saledprod", "SELECT tab_id, fact_id, product_id, product_name, product_price, price_total, "
                           "product_quantity, product_tax, rimis FROM saledprod ORDER BY rowid"},
             {"stock", "SELECT product_id, product_quantity FROM products2 ORDER BY product_id"},
             {"latamilprix", "SELECT amil_id, prd_id, date, prix FROM latamilprix ORDER BY amil_id, prd_id"},
             {"tasdidfact", "SELECT fact_id, amount, date, sandid, byn FROM tasdidfact ORDER BY id"},
             {"amil", "SELECT amil_num, amil_name, rasif, lastprix, dmm FROM amil ORDER BY amil_num"},
             {"money", "SELECT total FROM money"},
             {"editboxmoney", "SELECT amount, type, couse, typename, tablee_id, date FROM editboxmoney "
                              "ORDER BY rapp_id"}});
    };

    enum class Post { PayDialog, PayDialogAsQuote, FastSale };
    struct Case {
        const char* name;
        std::function<sales::SaleInput()> stored;
        Post post;
    };
    const std::vector<Case> cases = {
        {"walk-in cash sale, change handed back", [&] { return sale(sales::PayType::Cash, 110); }, Post::PayDialog},
        {"credit to a client, part paid, a discount on the whole",
         [&] {
             sales::SaleInput in = sale(sales::PayType::Credit, 40);
             in.pickedClientId = amina;
             in.clientName = QStringLiteral("Amina");
             in.headerDiscount = 3;
             return in;
         },
         Post::PayDialog},
        {"card", [&] { return sale(sales::PayType::Card, 104); }, Post::PayDialog},
        // Saved as a quote, the invoice is left as it was.
        {"cash sale to a client, saved as a quote",
         [&] {
             sales::SaleInput in = sale(sales::PayType::Cash, 104);
             in.pickedClientId = amina;
             in.clientName = QStringLiteral("Amina");
             return in;
         },
         Post::PayDialogAsQuote},
        // F1 posts the invoice again as it was paid: on credit still.
        {"credit to a client, posted again with F1",
         [&] {
             sales::SaleInput in = sale(sales::PayType::Credit, 30);
             in.pickedClientId = amina;
             in.clientName = QStringLiteral("Amina");
             return in;
         },
         Post::FastSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto posted = sales::postSale(m_db, c.stored());
        ASSERT_TRUE(posted.ok()) << posted.failure().detail.toStdString();
        const qint64 id = posted.value().factId;
        const QString before = rowsNow();
        const qint64 quotes = count("bonc");
        const qint64 edits = count("editedfact");

        support::onNextModal([&](QWidget* dialog) {
            activate(dialog);
            type(QString::number(id));
            press(Qt::Key_Return);
        });
        press(Qt::Key_F4);
        ASSERT_TRUE(m_shop->state().editMode);
        ASSERT_EQ(m_shop->state().factNumber, id);
        EXPECT_EQ(m_shop->state().payType, int(c.stored().payType));

        if (c.post == Post::FastSale) {
            press(Qt::Key_F1);
        } else {
            PayDialog* pay = openPay();
            ASSERT_NE(pay, nullptr);
            // The dialog shows the invoice's own payment.
            const sales::SaleInput stored = c.stored();
            EXPECT_TRUE(button(pay, QStringLiteral("chip%1").arg(int(stored.payType)))->isChecked());
            EXPECT_EQ(field(pay, "paid")->text(), money::decimalText(stored.paid));
            EXPECT_EQ(field(pay, "client")->text(), stored.clientName);
            if (c.post == Post::PayDialogAsQuote) {
                button(pay, QStringLiteral("chip1"))->setFocus();
                press(Qt::Key_Space);
            }
            button(pay, QStringLiteral("save"))->setFocus();
            press(Qt::Key_Space);
            SavedSaleDialog* saved = shown<SavedSaleDialog>();
            ASSERT_NE(saved, nullptr);
            click(saved, QStringLiteral("exit"));
        }
        EXPECT_FALSE(m_shop->state().editMode);

        EXPECT_EQ(rowsNow().toStdString(), before.toStdString());
        if (c.post == Post::PayDialogAsQuote) {
            EXPECT_EQ(count("bonc"), quotes + 1);
            EXPECT_EQ(count("editedfact"), edits);
            EXPECT_EQ(salesRows("SELECT total, amil_id FROM bonc ORDER BY bon_id DESC LIMIT 1"),
                      QStringLiteral("104|%1").arg(amina).toStdString());
        } else {
            EXPECT_EQ(count("bonc"), quotes);
            EXPECT_EQ(salesRows("SELECT factid, typeafter, typebefor, totalafter, totalbefor FROM editedfact "
                                "ORDER BY rowid DESC LIMIT 1"),
                      QStringLiteral("%1|%2|%2|104|104").arg(id).arg(int(c.stored().payType)).toStdString());
        }
    }
}

TEST_F(SavedInvoicesTest, ACreditInvoicePaidPartlyByAVoucherIsPostedAgainWithTheVoucherStillCounted)
{
    open();
    const qint64 amina = support::newClient({.name = QStringLiteral("Amina")});
    // A credit sale of 105 (a milk, two breads), 40 paid at the counter.
    sales::SaleInput in;
    for (const auto& [product, quantity] : {std::pair{m_milk, 1.0}, std::pair{m_bread, 2.0}}) {
        CartLine l;
        l.product = support::query(QStringLiteral("SELECT * FROM products2 WHERE product_id = ?"), {product}).first();
        l.ppp = l.product.real(QStringLiteral("product_price"));
        l.quantity = quantity;
        in.lines.append(l);
    }
    in.payType = sales::PayType::Credit;
    in.paid = 40;
    in.pickedClientId = amina;
    in.clientName = QStringLiteral("Amina");
    in.cashBoxOn = true;
    in.date = QStringLiteral("2024-02-03");
    in.time = QStringLiteral("10:00:00");
    const auto sold = sales::postSale(m_db, in);
    ASSERT_TRUE(sold.ok()) << sold.failure().detail.toStdString();
    const qint64 id = sold.value().factId;
    // Then 25 paid on it by a voucher of the client, from the settle screen.
    clients::PayOne voucher;
    voucher.clientId = amina;
    voucher.invoiceId = id;
    voucher.amount = 25;
    voucher.statement = QStringLiteral("part");
    voucher.date = QStringLiteral("2024-02-04");
    voucher.boxSwitch = true;
    {
        moment::ClockOverride nine([] { return QDateTime(QDate(2024, 2, 4), QTime(9, 0)); });
        ASSERT_TRUE(clients::payOne(m_db, voucher).ok());
    }
    ASSERT_EQ(salesRows("SELECT paye, rest FROM fact"), "65|40");

    // F4 takes it back into the counter; the Pay dialog shows what the
    // counter took, and what stays owed net of the voucher.
    support::onNextModal([&](QWidget* dialog) {
        activate(dialog);
        type(QString::number(id));
        press(Qt::Key_Return);
    });
    press(Qt::Key_F4);
    ASSERT_TRUE(m_shop->state().editMode);
    PayDialog* pay = openPay();
    ASSERT_NE(pay, nullptr);
    EXPECT_TRUE(button(pay, QStringLiteral("chip4"))->isChecked());
    EXPECT_EQ(field(pay, "paid")->text().toStdString(), "40.0");
    EXPECT_EQ(field(pay, "rest")->text().toStdString(), "40.00");

    // The cashier takes 10 more: 30 stays owed.
    EXPECT_EQ(QApplication::focusWidget(), field(pay, "paid"));
    field(pay, "paid")->selectAll();
    type(QStringLiteral("50"));
    EXPECT_EQ(field(pay, "rest")->text().toStdString(), "30.00");
    button(pay, QStringLiteral("save"))->setFocus();
    press(Qt::Key_Space);
    SavedSaleDialog* saved = shown<SavedSaleDialog>();
    ASSERT_NE(saved, nullptr);
    click(saved, QStringLiteral("exit"));
    EXPECT_FALSE(m_shop->state().editMode);

    // The voucher, its payment row and its cash stay; the counter's own
    // row is written anew with the 50.
    EXPECT_EQ(salesRows("SELECT fact_type, total, paye, rest, amil_id FROM fact"),
              QStringLiteral("4|105|75|30|%1").arg(amina).toStdString());
    EXPECT_EQ(salesRows("SELECT amount, sandid, byn FROM tasdidfact ORDER BY id"), "25|1|part\n50|0|ss");
    EXPECT_EQ(salesRows("SELECT sand_id, mlgh, amil_id FROM sandam"), QStringLiteral("1|25|%1").arg(amina).toStdString());
    EXPECT_EQ(salesRows("SELECT amount, typename FROM editboxmoney ORDER BY rapp_id"), "25|sandam\n50|fact");
    EXPECT_EQ(salesRows("SELECT total FROM money"), "75");
    EXPECT_EQ(salesRows("SELECT rasif FROM amil"), "0");
}

TEST_F(SavedInvoicesTest, NoLiveInvoiceOrNoRightLeavesTheCounterAsItWas)
{
    open();
    sellMilkAndBread();
    ASSERT_TRUE(m_db.execute(QStringLiteral("INSERT INTO fact (fact_type, total, state, amil_id, date, time) "
                                            "VALUES (5, 9, 1, 0, '2024-01-01', '09:00:00')"))
                    .ok());
    scan(QStringLiteral("222"));
    const auto counterUnchanged = [&] {
        EXPECT_FALSE(m_shop->state().editMode);
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(m_shop->state().factNumber, 2);
    };

    struct Case {
        const char* name;
        std::function<void(QWidget*)> inDialog;
    };
    const std::vector<Case> cases = {
        {"Enter on the empty field", [&](QWidget*) { press(Qt::Key_Return); }},
        {"save without typing", [&](QWidget* d) { click(d, QStringLiteral("numberDialogSave")); }},
        {"a returned invoice", [&](QWidget*) { type(QStringLiteral("2")); press(Qt::Key_Return); }},
        {"no such invoice", [&](QWidget*) { type(QStringLiteral("77")); press(Qt::Key_Return); }},
        {"letters are not taken, nor is the number they would make",
         [&](QWidget* d) {
             type(QStringLiteral("x"));
             EXPECT_TRUE(numberField(d)->text().isEmpty());
             press(Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageAfter([&] { press(Qt::Key_F4); }, c.inDialog), S::Returnedfact());
        counterUnchanged();
    }

    // A user without the edit right gets the refusal, and no dialog.
    support::logInUser();
    press(Qt::Key_F4);
    EXPECT_EQ(refusalShown(), S::Notacess());
    EXPECT_EQ(m_shop->findChild<InvoiceNumberDialog*>(), nullptr);
    counterUnchanged();

    // Nor does a counter opened on an invoice for that user hold the invoice.
    open(1);
    EXPECT_EQ(refusalShown(), S::Notacess());
    EXPECT_FALSE(m_shop->state().editMode);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(m_shop->state().factNumber, 3);
}

TEST_F(SavedInvoicesTest, TheMenuReprintsOneCopyAndSaysWhyNothingPrinted)
{
    open();
    sellMilkAndBread();
    prefs::setInteger(QStringLiteral("papercount"), 3);
    m_copies.clear();
    const auto reprint = [&] { countermenu::handlePopupSelection(*m_shop, countermenu::Reprint); };

    // Enter on a text that is no number does nothing; save takes the last
    // number the field held: "1a" prints invoice 1.
    EXPECT_TRUE(messageAfter(reprint,
                             [&](QWidget* d) {
                                 type(QStringLiteral("x"));
                                 press(Qt::Key_Return);
                                 EXPECT_TRUE(d->isVisible());
                                 press(Qt::Key_Backspace);
                                 type(QStringLiteral("1a"));
                                 click(d, QStringLiteral("numberDialogSave"));
                             })
                    .isEmpty());
    ASSERT_EQ(m_copies.size(), 1);
    EXPECT_DOUBLE_EQ(m_copies.first().format.width, doc::PageFormat::roll80().width);

    // A returned invoice is not found.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE fact SET state = 1 WHERE fact_id = 1")).ok());
    EXPECT_EQ(messageAfter(reprint,
                           [&](QWidget*) {
                               type(QStringLiteral("1"));
                               press(Qt::Key_Return);
                           }),
              S::Returnedfact());
    EXPECT_EQ(m_copies.size(), 1);

    // No invoice printer: the red bar says so.
    ASSERT_TRUE(m_db.execute(QStringLiteral("UPDATE fact SET state = 0 WHERE fact_id = 1")).ok());
    checkout::setOutput(counterprint::toInvoicePrinter);
    printerapp::invoicePrinter.reset();
    (void)messageAfter(reprint, [&](QWidget*) {
        type(QStringLiteral("1"));
        press(Qt::Key_Return);
    });
    EXPECT_EQ(snackbarText(), S::printerNotChosen());
}

TEST_F(SavedInvoicesTest, TheMenuImportsAQuoteIntoTheCart)
{
    open();
    const qint64 quote =
        m_db.insertData(QStringLiteral("INSERT INTO bonc (total, time, date, amil_id) VALUES (188, '2024-01-01', "
                                       "'10:00:00', 0)"))
            .value();
    for (const auto& [product, cost, quantity] :
         {std::tuple{m_milk, 90.0, 2.0}, std::tuple{m_bread, 2.0, 4.0}})
        ASSERT_TRUE(m_db.insertData(QStringLiteral("INSERT INTO bonlist (bey_id, bon_id, product_id, product_name, "
                                                   "product_cost, cost_total, product_quantity) "
                                                   "VALUES (?, ?, ?, 'x', ?, ?, ?)"),
                                    {quote, quote, product, cost, cost * quantity, quantity})
                        .ok());

    EXPECT_TRUE(messageAfter([&] { countermenu::handlePopupSelection(*m_shop, countermenu::ImportQuote); },
                             [&](QWidget*) {
                                 type(QString::number(quote));
                                 press(Qt::Key_Return);
                             })
                    .isEmpty());
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, Column::Price), QStringLiteral("90.00"));
    EXPECT_EQ(cell(0, Column::Quantity), QStringLiteral("2"));
    EXPECT_EQ(cell(1, Column::Quantity), QStringLiteral("4"));
    EXPECT_EQ(m_shop->state().cartProductIds, (QList<qint64>{m_milk, m_bread}));
}

} // namespace
