#pragma once

// The counter opened on a real data file with two products, the copies of
// its prints caught, and drivers for the checkout's dialogs.
#include "base/pos.h"
#include "base/prefs.h"
#include "data/sqldb.h"
#include "documents/engine/document.h"
#include "platform/barcode/barcodescannerservice.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/shopscreen.h"
#include "ui/counter/pay/checkout.h"
#include "ui/counter/pay/paydialog.h"
#include "ui/counter/pay/savedsaledialog.h"
#include "ui/counter/shop.h"
#include "ui/shell/switchprovider.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace paytest {

class CheckoutTest : public ShopScreenFixture {
protected:
    void SetUp() override
    {
        ShopScreenFixture::SetUp();
        // Sales money goes into the cash box.
        ASSERT_TRUE(SwitchProvider::instance().toggleSwitch(true).ok());
        prefs::setInteger(QStringLiteral("papertype"), 2);
        m_milk = support::newProduct({.name = QStringLiteral("Milk"), .barcode = 111, .price = 100.0, .stock = 10});
        support::Product bread;
        bread.name = QStringLiteral("Bread");
        bread.barcode = 222;
        bread.price = 2.5;
        bread.stock = 50;
        m_bread = support::newProduct(bread);
        m_previousOutput = checkout::setOutput([this](const doc::Document& d) {
            m_copies.append(d);
            return Status();
        });
    }

    void TearDown() override
    {
        checkout::setOutput(m_previousOutput);
        EXPECT_TRUE(SwitchProvider::instance().toggleSwitch(false).ok());
        ShopScreenFixture::TearDown();
    }

    // Milk twice and bread once: 202.5.
    void fillCart()
    {
        scan(QStringLiteral("111"));
        scan(QStringLiteral("222"));
        scan(QStringLiteral("111"));
    }

    // Milk and bread scanned and paid in cash at the counter: invoice 1 of
    // 102.5 in a new file.
    void sellMilkAndBread()
    {
        scan(QStringLiteral("111"));
        scan(QStringLiteral("222"));
        PayDialog* pay = openPay();
        ASSERT_NE(pay, nullptr);
        type(QStringLiteral("102.5"));
        click(pay, QStringLiteral("save"));
        SavedSaleDialog* saved = shown<SavedSaleDialog>();
        ASSERT_NE(saved, nullptr);
        click(saved, QStringLiteral("exit"));
    }

    // The dialog of a type shown over the counter, if any.
    template <typename T>
    T* shown() const
    {
        for (T* d : m_shop->findChildren<T*>()) {
            if (d->isVisible())
                return d;
        }
        return nullptr;
    }

    // F7 on the counter.
    PayDialog* openPay()
    {
        press(Qt::Key_F7);
        PayDialog* dialog = shown<PayDialog>();
        if (dialog)
            activate(dialog);
        return dialog;
    }

    // Makes the dialog the active window, as the window manager does with a
    // dialog just shown; offscreen, the window a closed dialog gives the
    // activation back to may take it after the next one has opened.
    static void activate(QWidget* dialog)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [dialog] {
                if (QApplication::activeWindow() == dialog)
                    return true;
                dialog->activateWindow();
                return false;
            },
            5000));
        EXPECT_EQ(QApplication::activeWindow(), dialog);
    }

    static QLineEdit* field(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    static QPushButton* button(QWidget* dialog, const QString& name)
    {
        return dialog->findChild<QPushButton*>(name);
    }

    // Types into a field as the cashier does: the field takes the focus,
    // which pauses the barcode reader, and what is typed replaces its text.
    void typeInto(QWidget* dialog, const char* name, const QString& text)
    {
        QLineEdit* f = field(dialog, name);
        ASSERT_NE(f, nullptr) << name;
        f->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(m_shop->barcodeService()->isListening()) << "a field with the focus pauses the reader";
        f->selectAll();
        QTest::keyClicks(f, text);
    }

    static void click(QWidget* dialog, const QString& name)
    {
        QPushButton* b = button(dialog, name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    static qint64 count(const char* table)
    {
        return support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table));
    }

    static double stockOf(qint64 id)
    {
        return support::scalarReal(QStringLiteral("SELECT product_quantity FROM products2 WHERE product_id = ?"), {id});
    }

    qint64 m_milk = 0;
    qint64 m_bread = 0;
    QList<doc::Document> m_copies;
    counterprint::Output m_previousOutput;
};

} // namespace paytest
