// The product form, the product list and the client form read in the chosen
// language: in French and English none of their texts is Arabic but those
// that stay Arabic in every language (the fixed texts of these screens and
// the stored names they show).
#include "base/texts/language.h"
#include "base/texts/s.h"
#include "support/builders.h"
#include "support/shownwords.h"
#include "support/users.h"
#include "ui/shell/languageswitch.h"
#include "ui/shell/navigator.h"
#include "ui/shell/screens.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every text the screen shows: labels, buttons, the hints of empty fields,
// the entry each list shows (every entry of the lists named in `fullLists`:
// those that offer texts of the screen, not stored names) and the titles of
// its columns.
QStringList shownTexts(const QWidget* screen, const QStringList& fullLists)
{
    QStringList texts;
    const auto add = [&texts](const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << text;
    };
    QList<const QWidget*> widgets{screen};
    for (const QWidget* w : screen->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : std::as_const(widgets)) {
        if (!w->isVisible())
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            add(support::plainText(label->text()));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            add(button->text());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(w)) {
            add(field->text().isEmpty() ? field->placeholderText() : field->text());
        } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            if (fullLists.contains(list->objectName())) {
                for (int i = 0; i < list->count(); ++i)
                    add(list->itemText(i));
            } else {
                // Its entry on show: the others are stored names, most of them.
                add(list->currentText());
            }
        } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
            if (!header->model() || header->orientation() != Qt::Horizontal)
                continue;
            for (int i = 0; i < header->count(); ++i)
                add(header->model()->headerData(i, Qt::Horizontal).toString());
        }
    }
    return texts;
}

struct ScreenCase {
    const char* name;
    ScreenId id;
    // The Arabic texts that stay Arabic in every language.
    QStringList arabic;
    // The lists whose every entry is read.
    QStringList fullLists;
};

const QList<ScreenCase>& screenCases()
{
    static const QList<ScreenCase> cases{
        {"add-product form",
         ScreenId::AddProductesModern,
         {QStringLiteral("الباركود"), QStringLiteral("سعر التكلفة"), QStringLiteral("حد الطلب"),
          QStringLiteral("وصف المنتج"), QStringLiteral("عدد الوحدات"), QStringLiteral("الوحدة الأساسية"),
          QStringLiteral("الوحدة الكبرى"), QStringLiteral("صورة المنتج"), QStringLiteral("اضغط لرفع الصورة"),
          QStringLiteral("حفظ المنتج"),
          // the stored name of no category
          QStringLiteral("لا يوجد")},
         {}},
        {"product list",
         ScreenId::Myprd,
         {QStringLiteral("المنتجات الموجودة في المخزن"), QStringLiteral(" صناعة باركود - A4 -"),
          QStringLiteral("صناعة باركود"), QStringLiteral("إبحث عن منتج "), QStringLiteral("تغيير التصنيف"),
          QStringLiteral("  تصفية  حسب التصنيف"),
          // the filter's entry for every category, and a product's name
          QStringLiteral("الكل"), QStringLiteral("حليب")},
         {}},
        {"add-client form", ScreenId::Addcleint2, {}, {QStringLiteral("priceMode")}},
    };
    return cases;
}

class ScreenLanguage : public support::CounterFileTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        support::CounterFileTest::SetUp();
        support::resetLoginState();
        support::Product milk;
        milk.name = QStringLiteral("حليب");
        milk.barcode = 111;
        support::newProduct(milk);
        languageswitch::apply(texts::Locale{QString::fromLatin1(GetParam()), {}});
    }

    void TearDown() override
    {
        m_nav.reset();
        languageswitch::apply(texts::Locale{QStringLiteral("ar"), {}});
        support::resetLoginState();
        support::CounterFileTest::TearDown();
    }

    QWidget* open(ScreenId id)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->push(new QWidget);
        QWidget* screen = screens::make(id, {});
        m_nav->push(screen);
        m_nav->resize(1366, 768);
        m_nav->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_nav.get()));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return screen;
    }

    std::unique_ptr<Navigator> m_nav;
};

TEST_P(ScreenLanguage, NoTextIsArabicButThoseThatStayArabic)
{
    for (const ScreenCase& c : screenCases()) {
        SCOPED_TRACE(c.name);
        QWidget* screen = open(c.id);
        ASSERT_NE(screen, nullptr);
        QStringList arabic;
        for (const QString& text : shownTexts(screen, c.fullLists)) {
            if (support::hasArabicLetter(text) && !c.arabic.contains(text))
                arabic << text;
        }
        EXPECT_TRUE(arabic.isEmpty()) << c.name << " in " << GetParam() << ":\n"
                                      << arabic.join(QLatin1Char('\n')).toStdString();
        m_nav.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLanguage, ::testing::Values("fr", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
