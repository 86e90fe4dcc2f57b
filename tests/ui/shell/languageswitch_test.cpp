/*
 * Switches the program's language with languageswitch::apply() and checks what follows it: the S
 * texts, the layout direction, Qt's own buttons and the number widgets. SampleScreen stands for an
 * ordinary screen, filling its labels in one place both when built and on each LanguageChange
 * event. The language is shared by the whole process, so the fixture returns to Arabic after each
 * test.
 */
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "ui/shell/languageswitch.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using texts::Locale;

namespace {

// A screen written to the convention: its texts come from one retranslate().
class SampleScreen : public QWidget {
public:
    explicit SampleScreen(QWidget* parent = nullptr)
        : QWidget(parent)
        , m_title(new QLabel(this))
        , m_note(new QLabel(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_title);
        layout->addWidget(m_note);
        retranslate();
    }

    QString title() const { return m_title->text(); }
    QString note() const { return m_note->text(); }
    // Counts LanguageChange events only. The first fill in the constructor is left out, so a new
    // screen starts at 0 whatever language it was built in.
    int retranslations = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            ++retranslations;
            retranslate();
        }
        QWidget::changeEvent(event);
    }

private:
    void retranslate()
    {
        m_title->setText(S::Canceltheinvoice());
        m_note->setText(S::purchaseordenumberbeensaved());
    }

    QLabel* m_title;
    QLabel* m_note;
};

// A locale with a language code and no country.
Locale bare(const char* code)
{
    return Locale{QString::fromLatin1(code), {}};
}

class LanguageSwitch : public ::testing::Test {
protected:
    void TearDown() override { languageswitch::apply(bare("ar")); }
};

// Every open screen, the one on top and those under it or hidden, re-reads
// its texts once and takes the direction of the language.
TEST_F(LanguageSwitch, OpenScreensChangeTextsAndDirection)
{
    // Applied before the screens exist, so this switch is not in their counts.
    languageswitch::apply(bare("ar"));
    QStackedWidget stack;
    auto* top = new SampleScreen;
    auto* below = new SampleScreen;
    stack.addWidget(below);
    stack.addWidget(top);
    stack.setCurrentWidget(top);
    stack.show();
    // A top-level window that is never shown, next to below, which is a hidden page of the stack:
    // a switch has to reach both kinds.
    SampleScreen hiddenWindow;

    struct Case {
        Locale locale;
        const char* applied;
        const char* title;
        const char* note;
        Qt::LayoutDirection direction;
    };
    // Each row applies another code than the one before it (ar at the start, then en, fr, ar, en,
    // ar), so each is a real change and stale texts would show. The note has its own wording only
    // in French here; under Arabic the English sentence is expected.
    const Case cases[] = {
        {bare("en"), "en", "Cancel  invoice", "The purchase order has been saved", Qt::LeftToRight},
        {bare("fr"), "fr", "Annuler la facture", "La facture de la commande d'achat a été enregistrée",
         Qt::LeftToRight},
        // The root view hands the locale with its country; S gets the bare code.
        {Locale{QStringLiteral("ar"), QStringLiteral("SA")}, "ar", "إلغاء الفاتورة",
         "The purchase order has been saved", Qt::RightToLeft},
        {Locale{QStringLiteral("en"), QStringLiteral("US")}, "en", "Cancel  invoice",
         "The purchase order has been saved", Qt::LeftToRight},
        // A language the program does not offer falls back to Arabic.
        {bare("de"), "ar", "إلغاء الفاتورة", "The purchase order has been saved", Qt::RightToLeft},
    };
    int expectedPasses = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(languageswitch::apply(c.locale), QString::fromLatin1(c.applied));
        ++expectedPasses;
        EXPECT_EQ(texts::localeName(), QString::fromLatin1(c.applied));
        EXPECT_EQ(pos::isaAr(), QString::fromLatin1(c.applied) == QLatin1String("ar"));
        QCoreApplication::processEvents(); // nothing further may arrive later
        for (SampleScreen* screen : {top, below, &hiddenWindow}) {
            EXPECT_EQ(screen->title(), QString::fromUtf8(c.title)) << c.applied;
            EXPECT_EQ(screen->note(), QString::fromUtf8(c.note)) << c.applied;
            EXPECT_EQ(screen->layoutDirection(), c.direction) << c.applied;
            // Exactly one pass per switch. Qt sends LanguageChange by itself when a translator is
            // installed or removed, so a switch that let those through beside its own would push
            // the count above expectedPasses.
            EXPECT_EQ(screen->retranslations, expectedPasses) << c.applied;
        }
        EXPECT_EQ(QApplication::layoutDirection(), c.direction);
    }
}

// Qt's standard buttons speak the language where the system ships Qt's
// translations.
TEST_F(LanguageSwitch, StandardButtonsFollowTheLanguage)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Both files are needed: without them the Cancel button would keep its built-in English text
    // and the French and Arabic checks could not hold.
    if (!QFileInfo::exists(dir + QStringLiteral("/qtbase_fr.qm")) ||
        !QFileInfo::exists(dir + QStringLiteral("/qtbase_ar.qm")))
        GTEST_SKIP() << "Qt's translations are not installed";
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    // Reads the button afresh at each call, since the same box lives through all three switches.
    const auto cancel = [&] { return box.button(QDialogButtonBox::Cancel)->text(); };
    languageswitch::apply(bare("fr"));
    EXPECT_EQ(cancel(), QStringLiteral("Annuler"));
    languageswitch::apply(bare("en"));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    languageswitch::apply(bare("ar"));
    // The Arabic wording is left open, as it belongs to Qt's translation; it only has to differ
    // from the two before it.
    EXPECT_NE(cancel(), QStringLiteral("Cancel"));
    EXPECT_NE(cancel(), QStringLiteral("Annuler"));
}

// Number widgets follow the language and keep Western digits.
TEST_F(LanguageSwitch, NumberWidgetsFollowTheLanguage)
{
    QWidget window;
    auto* amount = new QDoubleSpinBox(&window);
    amount->setRange(0, 100000);
    amount->setDecimals(2);
    // With two decimals 1234.5 reads "1234,50" in French and "1234.50" in Arabic. The value stays
    // the same; only the way it is written follows the language.
    amount->setValue(1234.5);
    languageswitch::apply(bare("fr"));
    EXPECT_EQ(amount->locale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(amount->text(), QStringLiteral("1234,50"));
    languageswitch::apply(bare("ar"));
    // Some Arabic locales in Qt write other digits and another decimal sign, so this pins both the
    // Western digits and the point.
    EXPECT_EQ(amount->text(), QStringLiteral("1234.50"));
}

} // namespace
