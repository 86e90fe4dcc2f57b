// The stock, product, cash-box, purchase and report screens read in the
// window's language: opened in French and in English on a file whose own
// data are Latin letters, none of the texts they show holds an Arabic letter
// but the rows the start writes into every file; opened in Arabic, they show
// their Arabic texts.
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "platform/printing/printprefs.h"
#include "support/activityfile.h"
#include "support/builders.h"
#include "support/shownwords.h"
#include "support/users.h"
#include "ui/catalogue/changecategorydialog.h"
#include "ui/catalogue/labelsheetdialog.h"
#include "ui/purchases/purchaselabeldialogs.h"
#include "ui/purchases/renamedialog.h"
#include "ui/settings/invoicecaptionsdialog.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The texts a reader meets on the screen: every visible widget's text, hint
// and tooltip, every entry of its lists, the titles of its tabs and of the
// columns of its tables.
QStringList visibleWords(const QWidget* screen)
{
    // Texts come out in widget order and repeats are kept. Cells of tables and lists are not
    // gathered, as no branch below reads an item view's rows: stored data shown there never
    // reaches the checks, only the column titles do.
    QStringList out;
    // Trimming only decides whether a text is blank; the text itself is kept with its outer
    // spaces. A lookup must therefore match them too, as the "categories" case does with its
    // trailing space.
    const auto add = [&out](const QString& text) {
        if (!text.trimmed().isEmpty())
            out << text;
    };
    // findChildren returns descendants only, so the screen itself is put in first; otherwise its
    // own tooltip would be missed.
    QList<const QWidget*> widgets{screen};
    for (const QWidget* w : screen->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : std::as_const(widgets)) {
        // A widget counts as visible only when its ancestors are shown as well. The window has to
        // be on show before this function is called: on a hidden one the result is empty, and a
        // check that no Arabic is found would pass without having read anything.
        if (!w->isVisible())
            continue;
        // Read before the chain of types, so a visible widget of any type gives its tooltip. The
        // chain then takes the first type that fits; a line edit gives its hint only while it is
        // empty, which is when the hint can be seen.
        add(w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w))
            add(support::plainText(label->text()));
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            add(button->text());
        else if (const auto* field = qobject_cast<const QLineEdit*>(w))
            add(field->text().isEmpty() ? field->placeholderText() : field->text());
        else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            // The hint and all entries are read though the list is closed, so a wrong word is
            // found without opening the popup.
            add(list->placeholderText());
            for (int i = 0; i < list->count(); ++i)
                add(list->itemText(i));
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
        } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
            // A header may have no model yet, in which case there is nothing to ask. Vertical
            // headers are left out, since they title rows and not columns. count() includes hidden
            // sections, so the title of a hidden column is checked as well.
            if (header->model() && header->orientation() == Qt::Horizontal) {
                for (int i = 0; i < header->count(); ++i)
                    add(header->model()->headerData(i, Qt::Horizontal).toString());
            }
        }
    }
    return out;
}

// The Arabic a French or English window may show, each for its reason.
const QStringList& dataWords()
{
    // Compared as whole texts in arabicOf: a label that is exactly one of these words passes,
    // while a longer text that merely contains one is still reported.
    static const QStringList words{
        // the units the start writes into every file, which the shop may rename
        QStringLiteral("كرتونة"), QStringLiteral("علبة"), QStringLiteral("قطعة"),
        // the stored category name of the products without one
        QStringLiteral("لا يوجد"),
    };
    return words;
}

// One screen to open. An empty `arabic` means that no particular text is looked for in the Arabic
// window; the layout direction is still checked there, and the other languages check the screen in
// full.
struct ScreenCase {
    const char* name;
    ScreenId id;
    // One of the screen's own Arabic texts, as an Arabic window shows it.
    QString arabic;
};

const QList<ScreenCase>& screenCases()
{
    // Each text must equal a gathered one in full, spaces and spelling included, because the
    // lookup is QStringList::contains and not a search inside the texts.
    static const QList<ScreenCase> cases{
        {"stock hub", ScreenId::Iventory, QStringLiteral("إستيراد ملف بيانات المنتجات من ملف اكسل")},
        {"write-off", ScreenId::exproduct, QStringLiteral("الكمية المراد إتلافها")},
        {"add-product form", ScreenId::AddProductesModern, QStringLiteral("حفظ المنتج")},
        {"product list", ScreenId::Myprd, QStringLiteral("المنتجات الموجودة في المخزن")},
        {"product barcodes", ScreenId::Multibarcode, QStringLiteral("أدخل الباركود هنا")},
        {"categories", ScreenId::Addclass, QStringLiteral("إسم التصنيف ")},
        {"price editor", ScreenId::Editprix2, QStringLiteral("نوع التعديل")},
        {"spreadsheets", ScreenId::exc, QStringLiteral("تعيين أعمدة البيانات")},
        {"deleted products", ScreenId::Deletedprod, QStringLiteral("إستعادة الكل")},
        {"cash box", ScreenId::Box, QString()},
        {"expense entry", ScreenId::Masrofat, QString()},
        {"vouchers", ScreenId::UnifiedSandsManagementScreen, QStringLiteral("سندات الموردين")},
        {"expenses and movements", ScreenId::ExpensesScreen, QStringLiteral("حركة الصندوق")},
        {"report centre", ScreenId::NewRapportScreen, QString()},
        {"sales invoices", ScreenId::Showallfact, QStringLiteral("رقم فاتورة او اسم العميل")},
        {"purchase invoices", ScreenId::Showallfactb, QStringLiteral("رقم فاتورة او اسم مورد")},
        {"products sold", ScreenId::Mibasclass, QStringLiteral("متوسط سعر البيع")},
        {"store activity", ScreenId::Trackstore, QStringLiteral("إجمالي المتبقي عند العملاء من الفواتير")},
        {"activity columns", ScreenId::Columnsbar, QString()},
        {"best-selling chart", ScreenId::Cirecle, QString()},
        {"payment-method chart", ScreenId::mabiaattype, QString()},
        {"most-profitable chart", ScreenId::Bestfaida, QString()},
        {"expenses chart", ScreenId::masrofatcercle, QString()},
    };
    return cases;
}

// The language code is the test parameter. WithParamInterface is added beside the base fixture
// because that one already brings ::testing::Test, which TestWithParam would bring a second time.
class ShopScreenWords : public support::CounterFileTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        support::resetLoginState();
        // Names and categories are in Latin letters, so that an Arabic letter found on a French or
        // English screen cannot come from these rows. The sale, the expense and the voucher carry
        // activityFrom, the start of the period that open() hands to the screens.
        const qint64 product = support::newProduct({.name = QStringLiteral("Milk"), .barcode = 111, .stock = 4,
                                                    .classname = QStringLiteral("Dairy")});
        const qint64 sale = support::addSale(0, 20, support::activityFrom);
        support::addSaleLine(sale, product, 10, 2);
        support::addExpense(QStringLiteral("Rent"), 50, support::activityFrom);
        support::addClientVoucher(1, 30, support::activityFrom, QVariant());
        // Applied last, once the rows are written and before a test builds its first screen, so
        // that the screens are made in the language under test.
        languageswitch::apply(texts::Locale{QString::fromLatin1(GetParam()), {}});
    }

    void TearDown() override
    {
        // The window goes first, while the file is still there and before the language changes, so
        // no open screen has to follow the switch. The language is then put back to Arabic because
        // it would otherwise outlive this test.
        m_nav.reset();
        languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
        support::resetLoginState();
        support::CounterFileTest::TearDown();
    }

    // Builds the screen, shows it in a new window and lets it settle before returning it. The
    // window left in m_nav by an earlier call is destroyed, so a pointer returned here must not be
    // used after the next call or after m_nav is reset.
    QWidget* open(ScreenId id)
    {
        m_nav = std::make_unique<Navigator>();
        // An empty widget lies at the bottom of the stack, so the screen under test is not the
        // root of its window.
        m_nav->push(new QWidget);
        ScreenArgs args;
        args.period = {support::activityFrom, support::activityTo};
        QWidget* screen = screens::make(id, args);
        // Null goes back to the caller, whose ASSERT_NE then ends the test; nothing is pushed.
        if (!screen)
            return nullptr;
        m_nav->push(screen);
        m_nav->resize(1366, 768);
        m_nav->show();
        // EXPECT and not ASSERT, as a fatal assertion can only stand in a function that returns
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_nav.get()));
        // Handlers run in one pass may queue further work; the extra passes give that work its
        // turn before the texts are read.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return screen;
    }

    std::unique_ptr<Navigator> m_nav;
};

// The Arabic texts of `words` that are not stored rows.
QStringList arabicOf(const QStringList& words)
{
    QStringList out;
    for (const QString& word : words) {
        // Both conditions are needed: the first lets Latin texts and numbers through, the second
        // the stored words. An empty result means that the screen passes.
        if (support::hasArabicLetter(word) && !dataWords().contains(word))
            out << word;
    }
    return out;
}

// One run per language walks the whole table. A screen that cannot be made ends the run, while a
// wrong text or direction is recorded and the next screen is still opened.
TEST_P(ShopScreenWords, ShowNoArabicButStoredRows)
{
    const bool arabicWindow = pos::isaAr();
    for (const ScreenCase& c : screenCases()) {
        SCOPED_TRACE(c.name);
        QWidget* screen = open(c.id);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->layoutDirection(), arabicWindow ? Qt::RightToLeft : Qt::LeftToRight);
        const QStringList words = visibleWords(screen);
        if (arabicWindow) {
            if (!c.arabic.isEmpty()) {
                EXPECT_TRUE(words.contains(c.arabic)) << c.name << ":\n" << words.join(QLatin1Char('\n')).toStdString();
            }
        } else {
            // The offending texts are joined and compared with an empty string, rather than tested
            // with isEmpty(), so that a failure prints them.
            EXPECT_EQ(arabicOf(words).join(QLatin1Char('\n')).toStdString(), "") << c.name << " in " << GetParam();
        }
        // Closed here because open() builds the new window before it lets go of the old one, and
        // two would exist for a moment.
        m_nav.reset();
    }
}

// The label, category, rename and invoice-caption dialogs these screens open.
TEST_P(ShopScreenWords, DialogsShowNoArabicButStoredRows)
{
    QWidget* screen = open(ScreenId::Myprd);
    ASSERT_NE(screen, nullptr);
    // `make` is a function, so a dialog is built only when its turn comes and not while the table
    // is filled.
    struct DialogCase {
        const char* name;
        std::function<QDialog*()> make;
        QString arabic;
    };
    // The names and captions given to the dialogs are Latin too, so Arabic found in them is the
    // dialogs' own. The functions hold `screen` by reference and are called only inside this test.
    const QList<DialogCase> cases{
        {"label sheet", [&] { return new LabelSheetDialog(screen, Rows{}); }, QStringLiteral("عدد اللواصق في الصف")},
        {"change category",
         [&] { return new ChangeCategoryDialog(screen, {QStringLiteral("Dairy")}, {1}); },
         QStringLiteral("تغيير التصنيف")},
        {"rename", [&] { return new RenameDialog(screen, QStringLiteral("Milk"), nullptr); },
         QStringLiteral("تعديل اسم المنتج")},
        {"labels pick", [&] { return new LabelPickDialog(screen, {}); },
         QStringLiteral("اضافة المنتجات لطباعة الباركود")},
        {"invoice captions",
         [&] { return new InvoiceCaptionsDialog({QStringLiteral("Invoice"), QStringLiteral("Credit note")}, screen); },
         QStringLiteral("صافي الفاتورة")},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted at the end of each round, ahead of its parent screen; a child that is deleted
        // leaves its parent's list, so it is not deleted twice. show() is used instead of exec(),
        // which would block here until the dialog closed.
        std::unique_ptr<QDialog> dialog(c.make());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // The window title belongs to no label or button and visibleWords does not read it, so it
        // is added by hand.
        const QStringList words = visibleWords(dialog.get()) << dialog->windowTitle();
        if (pos::isaAr())
            EXPECT_TRUE(words.contains(c.arabic)) << c.name << ":\n" << words.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_EQ(arabicOf(words).join(QLatin1Char('\n')).toStdString(), "") << c.name << " in " << GetParam();
    }
}

// The screens a shop keeps open while it changes the language follow the
// change at once.
TEST_P(ShopScreenWords, OpenScreensFollowALanguageChange)
{
    if (pos::isaAr())
        GTEST_SKIP() << "the change is made from Arabic";
    const QString language = QString::fromLatin1(GetParam());
    for (ScreenId id : {ScreenId::UnifiedSandsManagementScreen, ScreenId::ExpensesScreen, ScreenId::Editprix2,
                        ScreenId::Trackstore, ScreenId::Showallfact, ScreenId::AddProductesModern}) {
        SCOPED_TRACE(screens::name(id).toStdString());
        // The round before left the window's language set, so each screen is first put back to
        // Arabic and built there.
        languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
        QWidget* screen = open(id);
        ASSERT_NE(screen, nullptr);
        // Without Arabic on the screen at the start, finding none after the change would prove
        // nothing.
        ASSERT_FALSE(arabicOf(visibleWords(screen)).isEmpty());
        languageswitch::apply(texts::Locale{language, {}});
        QCoreApplication::processEvents();
        // The same widget is read again without being reopened, so its texts must have been
        // replaced in place.
        EXPECT_EQ(arabicOf(visibleWords(screen)).join(QLatin1Char('\n')).toStdString(), "") << GetParam();
        m_nav.reset();
    }
}

// The captions dialog names each caption in the window's language; the
// captions the shop has set are its data and stay as they were typed.
TEST_P(ShopScreenWords, TheCaptionsDialogNamesEachCaptionAndKeepsTheShopsOwn)
{
    const QStringList& defaults = printprefs::defaultCaptions();
    // The dialog is never shown, so visibleWords would skip all of it; its labels and fields are
    // found by object name instead.
    InvoiceCaptionsDialog dialog(defaults, nullptr);
    QStringList names;
    // Object names count from 1 and the list from 0: captionLabel1 and captionField1 belong to
    // defaults.at(0).
    for (int n = 1; n <= defaults.size(); ++n) {
        names << dialog.findChild<QLabel*>(QStringLiteral("captionLabel%1").arg(n))->text();
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("captionField%1").arg(n))->text(), defaults.at(n - 1));
    }
    if (pos::isaAr()) {
        EXPECT_EQ(names, defaults);
    } else {
        EXPECT_EQ(arabicOf(names).join(QLatin1Char('\n')).toStdString(), "");
        // Two captions translated by the same word would collapse in the set, so that ten names
        // would give a size of nine. The sizes agree only if each name is different.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), defaults.size()) << names.join(QLatin1Char('|')).toStdString();
    }
}

// The last argument names the runs by language, which gives names such as
// Languages/ShopScreenWords.ShowNoArabicButStoredRows/fr to filter by.
INSTANTIATE_TEST_SUITE_P(Languages, ShopScreenWords, ::testing::Values("fr", "en", "ar"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
