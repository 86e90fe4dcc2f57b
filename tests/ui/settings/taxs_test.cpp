// The taxes screen driven offscreen on a real data file: the field checks
// in their order, the rate field's filter, a saved rate in the list, and the
// confirmed delete that clears the rate from its products.
#include "ui/settings/taxs.h"

#include "pagefixture.h"

#include "base/texts/s.h"
#include "data/sqldb.h"
#include "support/builders.h"
#include "support/datafile.h"
#include "support/keys.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using support::typeText;

// Drives the taxes screen with simulated keys and clicks, then checks both what it shows and what
// the tables hold. Each test gets a new data file and a shown screen from SetUp, fills the form
// through addThroughTheScreen or typeText, and reads the outcome back with shownErrors,
// listedCards or SQL. The field pointers belong to the screen and are good only until TearDown
// destroys it. The last test uses the PageTest fixture instead, because leaving a screen needs
// pages stacked under it.
class TaxsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data file comes first: the screen has read the taxes table by the time it is shown,
        // which ListFailureShowsInPlaceOfTheList relies on.
        support::freshDataFile(m_dir);
        m_screen = std::make_unique<Taxs>();
        m_screen->resize(1200, 800);
        m_screen->show();
        // shownErrors asks isVisible, which is false for any child of a window not shown. A
        // failure here is fatal, so gtest skips the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
        m_name = child<QLineEdit>("taxName");
        m_short = child<QLineEdit>("taxShort");
        m_rate = child<QLineEdit>("taxRate");
        m_save = child<QPushButton>("taxSave");
    }
    void TearDown() override
    {
        // The screen is destroyed while its database connections are still open, and only then are
        // they closed.
        m_screen.reset();
        SqlDb::closeAll();
    }

    template <typename W>
    W* child(const char* name) const
    {
        // Searches the whole tree under the screen by object name. A missing widget fails the test
        // without stopping it, and the caller gets null.
        W* w = m_screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Which error texts show, as name|short|rate.
    QString shownErrors() const
    {
        QStringList shown;
        for (const char* name : {"taxNameError", "taxShortError", "taxRateError"}) {
            const QLabel* label = child<QLabel>(name);
            // A hidden label counts as empty whatever text it still holds. The result therefore
            // has two bars even with no error: "||" means none, and a text before both bars is the
            // name's.
            shown << (label->isVisible() ? label->text() : QString());
        }
        return shown.join(QLatin1Char('|'));
    }

    QStringList listedCards() const
    {
        QStringList cards;
        for (const QWidget* card : m_screen->findChildren<QWidget*>(QStringLiteral("taxCard"))) {
            // A card reads as name, blank, rate, such as "TVA 7.5%"; the percent sign is part of
            // the rate label's text.
            cards << card->findChild<QLabel*>(QStringLiteral("taxCardName"))->text() + QLatin1Char(' ')
                    + card->findChild<QLabel*>(QStringLiteral("taxCardRate"))->text();
        }
        return cards;
    }

    // Typing adds to what a field already holds, so this needs empty fields. A successful save
    // leaves them so; a refused one does not.
    void addThroughTheScreen(const QString& name, const QString& shortName, const QString& rate)
    {
        typeText(m_name, name);
        typeText(m_short, shortName);
        typeText(m_rate, rate);
        QTest::mouseClick(m_save, Qt::LeftButton);
    }

    QPushButton* dialogButton(QDialog* dialog, const QString& text) const
    {
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == text)
                return b;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    // Declared first, so destroyed last: the directory is removed after the screen and the
    // connections are gone.
    QTemporaryDir m_dir;
    std::unique_ptr<Taxs> m_screen;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_short = nullptr;
    QLineEdit* m_rate = nullptr;
    QPushButton* m_save = nullptr;
};

TEST_F(TaxsScreenTest, ChecksComeOneAtATimeAndASavedRateIsListed)
{
    const QString fill = S::fillfield();
    QTest::mouseClick(m_save, Qt::LeftButton);
    // All three fields are empty, yet only the name is reported: the checks stop at the first that
    // fails.
    EXPECT_EQ(shownErrors(), fill + QStringLiteral("||"));

    typeText(m_name, QStringLiteral("TVA"));
    EXPECT_EQ(shownErrors(), QStringLiteral("||")); // typing clears the name's error
    QTest::mouseClick(m_save, Qt::LeftButton);
    EXPECT_EQ(shownErrors(), QStringLiteral("|") + fill + QStringLiteral("|"));

    typeText(m_short, QStringLiteral("T"));
    QTest::mouseClick(m_save, Qt::LeftButton);
    EXPECT_EQ(shownErrors(), QStringLiteral("||") + fill);
    // Three saves were refused so far, and none of them left a row.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM taxes")), 0);

    // The rate field takes a number only: a letter is dropped, and a second
    // point typed inside 1.25 after the 2 leaves 1.2.
    typeText(m_rate, QStringLiteral("1a.25"));
    EXPECT_EQ(m_rate->text(), QStringLiteral("1.25"));
    EXPECT_EQ(shownErrors(), QStringLiteral("||"));
    // Position 3 lies between the 2 and the 5, so the key would make "1.2.5". The field keeps what
    // stands before the second point, and the 5 goes with it.
    m_rate->setCursorPosition(3);
    QTest::keyClick(m_rate, Qt::Key_Period);
    EXPECT_EQ(m_rate->text(), QStringLiteral("1.2"));
    m_rate->clear();
    typeText(m_rate, QStringLiteral("7.5"));

    QTest::mouseClick(m_save, Qt::LeftButton);
    EXPECT_EQ(shownErrors(), QStringLiteral("||"));
    // A successful save empties the form, which the next addThroughTheScreen depends on.
    EXPECT_TRUE(m_name->text().isEmpty() && m_short->text().isEmpty() && m_rate->text().isEmpty());
    const Rows rows = support::query(QStringLiteral("SELECT taxname, taxshort, taxval FROM taxes"));
    // Fatal, because the lines below read the first row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text("taxname"), QStringLiteral("TVA"));
    EXPECT_EQ(rows.first().text("taxshort"), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(rows.first().real("taxval"), 7.5);

    addThroughTheScreen(QStringLiteral("طابع"), QStringLiteral("ط"), QStringLiteral("19"));
    // The list shows one decimal even for a whole rate: 19 typed becomes "19.0%".
    EXPECT_EQ(listedCards(), QStringList({QStringLiteral("TVA 7.5%"), QStringLiteral("طابع 19.0%")}));
}

TEST_F(TaxsScreenTest, ANameInUseIsRefusedUnderItsField)
{
    addThroughTheScreen(QStringLiteral("TVA"), QStringLiteral("T"), QStringLiteral("19"));
    addThroughTheScreen(QStringLiteral("TVA"), QStringLiteral("T2"), QStringLiteral("9"));
    EXPECT_EQ(shownErrors(), QStringLiteral("هذا الإسم موجود مسبقا||"));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM taxes")), 1);

    // The refused save left "TVA" in the field, so the blank makes it "TVA ". The short name and
    // rate are still there too, and the next click has a full form.
    typeText(m_name, QStringLiteral(" "));
    EXPECT_EQ(shownErrors(), QStringLiteral("||"));
    QTest::mouseClick(m_save, Qt::LeftButton); // "TVA " differs by its blank
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM taxes")), 2);
}

TEST_F(TaxsScreenTest, ConfirmedDeleteClearsTheRateFromItsProducts)
{
    addThroughTheScreen(QStringLiteral("TVA"), QStringLiteral("T"), QStringLiteral("19"));
    addThroughTheScreen(QStringLiteral("طابع"), QStringLiteral("ط"), QStringLiteral("1"));
    const qint64 vat = support::scalarInt(QStringLiteral("SELECT tax_id FROM taxes WHERE taxname = 'TVA'"));
    const qint64 stamp = support::scalarInt(QStringLiteral("SELECT tax_id FROM taxes WHERE taxname = 'طابع'"));
    // Three products on the first rate and one on the second, so the counts after the delete tell
    // the two apart.
    for (qint64 tax : {vat, vat, vat, stamp})
        ASSERT_NE(support::newProduct({.name = QStringLiteral("p"), .barcode = 1, .price = 1, .cost = 1, .tax = tax}), 0);

    // Works on the first card, TVA, which was added first. The guarded pointer turns null once the
    // dialog is destroyed. As the lambda returns a value it cannot use ASSERT, so its callers do.
    const auto pressDelete = [this] {
        QWidget* card = m_screen->findChildren<QWidget*>(QStringLiteral("taxCard")).first();
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("taxCardDelete")), Qt::LeftButton);
        QPointer<QDialog> dialog = m_screen->findChild<QDialog*>(QStringLiteral("taxDeleteConfirmation"));
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    };

    QPointer<QDialog> dialog = pressDelete();
    ASSERT_TRUE(dialog);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()); // only its buttons close it
    QTest::mouseClick(dialogButton(dialog, QStringLiteral("لا")), Qt::LeftButton);
    // Runs the deletion the closed dialog has queued. Without it the dialog could still exist
    // here, and the next pressDelete could find the old one by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM taxes")), 2);

    dialog = pressDelete();
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialogButton(dialog, QStringLiteral("نعم")), Qt::LeftButton);
    EXPECT_EQ(listedCards(), QStringList({QStringLiteral("طابع 1.0%")}));
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 WHERE TAX = ?"), {vat}), 0);
    // The three products remain and now hold 0 as their tax; the product on the other rate keeps
    // its own.
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 WHERE TAX = 0")), 3);
    EXPECT_EQ(support::scalarInt(QStringLiteral("SELECT COUNT(*) FROM products2 WHERE TAX = ?"), {stamp}), 1);
}

TEST_F(TaxsScreenTest, ListFailureShowsInPlaceOfTheList)
{
    SqlDb db;
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE taxes")).ok());
    // A second screen, built after the drop, since the fixture's own was shown while the table
    // still existed.
    Taxs broken;
    broken.show();
    const QLabel* error = broken.findChild<QLabel*>(QStringLiteral("taxListError"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("Error fetching data."));
}

// Pushed over another page, the screen leaves by its bar's back arrow and
// by the back keys that no field of it takes: Escape, Alt+Left, and
// Backspace outside a field (in the name field it deletes a letter).
TEST_F(PageTest, TheTaxesScreenLeavesByItsBackArrowAndTheBackKeys)
{
    enum class Way { Arrow, Escape, AltLeft, Backspace };
    for (Way way : {Way::Arrow, Way::Escape, Way::AltLeft, Way::Backspace}) {
        // Each round must end at the depth it began with, so the ways do not build on one another.
        const int below = nav().depth();
        auto* taxes = open<Taxs>(ScreenId::Taxs);
        ASSERT_NE(taxes, nullptr);
        ASSERT_EQ(nav().depth(), below + 1);
        auto* name = child<QLineEdit>(taxes, QStringLiteral("taxName"));
        switch (way) {
        case Way::Arrow:
            click(child<QWidget>(taxes, QStringLiteral("back")));
            break;
        case Way::Escape:
            // The focus is in a text field on purpose: the key has to get past it to the screen.
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Escape);
            break;
        case Way::AltLeft:
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Left, Qt::AltModifier);
            break;
        case Way::Backspace: {
            // First the field takes Backspace: "TV" becomes "T" and the screen stays. With the
            // focus on the save button the same key leaves.
            type(name, QStringLiteral("TV"));
            QTest::keyClick(name, Qt::Key_Backspace);
            EXPECT_EQ(name->text(), QStringLiteral("T"));
            EXPECT_EQ(nav().top(), taxes);
            auto* save = child<QPushButton>(taxes, QStringLiteral("taxSave"));
            save->setFocus();
            QTest::keyClick(save, Qt::Key_Backspace);
            break;
        }
        }
        // Lets queued events run, so that a leave which is posted and not done at once also
        // counts.
        QApplication::processEvents();
        EXPECT_EQ(nav().depth(), below) << int(way);
        EXPECT_EQ(qobject_cast<Taxs*>(nav().top()), nullptr) << int(way);
    }
}

} // namespace
