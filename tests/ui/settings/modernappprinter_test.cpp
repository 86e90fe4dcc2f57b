// The print settings screen driven offscreen by clicks and keys on a
// preferences file of its own: what an opening shows, what Save stores and
// what leaving without it drops, the two printer pickers, the captions
// dialog, and a store that cannot be written.
#include "ui/settings/modernappprinter.h"

#include "base/prefs.h"
#include "base/texts/language.h"
#include "platform/printing/printerapp.h"
#include "platform/printing/printerpicker.h"
#include "platform/printing/printprefs.h"
#include "support/qtprinters.h"
#include "support/scopedprefs.h"
#include "ui/settings/invoicecaptionsdialog.h"
#include "ui/shell/languageswitch.h"
#include "ui/widgets/customswitch.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

const QString noPrinter = QStringLiteral("لم يتم اختيار طابعة");

// Answers in place of the system's picker: the next answer queued, none
// (dismissed) when the queue is empty.
class FakePicker : public PrinterPicker {
public:
    std::optional<PrinterRecord> pick(QWidget* context) override
    {
        ++asked;
        lastContext = context;
        if (answers.empty())
            return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<PrinterRecord>> answers;
    int asked = 0;
    QWidget* lastContext = nullptr;
};

PrinterRecord receiptPrinter()
{
    PrinterRecord r;
    r.url = QStringLiteral("epson_tm_t20");
    r.name = QStringLiteral("Caisse");
    r.model = QStringLiteral("EPSON TM-T20II");
    r.location = QStringLiteral("Comptoir");
    r.isDefault = true;
    return r;
}

class ModernAppPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
        open();
    }
    void TearDown() override
    {
        m_screen.reset();
        printerapp::invoicePrinter.reset();
        printerapp::barcodePrinter.reset();
    }

    // Opens the screen anew, as the drawer does.
    void open()
    {
        m_screen.reset();
        m_screen = std::make_unique<ModernAppPrinter>(&m_picker);
        m_screen->resize(1200, 900);
        m_screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_screen.get()));
    }

    template <typename W>
    W* child(const QString& name) const
    {
        W* w = m_screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    void click(const QString& name) { QTest::mouseClick(child<QWidget>(name), Qt::LeftButton); }

    // Which paper buttons are lit, by paper type.
    QList<int> litPaper() const
    {
        QList<int> lit;
        for (int type : {4, 1, 2, 3}) {
            if (child<QPushButton>(QStringLiteral("paper%1").arg(type))->isChecked())
                lit << type;
        }
        return lit;
    }

    QList<bool> switches() const
    {
        QList<bool> on;
        for (int n = 1; n <= 8; ++n)
            on << child<CustomSwitch>(QStringLiteral("bool%1").arg(n))->value();
        return on;
    }

    // The text of the bar at the bottom of the screen's window, empty when
    // none shows.
    QString snackbarText(QWidget* window = nullptr) const
    {
        window = window ? window : m_screen->window();
        auto* bar = window->findChild<QLabel*>(QStringLiteral("snackbar"), Qt::FindDirectChildrenOnly);
        return bar && bar->isVisible() ? bar->text() : QString();
    }

    InvoiceCaptionsDialog* openCaptions()
    {
        click(QStringLiteral("printCaptions"));
        auto* dialog = m_screen->findChild<InvoiceCaptionsDialog*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        return dialog;
    }

    static QLineEdit* captionField(QWidget* dialog, int n)
    {
        return dialog->findChild<QLineEdit*>(QStringLiteral("captionField%1").arg(n));
    }

    // Replaces a field's text by typing, as the user does.
    static void retype(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // The thirteen keys of Save as the file holds them.
    static QStringList savedKeys()
    {
        QStringList out;
        for (const char* key : {"papertype", "papercount", "fonysize", "bool1", "bool2", "bool3", "bool4", "bool5", "bool6",
                                "bool7", "bool8", "textf1", "textf2"}) {
            const auto v = prefs::text(QString::fromLatin1(key));
            out << QString::fromLatin1(key) + QLatin1Char('=') + v.value_or(QStringLiteral("<absent>"));
        }
        return out;
    }

    support::ScopedPreferences m_prefs;
    FakePicker m_picker;
    std::unique_ptr<ModernAppPrinter> m_screen;
};

TEST_F(ModernAppPrinterTest, FirstOpeningShowsTheDefaultsAndSaveWritesAllThirteenKeys)
{
    EXPECT_EQ(litPaper(), QList<int>{1});
    EXPECT_EQ(child<QComboBox>(QStringLiteral("printCopies"))->currentText(), QStringLiteral("1"));
    EXPECT_EQ(child<QComboBox>(QStringLiteral("printCopies"))->count(), 4);
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("salesFooter"))->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("reportFooter"))->text().isEmpty());
    EXPECT_EQ(switches(), QList<bool>(8, false));
    EXPECT_EQ(child<QLabel>(QStringLiteral("invoicePrinterCaption"))->text(), noPrinter);
    EXPECT_EQ(child<QLabel>(QStringLiteral("labelPrinterCaption"))->text(), noPrinter);

    click(QStringLiteral("printSave"));
    EXPECT_EQ(savedKeys(), (QStringList{"papertype=1", "papercount=1", "fonysize=12", "bool1=false", "bool2=false",
                                        "bool3=false", "bool4=false", "bool5=false", "bool6=false", "bool7=false",
                                        "bool8=false", "textf1=", "textf2="}));
    EXPECT_EQ(snackbarText(), QStringLiteral("✓  تم الحفظ بنجاح\nتم حفظ جميع الإعدادات"));
    // Neither the printers nor the captions are part of this save.
    for (const char* key : {"Printermap", "Printermap2", "text1", "text28"})
        EXPECT_FALSE(prefs::contains(QString::fromLatin1(key))) << key;
}

TEST_F(ModernAppPrinterTest, EditsAreStoredBySaveAndDroppedWithoutIt)
{
    prefs::setInteger(QStringLiteral("fonysize"), 20);
    ASSERT_TRUE(prefs::save().ok());
    const auto edit = [this] {
        click(QStringLiteral("paper4"));
        auto* copies = child<QComboBox>(QStringLiteral("printCopies"));
        copies->setFocus();
        QTest::keyClick(copies, Qt::Key_Down);
        QTest::keyClick(copies, Qt::Key_Down);
        QTest::keyClicks(child<QLineEdit>(QStringLiteral("salesFooter")), QStringLiteral("Merci  "));
        QTest::keyClicks(child<QLineEdit>(QStringLiteral("reportFooter")), QStringLiteral("A4"));
        click(QStringLiteral("bool2"));
        click(QStringLiteral("bool7"));
        click(QStringLiteral("bool8"));
        EXPECT_EQ(litPaper(), QList<int>{4});
        EXPECT_EQ(copies->currentText(), QStringLiteral("3"));
    };

    // Edits, then the page is left without Save: nothing is stored and the
    // next opening shows the stored values.
    open();
    const QByteArray before = m_prefs.bytes();
    edit();
    m_screen.reset();
    EXPECT_EQ(m_prefs.bytes(), before);
    open();
    EXPECT_EQ(litPaper(), QList<int>{1});
    EXPECT_EQ(switches(), QList<bool>(8, false));
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("salesFooter"))->text().isEmpty());

    // The same edits saved: the hidden font size goes back as it was.
    edit();
    click(QStringLiteral("printSave"));
    EXPECT_EQ(savedKeys(), (QStringList{"papertype=4", "papercount=3", "fonysize=20", "bool1=false", "bool2=true",
                                        "bool3=false", "bool4=false", "bool5=false", "bool6=false", "bool7=true",
                                        "bool8=true", "textf1=Merci  ", "textf2=A4"}));
    open();
    EXPECT_EQ(litPaper(), QList<int>{4});
    EXPECT_EQ(child<QComboBox>(QStringLiteral("printCopies"))->currentText(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("salesFooter"))->text(), QStringLiteral("Merci  "));
    EXPECT_EQ(switches(), (QList<bool>{false, true, false, false, false, false, true, true}));
}

TEST_F(ModernAppPrinterTest, StoredValuesOutsideTheChoicesAreWrittenBackUnchanged)
{
    prefs::setInteger(QStringLiteral("papertype"), 7);
    prefs::setInteger(QStringLiteral("papercount"), 9);
    open();
    EXPECT_TRUE(litPaper().isEmpty());
    EXPECT_EQ(child<QComboBox>(QStringLiteral("printCopies"))->currentIndex(), -1);
    click(QStringLiteral("printSave"));
    EXPECT_EQ(prefs::integer(QStringLiteral("papertype")), 7);
    EXPECT_EQ(prefs::integer(QStringLiteral("papercount")), 9);
}

TEST_F(ModernAppPrinterTest, APickStoresBothPrintersAndADismissedOneChangesNothing)
{
    // The invoice printer picked on a workstation that never had a label
    // printer: it is in force at once, and both keys are stored.
    m_picker.answers.push_back(receiptPrinter());
    click(QStringLiteral("invoicePrinterPanel"));
    EXPECT_EQ(m_picker.asked, 1);
    EXPECT_EQ(m_picker.lastContext, m_screen.get());
    ASSERT_TRUE(printerapp::invoicePrinter.has_value());
    EXPECT_TRUE(*printerapp::invoicePrinter == receiptPrinter());
    EXPECT_FALSE(printerapp::barcodePrinter.has_value());
    EXPECT_EQ(child<QLabel>(QStringLiteral("invoicePrinterCaption"))->text(), QStringLiteral("Caisse"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("labelPrinterCaption"))->text(), noPrinter);
    EXPECT_EQ(prefs::text(QStringLiteral("Printermap2")), QStringLiteral("{}"));
    prefs::useFile(m_prefs.path()); // as the next start reads it
    EXPECT_EQ(PrinterRecord::fromMap(printerapp::getMapFromSharedPreferences().value()), receiptPrinter());

    // A dismissed picker: captions, keys and printers stay as they were.
    const QByteArray before = m_prefs.bytes();
    click(QStringLiteral("labelPrinterPanel"));
    click(QStringLiteral("invoicePrinterPanel"));
    EXPECT_EQ(m_picker.asked, 3);
    EXPECT_EQ(m_prefs.bytes(), before);
    EXPECT_EQ(child<QLabel>(QStringLiteral("invoicePrinterCaption"))->text(), QStringLiteral("Caisse"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("labelPrinterCaption"))->text(), noPrinter);
    EXPECT_TRUE(*printerapp::invoicePrinter == receiptPrinter());
    EXPECT_FALSE(printerapp::barcodePrinter.has_value());

    // The next opening names the stored queue, not its model (which other
    // queues may share), and a label printer picked then keeps the invoice
    // printer as stored.
    printerapp::invoicePrinter.reset();
    open();
    EXPECT_EQ(child<QLabel>(QStringLiteral("invoicePrinterCaption"))->text(), QStringLiteral("Caisse"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("labelPrinterCaption"))->text(), noPrinter);
    ASSERT_TRUE(printerapp::invoicePrinter.has_value());
    PrinterRecord zebra;
    zebra.url = QStringLiteral("zebra");
    zebra.name = QStringLiteral("Zebra");
    m_picker.answers.push_back(zebra);
    click(QStringLiteral("labelPrinterPanel"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("labelPrinterCaption"))->text(), QStringLiteral("Zebra"));
    EXPECT_TRUE(*printerapp::barcodePrinter == zebra);
    prefs::useFile(m_prefs.path());
    EXPECT_EQ(PrinterRecord::fromMap(printerapp::getMapFromSharedPreferences().value()), receiptPrinter());
    EXPECT_EQ(PrinterRecord::fromMap(printerapp::getMapFromSharedPreferences2().value()), zebra);
}

TEST_F(ModernAppPrinterTest, TheCaptionsDialogStoresAllTwentyEightOrNothing)
{
    prefs::setText(QStringLiteral("text4"), QString());
    prefs::setText(QStringLiteral("text9"), QStringLiteral("Tel"));
    ASSERT_TRUE(prefs::save().ok());
    open();

    InvoiceCaptionsDialog* dialog = openCaptions();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(captionField(dialog, 1)->text(), QStringLiteral("فاتورة مبيعات"));
    EXPECT_TRUE(captionField(dialog, 4)->text().isEmpty()); // stored empty, shown empty
    EXPECT_EQ(captionField(dialog, 9)->text(), QStringLiteral("Tel"));
    EXPECT_EQ(captionField(dialog, 28)->text(), QStringLiteral("عليكم"));
    // Each field keeps its default caption as its label.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("captionLabel9"))->text(), QStringLiteral("رقم الهاتف"));

    // Cancel after editing writes nothing; the next opening shows the store.
    const QByteArray before = m_prefs.bytes();
    retype(captionField(dialog, 1), QStringLiteral("Facture"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("captionsCancel")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_prefs.bytes(), before);
    EXPECT_TRUE(snackbarText().isEmpty());

    dialog = openCaptions();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(captionField(dialog, 1)->text(), QStringLiteral("فاتورة مبيعات"));
    retype(captionField(dialog, 1), QStringLiteral("Facture"));
    retype(captionField(dialog, 2), QString()); // emptied: its default
    retype(captionField(dialog, 3), QStringLiteral("   ")); // blanks are kept
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("captionsSave")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_screen->findChild<InvoiceCaptionsDialog*>(), nullptr);
    EXPECT_EQ(snackbarText(), QStringLiteral("✓  تم الحفظ بنجاح\nتم حفظ جميع الإعدادات"));

    prefs::useFile(m_prefs.path());
    QStringList expected = printprefs::defaultCaptions();
    expected[0] = QStringLiteral("Facture");
    expected[2] = QStringLiteral("   ");
    expected[8] = QStringLiteral("Tel");
    for (int n = 1; n <= 28; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(prefs::text(QStringLiteral("text%1").arg(n)), expected[n - 1]); // text4 empty: its default
    }
}

// The captions dialog names its fields in the window's language, and turns
// with it while open; the captions the shop keeps in the fields are its own
// and stay as they are.
TEST_F(ModernAppPrinterTest, TheCaptionsDialogNamesItsFieldsInTheWindowsLanguage)
{
    open();
    InvoiceCaptionsDialog* dialog = openCaptions();
    ASSERT_NE(dialog, nullptr);
    const auto label = [dialog](int n) {
        return dialog->findChild<QLabel*>(QStringLiteral("captionLabel%1").arg(n))->text();
    };
    struct Case {
        const char* language;
        const char* title;
        const char* first;
        const char* ninth;
        const char* last;
    };
    const Case cases[] = {
        {"fr", "Modifier les libellés de la facture", "Facture de vente", "Numéro de téléphone", "À votre charge"},
        {"en", "Edit the invoice captions", "Sales invoice", "Phone number", "Owed by you"},
        {"ar", "تعديل مسميات الفاتورة", "فاتورة مبيعات", "رقم الهاتف", "عليكم"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        languageswitch::apply(texts::Locale{QString::fromLatin1(c.language), {}});
        QApplication::processEvents();
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(label(1), QString::fromUtf8(c.first));
        EXPECT_EQ(label(9), QString::fromUtf8(c.ninth));
        EXPECT_EQ(label(28), QString::fromUtf8(c.last));
        EXPECT_EQ(dialog->layoutDirection(), c.language == std::string("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        // The shop's captions, the first start's defaults here, are data.
        EXPECT_EQ(captionField(dialog, 1)->text(), QStringLiteral("فاتورة مبيعات"));
        EXPECT_EQ(captionField(dialog, 28)->text(), QStringLiteral("عليكم"));
    }
}

TEST_F(ModernAppPrinterTest, AStoreThatCannotBeWrittenIsShownInTheRedBar)
{
    // A store whose folder is a plain file cannot be written, whoever runs.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("notafolder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    prefs::useFile(QDir(blocker).filePath(QStringLiteral("preferences.ini")));
    open();
    const QString failure = QStringLiteral("تعذر حفظ إعدادات هذا الجهاز");

    click(QStringLiteral("printSave"));
    EXPECT_EQ(snackbarText(), failure);

    m_picker.answers.push_back(receiptPrinter());
    click(QStringLiteral("invoicePrinterPanel"));
    EXPECT_EQ(snackbarText(), failure);
    // The pick is in force for this run all the same.
    EXPECT_TRUE(printerapp::invoicePrinter.has_value());

    InvoiceCaptionsDialog* dialog = openCaptions();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("captionsSave")), Qt::LeftButton);
    QApplication::processEvents();
    // The dialog stays open and says why.
    EXPECT_EQ(m_screen->findChild<InvoiceCaptionsDialog*>(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(snackbarText(dialog), failure);
    dialog->reject();
}

} // namespace
