// The supplier screens in the program's window on a real data file, driven
// by keys offscreen: the hub's tiles and the list's edit and delete under
// every kind of login, the hub's documents, the add form, the list with its
// edit dialog and delete, and the road from the home screen's suppliers card
// through adding, finding, editing and deleting a supplier.
#include "base/pos.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/documentsfolder.h"
#include "support/openedfiles.h"
#include "support/pdftools.h"
#include "support/screentest.h"
#include "support/supplierrows.h"
#include "ui/home/featurecard.h"
#include "ui/parties/partylistmodel.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/pagebar.h"
#include "ui/suppliers/addresc.h"
#include "ui/suppliers/delivery.h"
#include "ui/suppliers/showmoard.h"
#include "ui/suppliers/suppliereditdialog.h"
#include "ui/widgets/hubtile.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Sends keys to the supplier screens and compares what they show with what the database then
// holds. outcomeOf turns whatever a tap led to into one word, so a whole permission case can be
// compared as a list, while documentOf returns the text of the PDF a tap opened. For the list,
// selectRow gives the table the focus and a current row before a key is sent, and listed reads the
// rows back. Suppliers are expected under numbers counted from 1 in the order of adding, so the
// calls that add them must keep their order.
class SupplierScreensTest : public support::ScreenTest {
protected:
    // What a tap on a tile did: "refused", the name of the document it
    // opened, the screen it pushed (then left again), or "nothing".
    QString outcomeOf(Delivery* hub, int tile)
    {
        // Taken before the key, so that a pushed screen shows as a stack grown by exactly one.
        const int depth = nav().depth();
        pressKey(hub->tile(tile), Qt::Key_Return);
        if (closeShown(QStringLiteral("notacces")))
            return QStringLiteral("refused");
        // take() hands over the opened files and leaves none behind, so a document is not counted
        // again for the next tile.
        if (const QStringList opened = m_opened.take(); !opened.isEmpty())
            return QFileInfo(opened.join(QLatin1Char(' '))).fileName();
        if (nav().depth() == depth + 1) {
            const QString screen = topScreen();
            // Leaves the pushed screen again, because the next tile can be tapped only with the
            // hub on top. Its name was read first, as it is gone from the top after this.
            nav().pop();
            QApplication::processEvents();
            return screen;
        }
        return QStringLiteral("nothing");
    }

    // The text of the one document a tap opened.
    QString documentOf(Delivery* hub, int tile)
    {
        pressKey(hub->tile(tile), Qt::Key_Return);
        const QStringList opened = m_opened.take();
        EXPECT_EQ(opened.size(), 1);
        // The failed EXPECT above does not stop the helper, so an empty list gets this far and
        // first() must not be called on it.
        return opened.isEmpty() ? QString() : support::pdfPlainText(opened.first());
    }

    // The list's rows as "number name phone".
    static QStringList listed(showmoard* list)
    {
        QStringList out;
        const PartyListModel* m = list->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            // Stops before the Delete column, so only the data cells are joined. The phone comes
            // last: a supplier without one leaves a trailing blank, as in "1 Quick ", and the
            // expected texts include it.
            for (int c = 0; c < PartyListModel::Delete; ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    // Selects a row of a list by keys: Ctrl+Home, then Down.
    static void selectRow(QTableView* view, int row)
    {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(view, Qt::Key_Down);
    }

    // Gives the message only while it can be seen; an empty text stands for a hidden label, even
    // if that label still holds an older message.
    QString nameError(Addresc* form)
    {
        auto* label = child<QLabel>(form, "nameError");
        return label && label->isVisible() ? label->text() : QString();
    }

    support::DocumentsFolder m_documents;
    support::OpenedFiles m_opened;
};

TEST_F(SupplierScreensTest, TilesAndListActionsFollowTheirPermissionTests)
{
    support::addSupplier(QStringLiteral("Alpha"));
    // Nobody leaves the file without a user, while NobodyWithUsers adds one who does not log in:
    // with the lock on, the first case is let through and the second refused. The three kinds
    // starting with User log in without being administrator and differ only in their flags.
    enum Who { Nobody, NobodyWithUsers, Admin, UserWithFlags, UserWithEditOnly, UserWithout };
    struct Case {
        const char* what;
        bool lock;
        Who who;
        // Tiles 1 to 6, then a tap on a row and a delete in the list.
        QStringList expected;
    };
    const QString refused = QStringLiteral("refused");
    // Eight outcomes, six for the tiles and two for edit and delete in the list. A list key that
    // brings up none of the known dialogs adds nothing, so the result comes out short and the
    // comparison fails.
    const QStringList all{"Addresc", "Rasresc",      "Dimmmoard",
                          "1.pdf",   "2.pdf",        "showmoard",
                          "supplierEdit", "supplierDeleteConfirmation"};
    // Tile 6 opens the list even without the flags; the actions inside the list are what gets
    // refused.
    const QStringList lockedOut{refused, refused, refused, refused, refused, "showmoard", refused, refused};
    // The flag salison23 alone allows both the edit and the delete, but none of the first five
    // tiles.
    const QStringList editOnly{refused, refused, refused, refused, refused, "showmoard", "supplierEdit",
                               "supplierDeleteConfirmation"};
    const Case cases[] = {
        {"lock off, nobody logged in", false, Nobody, all},
        {"lock on, a file without users", true, Nobody, all},
        {"lock on, nobody logged in on a file with users", true, NobodyWithUsers, lockedOut},
        {"lock on, administrator", true, Admin, all},
        {"lock on, user with the flags", true, UserWithFlags, all},
        {"lock on, user with the edit flag alone", true, UserWithEditOnly, editOnly},
        {"lock off, user without the flags", false, UserWithout, all},
        {"lock on, user without the flags", true, UserWithout, lockedOut},
    };
    SqlDb db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The login, users and rights of the case before would otherwise decide this one. A case
        // with Nobody, for instance, needs a file that really holds no user.
        support::resetLoginState();
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM salhyat")).ok());
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM artists")).ok());
        support::setShopLock(c.lock);
        if (c.who != Nobody) {
            const qint64 id = support::addUser(QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("pw"),
                                               c.who == Admin ? 1 : 0);
            if (c.who != NobodyWithUsers) {
                // The login goes straight into the program's globals, without the login screen.
                // For NobodyWithUsers this is skipped, so the user exists in the file but nobody
                // counts as logged in.
                pos::iduser = id;
                pos::typeuser = c.who == Admin ? 1 : 0;
            }
            if (c.who == UserWithFlags) {
                for (bool* flag : {&pos::salison22, &pos::salison23, &pos::salison24, &pos::salison25,
                                   &pos::salison40})
                    support::setRight(*flag, true);
            }
            if (c.who == UserWithEditOnly)
                support::setRight(pos::salison23, true);
        }

        Delivery* hub = open<Delivery>(ScreenId::Delivery);
        ASSERT_NE(hub, nullptr);
        QStringList seen;
        for (int tile = 1; tile <= 6; ++tile)
            seen << outcomeOf(hub, tile);

        auto* list = open<showmoard>(ScreenId::showmoard);
        ASSERT_NE(list, nullptr);
        selectRow(list->view(), 0);
        pressKey(list->view(), Qt::Key_Return);
        if (closeShown(QStringLiteral("notacces")))
            seen << refused;
        else if (closeShown(QStringLiteral("supplierEdit")))
            seen << QStringLiteral("supplierEdit");
        // Selected again because the dialog of the edit key stood in front in the meantime and the
        // table needs the focus back.
        selectRow(list->view(), 0);
        pressKey(list->view(), Qt::Key_Delete);
        if (closeShown(QStringLiteral("notacces")))
            seen << refused;
        else if (closeShown(QStringLiteral("supplierDeleteConfirmation")))
            seen << QStringLiteral("supplierDeleteConfirmation");
        EXPECT_EQ(seen, c.expected);
    }
    // Closing the confirmation is not agreeing to it, so Alpha must still be there after all the
    // cases.
    EXPECT_EQ(stored("SELECT resc_name FROM resc"), QStringLiteral("Alpha"));
}

TEST_F(SupplierScreensTest, HubDocumentsReadTheirRowsAtTheTap)
{
    // Alpha's balance of 15 and the 30 open on credit make the 45.0 expected below. The second
    // invoice has 45 open as well but is not on credit; if it were counted, the sum would be 90.
    const qint64 alpha = support::addSupplier(QStringLiteral("Alpha"), 15);
    support::addPurchase(alpha, 100, 30);
    support::addPurchase(alpha, 100, 45, 5); // not on credit
    support::addSupplier(QStringLiteral("Bravo"), -40, QStringLiteral("0661"));
    // Charlie stands on both sides, with 100 open on an invoice and a balance of -10. The two are
    // not set off against each other, so the name belongs in both documents.
    const qint64 charlie = support::addSupplier(QStringLiteral("Charlie"), -10);
    support::addPurchase(charlie, 150, 100);
    support::addSupplier(QStringLiteral("Delta"));

    Delivery* hub = open<Delivery>(ScreenId::Delivery);
    ASSERT_NE(hub, nullptr);
    const QString owed = documentOf(hub, 4);
    // 145.0 is the total of the document, 45 for Alpha and 100 for Charlie.
    for (const char* text : {"Alpha", "30.0", "15.0", "45.0", "Charlie", "100.0", "145.0"})
        EXPECT_TRUE(owed.contains(QString::fromLatin1(text))) << text << " not in:\n" << owed.toStdString();
    EXPECT_FALSE(owed.contains(QStringLiteral("Bravo")));
    EXPECT_FALSE(owed.contains(QStringLiteral("Delta")));
    const QString owing = documentOf(hub, 5);
    // 50.0 is the total here, 40 for Bravo and 10 for Charlie.
    for (const char* text : {"Bravo", "0661", "40.0", "Charlie", "10.0", "50.0"})
        EXPECT_TRUE(owing.contains(QString::fromLatin1(text))) << text << " not in:\n" << owing.toStdString();
    EXPECT_FALSE(owing.contains(QStringLiteral("Alpha")));
    EXPECT_TRUE(owing.contains(hub->stamp().date));

    // Balances changed on another workstation after the hub opened: both
    // documents show them at the next tap.
    SqlDb db;
    // Written directly to the table, so the open hub gets no notice of it. Delta's 25 and
    // Charlie's 10 then make the 35.0 expected, and Bravo at zero drops out. Once Delta's balance
    // turns positive, it moves to the document of tile 4.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE resc SET rasrec = -25 WHERE resc_name = 'Delta'")).ok());
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE resc SET rasrec = 0 WHERE resc_name = 'Bravo'")).ok());
    const QString owingNow = documentOf(hub, 5);
    EXPECT_TRUE(owingNow.contains(QStringLiteral("Delta")));
    EXPECT_FALSE(owingNow.contains(QStringLiteral("Bravo")));
    EXPECT_TRUE(owingNow.contains(QStringLiteral("35.0")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE resc SET rasrec = 5 WHERE resc_name = 'Delta'")).ok());
    EXPECT_TRUE(documentOf(hub, 4).contains(QStringLiteral("Delta")));
}

TEST_F(SupplierScreensTest, AddFormGreysItsButtonForABadNameAndStaysOpenEmptied)
{
    support::addSupplier(QStringLiteral("مؤسسة النور"));
    auto* form = open<Addresc>(ScreenId::Addresc);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form->field(Addresc::Name));
    QPushButton* save = form->saveButton();

    // Untouched: the button is on, a press writes nothing.
    EXPECT_TRUE(save->isEnabled());
    press(save);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM resc"), QStringLiteral("1"));

    support::typeText(form->field(Addresc::Name), QStringLiteral("م"));
    EXPECT_EQ(nameError(form), QStringLiteral("الاسم قصير للغاية مثال : xxx xx "));
    EXPECT_FALSE(save->isEnabled());
    // typeText adds to what the field holds, where typeInto replaces it. Together with the first
    // letter this makes the full name of the stored supplier, and the one letter added next makes
    // it a new name.
    support::typeText(form->field(Addresc::Name), QStringLiteral("ؤسسة النور"));
    EXPECT_EQ(nameError(form), QStringLiteral(" الاسم موجود بالفعل "));
    EXPECT_FALSE(save->isEnabled());
    support::typeText(form->field(Addresc::Name), QStringLiteral("س"));
    EXPECT_EQ(nameError(form), QString());
    ASSERT_TRUE(save->isEnabled());

    typeInto(form->field(Addresc::Phone), QStringLiteral("0550 12 34"));
    typeInto(form->field(Addresc::Nif), QStringLiteral("000123"));
    typeInto(form->field(Addresc::Rc), QStringLiteral("16/00-B19"));
    press(save);
    // Text typed in the Rc field is expected in resc_nmnis, while resc_nmrc stays empty; the tests
    // below find the Nis field in resc_nmrc. Keep that pairing in mind when touching a column
    // here. The numbers are stored as typed, with leading zeros, blanks and slashes.
    EXPECT_EQ(stored("SELECT resc_name, resc_address, resc_number, resc_nmmf, resc_nmai, resc_nmnis, resc_nmrc, "
                     "rasrec, resdmm FROM resc WHERE resc_num = 2"),
              QStringLiteral("مؤسسة النورس||0550 12 34|000123||16/00-B19||0|0"));
    // The save must empty every field without the message for a short name coming up, so the form
    // is again as it was when opened and takes the next supplier at once.
    for (int f = 0; f < Addresc::FieldCount; ++f)
        EXPECT_TRUE(form->field(Addresc::Field(f))->text().isEmpty()) << f;
    EXPECT_EQ(nameError(form), QString());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(snackbarText(), QStringLiteral("تم الحفظ بنجاح"));
    EXPECT_EQ(topScreen(), QStringLiteral("Addresc"));

    // The next one with only a name: empty texts in the other columns.
    support::typeText(form->field(Addresc::Name), QStringLiteral("Ets Nova"));
    press(save);
    // typeof tells an empty text from a NULL, for which SQLite would answer "null".
    EXPECT_EQ(stored("SELECT resc_name, resc_address, resc_number, resc_nmmf, typeof(resc_nmrc) FROM resc "
                     "WHERE resc_num = 3"),
              QStringLiteral("Ets Nova||||text"));
}

TEST_F(SupplierScreensTest, ListEditsEveryFieldAndDeletesOnlyWhatNothingNames)
{
    support::newSupplier({.name = QStringLiteral("Quick"), .balance = -12.5});
    support::addSupplier(QStringLiteral("Bravo"), 0, QStringLiteral("0661"));
    const qint64 cancelledOnly = support::addSupplier(QStringLiteral("Charlie"));
    // This invoice still names supplier 3 with 100 open; being cancelled, it must not stand in the
    // way of the delete at the end.
    support::addPurchase(cancelledOnly, 100, 100, 4, 2);
    auto* list = open<showmoard>(ScreenId::showmoard);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(listed(list), QStringList({"1 Quick ", "2 Bravo 0661", "3 Charlie "}));
    // The search also matches inside a word, so "rav" finds Bravo.
    support::typeText(child<QLineEdit>(list, "search"), QStringLiteral("rav"));
    EXPECT_EQ(listed(list), QStringList({"2 Bravo 0661"}));
    typeInto(child<QLineEdit>(list, "search"), QString());
    ASSERT_EQ(listed(list).size(), 3);

    // A supplier the purchase screen made: every missing value opens empty.
    selectRow(list->view(), 0);
    pressKey(list->view(), Qt::Key_Return);
    auto* edit = shown<SupplierEditDialog>(QStringLiteral("supplierEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(child<QLabel>(edit, "storedName")->text(), QStringLiteral("Quick"));
    for (int f = SupplierEditDialog::Address; f < SupplierEditDialog::FieldCount; ++f)
        EXPECT_TRUE(edit->field(SupplierEditDialog::Field(f))->text().isEmpty()) << f;
    // Another supplier's name is accepted; the balance stays.
    typeInto(edit->field(SupplierEditDialog::Name), QStringLiteral("Bravo"));
    typeInto(edit->field(SupplierEditDialog::Nis), QStringLiteral("0042"));
    press(child<QPushButton>(edit, "save"));
    QDialog* done = shown(QStringLiteral("supplierUpdated"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(child<QLabel>(done, "content")->text(), QStringLiteral("تم تعديل بيانات المورد بنجاح"));
    press(child<QPushButton>(done, "ok"));
    // The Nis is read back from resc_nmrc, next to last in this text. The fields left alone come
    // back empty, and the balance of -12.5 is untouched.
    EXPECT_EQ(stored("SELECT resc_name, resc_address, resc_number, resc_nmmf, resc_nmai, resc_nmnis, resc_nmrc, "
                     "rasrec FROM resc WHERE resc_num = 1"),
              QStringLiteral("Bravo||||||0042|-12.5"));
    EXPECT_EQ(listed(list).first(), QStringLiteral("1 Bravo "));

    // Cancel writes nothing.
    selectRow(list->view(), 1);
    pressKey(list->view(), Qt::Key_Return);
    edit = shown<SupplierEditDialog>(QStringLiteral("supplierEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->field(SupplierEditDialog::Phone)->text(), QStringLiteral("0661"));
    typeInto(edit->field(SupplierEditDialog::Phone), QStringLiteral("0770"));
    press(child<QPushButton>(edit, "cancel"));
    EXPECT_EQ(stored("SELECT resc_number FROM resc WHERE resc_num = 2"), QStringLiteral("0661"));

    // A voucher names the second: refused. The third has only a cancelled
    // invoice: "تراجع" keeps it, "متابعة" deletes it.
    support::addSupplierVoucher(2, 1, 10);
    selectRow(list->view(), 1);
    pressKey(list->view(), Qt::Key_Delete);
    QDialog* refusal = shown(QStringLiteral("supplierDeleteRefusal"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(child<QLabel>(refusal, "content")->text(), QStringLiteral("هذا المورد مرتبط بفواتير او سندات\n لايمكن حذفه"));
    press(child<QPushButton>(refusal, "go"));
    // The first owes the shop 12.5: refused, saying so.
    selectRow(list->view(), 0);
    pressKey(list->view(), Qt::Key_Delete);
    refusal = shown(QStringLiteral("supplierDeleteRefusal"));
    ASSERT_NE(refusal, nullptr);
    // Supplier 1 has neither an invoice nor a voucher here, so the balance alone is the reason,
    // and the text differs from the refusal above.
    EXPECT_EQ(child<QLabel>(refusal, "content")->text(), S::supplierHasBalance());
    press(child<QPushButton>(refusal, "go"));
    selectRow(list->view(), 2);
    pressKey(list->view(), Qt::Key_Delete);
    QDialog* ask = shown(QStringLiteral("supplierDeleteConfirmation"));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(child<QLabel>(ask, "content")->text(), QStringLiteral("سيتم حذف المورد"));
    press(child<QPushButton>(ask, "back"));
    EXPECT_EQ(listed(list).size(), 3);
    // "back" left the third row selected, so the key can be sent again without selectRow.
    pressKey(list->view(), Qt::Key_Delete);
    ask = shown(QStringLiteral("supplierDeleteConfirmation"));
    ASSERT_NE(ask, nullptr);
    press(child<QPushButton>(ask, "go"));
    EXPECT_EQ(listed(list), QStringList({"1 Bravo ", "2 Bravo 0661"}));
    // The delete removes the supplier only: the cancelled invoice stays in factb and still carries
    // the number 3.
    EXPECT_EQ(stored("SELECT moard_id FROM factb"), QStringLiteral("3"));
}

TEST_F(SupplierScreensTest, FromTheHomeCardAddFindEditAndDeleteASupplier)
{
    // Not an administrator, which would be 1 in place of 0, so the road depends on the three
    // rights given here.
    support::addUser(QStringLiteral("مشتري"), QStringLiteral("buyer"), QStringLiteral("pw"), 0,
                     {"ison21", "ison22", "ison23"});
    const qint64 old = support::addSupplier(QStringLiteral("مورد قديم"));
    // Nothing is open on this invoice and it is not on credit, yet its existence is enough to
    // refuse the delete at the end.
    support::addPurchase(old, 10, 0, 5);

    // The home screen, its login, the suppliers card.
    ModernHomeScreen* home = logInAtHome(QStringLiteral("buyer"), QStringLiteral("pw"));
    ASSERT_NE(home, nullptr);
    // A number other than 0 shows that the login really took hold, so the permission tests on the
    // road have a user to judge.
    ASSERT_NE(pos::iduser, 0);
    pressKey(home->card(5), Qt::Key_Return);
    // The cast gives null when any other kind of screen is on top, so the check proves that the
    // key led to the hub.
    auto* hub = qobject_cast<Delivery*>(nav().top());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->tile(1)->label(), S::Addnsup());

    // Add a supplier.
    pressKey(hub->tile(1), Qt::Key_Return);
    auto* add = qobject_cast<Addresc*>(nav().top());
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), add->field(Addresc::Name));
    support::typeText(add->field(Addresc::Name), QStringLiteral("شركة الأمل"));
    typeInto(add->field(Addresc::Address), QStringLiteral("وهران"));
    typeInto(add->field(Addresc::Nis), QStringLiteral("0987"));
    press(add->saveButton());
    // The Nis typed above is what comes back from resc_nmrc.
    EXPECT_EQ(stored("SELECT resc_num, resc_name, resc_address, resc_nmrc, rasrec FROM resc WHERE resc_num = 2"),
              QStringLiteral("2|شركة الأمل|وهران|0987|0"));
    press(add->findChild<PageBar*>()->backButton());
    ASSERT_EQ(nav().top(), hub);

    // Find it in the list, correct it.
    pressKey(hub->tile(6), Qt::Key_Return);
    auto* list = qobject_cast<showmoard*>(nav().top());
    ASSERT_NE(list, nullptr);
    support::typeText(child<QLineEdit>(list, "search"), QStringLiteral("الأمل"));
    EXPECT_EQ(listed(list), QStringList({"2 شركة الأمل "}));
    // The search leaves one row, so row 0 is supplier 2 here and not the old supplier.
    selectRow(list->view(), 0);
    pressKey(list->view(), Qt::Key_Return);
    auto* edit = shown<SupplierEditDialog>(QStringLiteral("supplierEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->field(SupplierEditDialog::Nis)->text(), QStringLiteral("0987"));
    typeInto(edit->field(SupplierEditDialog::Phone), QStringLiteral("0770 11"));
    press(child<QPushButton>(edit, "save"));
    press(child<QPushButton>(shown(QStringLiteral("supplierUpdated")), "ok"));
    // The row shows the new phone while the search is still in force, so the edit refreshed the
    // list without dropping the filter.
    EXPECT_EQ(listed(list), QStringList({"2 شركة الأمل 0770 11"}));

    // Delete it: nothing names it.
    selectRow(list->view(), 0);
    pressKey(list->view(), Qt::Key_Delete);
    QDialog* ask = shown(QStringLiteral("supplierDeleteConfirmation"));
    ASSERT_NE(ask, nullptr);
    press(child<QPushButton>(ask, "go"));
    // The search still hides the old supplier, so an empty list only tells that the new one is
    // gone; the table check adds that number 1 is left.
    EXPECT_TRUE(listed(list).isEmpty());
    EXPECT_EQ(stored("SELECT resc_num FROM resc"), QStringLiteral("1"));

    // The old one has a live invoice: refused.
    typeInto(child<QLineEdit>(list, "search"), QString());
    // With the search cleared, row 0 is the old supplier, the only one remaining.
    selectRow(list->view(), 0);
    pressKey(list->view(), Qt::Key_Delete);
    EXPECT_NE(shown(QStringLiteral("supplierDeleteRefusal")), nullptr);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM resc"), QStringLiteral("1"));
}

// The list's Arabic search hint in a French window starts beside the search
// icon and reads whole: drawn against the far edge it ran past the frame.
TEST_F(SupplierScreensTest, TheListsArabicHintStartsBesideTheIconInAFrenchWindow)
{
    languageswitch::apply(texts::Locale{QStringLiteral("fr"), {}});
    // The language is shared by the whole program, so later tests would run in French if it
    // stayed. A destructor puts it back on every way out, including the early return of a failed
    // ASSERT.
    struct BackToArabic {
        ~BackToArabic() { languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}}); }
    } back;
    auto* list = open<showmoard>(ScreenId::showmoard);
    ASSERT_NE(list, nullptr);
    auto* search = list->findChild<QLineEdit*>(QStringLiteral("search"));
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->text().isEmpty());
    // Without the focus the field draws no caret, whose dark line would be counted as ink.
    search->clearFocus();
    QApplication::processEvents();
    const QImage picture = search->grab().toImage();
    // The hint's ink: the columns holding a pixel darker than the field.
    int first = -1;
    int last = -1;
    // Skips the first 40 columns and a margin of 4 pixels at the other edges, so that what is
    // drawn at the left end and the frame are not taken for the hint.
    for (int x = 40; x < picture.width() - 4; ++x) {
        for (int y = 4; y < picture.height() - 4; ++y) {
            // qGray runs from 0 for black to 255 for white. One pixel below 200 is enough to count
            // the column, so the rest of it need not be read.
            if (qGray(picture.pixel(x, y)) < 200) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    // Has to come before the check of the far edge: with nothing drawn, last would still be -1 and
    // pass as lying left of the middle.
    ASSERT_GE(first, 0) << "no hint drawn";
    EXPECT_LT(last, picture.width() / 2) << "the hint stands against the far edge";
}

} // namespace
