#include "platform/printing/printprefs.h"

#include "base/prefs.h"

namespace printprefs {
namespace {

QString numbered(const char* stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

int papertype()
{
    return int(prefs::integerOr(QStringLiteral("papertype"), 1));
}

int papercount()
{
    return int(prefs::integerOr(QStringLiteral("papercount"), 1));
}

int fonysize()
{
    return int(prefs::integerOr(QStringLiteral("fonysize"), 12));
}

bool switchOn(int n)
{
    return prefs::booleanOr(numbered("bool", n), false);
}

std::optional<QString> textf1()
{
    return prefs::text(QStringLiteral("textf1"));
}

QString textf2()
{
    return prefs::textOr(QStringLiteral("textf2"), QString());
}

QString caption(int n)
{
    return prefs::textOr(numbered("text", n), QString());
}

const QStringList& defaultCaptions()
{
    static const QStringList captions{
        QStringLiteral("فاتورة مبيعات"),
        QStringLiteral("فاتورة مرتجع مبيعات"),
        QStringLiteral("عرض سعر"),
        QStringLiteral("النوع"),
        QStringLiteral("الرقم"),
        QStringLiteral("التاريخ"),
        QStringLiteral("الوقت"),
        QStringLiteral("إسم العميل"),
        QStringLiteral("رقم الهاتف"),
        QStringLiteral("عنوان العميل"),
        QStringLiteral("المنتج"),
        QStringLiteral("الكمية"),
        QStringLiteral("السعر"),
        QStringLiteral("الإجمالي"),
        QStringLiteral("إجمالي ف"),
        QStringLiteral("الضريبة Tax"),
        QStringLiteral("الخصم"),
        QStringLiteral("صافي الفاتورة"),
        QStringLiteral("المدفوع"),
        QStringLiteral("الباقي"),
        QStringLiteral("الرصيد السابق"),
        QStringLiteral("الرصيد الحالي"),
        QStringLiteral("نقدا"),
        QStringLiteral("اجل"),
        QStringLiteral("بطاقة"),
        QStringLiteral("شيك"),
        QStringLiteral("لكم"),
        QStringLiteral("عليكم"),
    };
    return captions;
}

void saveDataprinter()
{
    prefs::setInteger(QStringLiteral("papertype"), 1);
    prefs::setInteger(QStringLiteral("papercount"), 1);
    prefs::setInteger(QStringLiteral("fonysize"), 20);
    for (int n = 1; n <= 6; ++n)
        prefs::setBoolean(numbered("bool", n), false);
    prefs::setText(QStringLiteral("textf1"), QString());
    prefs::setText(QStringLiteral("textf2"), QString());
    const QStringList& captions = defaultCaptions();
    for (int n = 1; n <= captions.size(); ++n)
        prefs::setText(numbered("text", n), captions.at(n - 1));
    prefs::flush();
}

bool gets()
{
    if (prefs::integerOr(QStringLiteral("papertype"), 0) != 0)
        return false;
    saveDataprinter();
    return true;
}

} // namespace printprefs
