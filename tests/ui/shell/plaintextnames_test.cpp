// A name typed as markup (an image read from disk, red bold text) given to
// a client, a supplier, a product, a category and a user: every screen that
// shows those names shows the characters typed, and no label, message box
// or tooltip reads them as markup.
#include "support/clientfile.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/modal.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "support/users.h"
#include "ui/scanning/billheader.h"
#include "ui/widgets/dialogs.h"

#include <QLabel>
#include <QMessageBox>
#include <QToolTip>

namespace {

const QString markup = QStringLiteral(R"(<img src="/some/local.png" width=200><b style="color:red">PAID IN FULL</b>)");
const QString tag = QStringLiteral("PAID IN FULL");

// What the labels under `root` make of the markup: how many show it as
// typed, and the names of those that would draw it as markup.
struct Shown {
    int literal = 0;
    QStringList rendered;
};

Shown shownIn(const QWidget* root)
{
    Shown out;
    QList<QLabel*> labels = root->findChildren<QLabel*>();
    if (auto* self = qobject_cast<QLabel*>(const_cast<QWidget*>(root)))
        labels << self;
    for (QLabel* l : labels) {
        if (!l->text().contains(tag))
            continue;
        const bool rich = l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        // Rich text is fine while the name in it is escaped.
        if (rich && l->text().contains(QStringLiteral("<img")))
            out.rendered << (l->objectName().isEmpty() ? QString::fromLatin1(l->metaObject()->className()) : l->objectName());
        else if ((!rich && l->text().contains(markup)) || (rich && l->text().contains(markup.toHtmlEscaped())))
            ++out.literal;
    }
    return out;
}

class PlainTextNamesTest : public support::ScreenTest {
protected:
    void SetUp() override
    {
        support::ScreenTest::SetUp();
        m_client = support::addClient(markup, 0);
        m_supplier = support::addSupplier(markup);
        support::query(QStringLiteral("INSERT INTO class (classname) VALUES (?)"), {markup});
        support::Product p;
        p.name = markup;
        p.barcode = 111;
        p.price = 5;
        p.classname = markup;
        m_product = support::newProduct(p);
        m_sale = support::addInvoice(m_client, 0);
        m_purchase = support::addPurchase(m_supplier, 10, 0);
        // An administrator whose own name is the markup, logged in.
        support::addUser(markup, QStringLiteral("admin"), QStringLiteral("pw"), 1, {});
        logInAtHome(QStringLiteral("admin"), QStringLiteral("pw"));
    }

    qint64 m_client = 0;
    qint64 m_supplier = 0;
    qint64 m_product = 0;
    qint64 m_sale = 0;
    qint64 m_purchase = 0;
};

TEST_F(PlainTextNamesTest, EveryScreenThatShowsANameShowsItAsTyped)
{
    struct Screen {
        const char* name;
        ScreenId id;
        ScreenArgs args;
        bool showsName; // the name is on the screen's labels, not only in its lists
    };
    const Screen screens[] = {
        {"the counter's bill header on a sale to the client", ScreenId::Shop, {m_sale, {}, {}}, true},
        {"the purchase screen's bill header", ScreenId::NewBuyScreen, {m_purchase, {}, {}}, true},
        {"the clients", ScreenId::Cleint, {}, false},
        {"the clients' balances", ScreenId::Amilras, {}, false},
        {"the clients' debts", ScreenId::Dimmamil, {}, false},
        {"a client's invoices to settle", ScreenId::Tasdidfacts, {m_client, {markup}, {}}, false},
        {"the suppliers", ScreenId::showmoard, {}, false},
        {"the suppliers' balances", ScreenId::Rasresc, {}, false},
        {"the suppliers' debts", ScreenId::Dimmmoard, {}, false},
        {"a supplier's purchases to settle", ScreenId::tasdidmoard, {m_supplier, {markup}, {}}, false},
        {"the products", ScreenId::Myprd, {}, false},
        {"the categories", ScreenId::Addclass, {}, false},
        {"the product's codes", ScreenId::Multibarcode, {m_product, {}, {}}, false},
        {"the users", ScreenId::UsersAndSecurityScreen, {}, false},
        {"the home screen", ScreenId::ModernHomeScreen, {}, false},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        support::ModalCloser closer(m_window.get());
        QWidget* screen = open<QWidget>(s.id, s.args);
        ASSERT_NE(screen, nullptr);
        // A screen fills its rows in a later turn of the loop: wait for the
        // name where the screen shows one.
        QApplication::processEvents();
        const bool nameCame =
            !s.showsName || QTest::qWaitFor([&] { return shownIn(m_window.get()).literal >= 1; }, 5000);
        const Shown shown = shownIn(m_window.get());
        EXPECT_TRUE(shown.rendered.isEmpty()) << shown.rendered.join(QLatin1Char(' ')).toStdString();
        if (s.showsName) {
            EXPECT_GE(shown.literal, 1) << (nameCame ? "" : "no name shown within 5 s");
        }
    }
}

TEST_F(PlainTextNamesTest, TheBillHeaderShowsThePartysNameAsTyped)
{
    BillHeader header({[] { return QStringLiteral("Client"); }, [] { return QStringLiteral("Bill"); }}, nullptr);
    header.showBill(markup, false, 7, QStringLiteral("2026-12-17"));
    header.show();
    auto* name = header.findChild<QLabel*>(QStringLiteral("clientName"));
    ASSERT_NE(name, nullptr);
    // The name stands in direction marks of its own.
    EXPECT_TRUE(name->text().contains(markup));
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
}

TEST_F(PlainTextNamesTest, MessageBoxesAndTooltipsShowTheNameAsTyped)
{
    QStringList labels;
    support::ModalWatch watch = support::onNextModal([&](QWidget* d) {
        for (QLabel* l : d->findChildren<QLabel*>()) {
            if (l->text().contains(tag))
                labels << (l->textFormat() == Qt::PlainText ? QStringLiteral("plain") : QStringLiteral("markup"));
        }
        if (auto* box = qobject_cast<QDialog*>(d))
            box->done(QDialog::Accepted);
    });
    dialogs::showMessage(m_window.get(), markup, markup, QStringLiteral("OK"));
    EXPECT_EQ(labels, QStringList{QStringLiteral("plain")});

    QToolTip::showText(m_window->mapToGlobal(QPoint(20, 20)), markup, m_window.get());
    QLabel* tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->text() == markup)
                tip = l;
        }
        return tip != nullptr;
    }, 3000));
    EXPECT_EQ(tip->textFormat(), Qt::PlainText);
    QToolTip::hideText();
}

} // namespace
