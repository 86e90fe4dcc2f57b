/*
 * Reads and writes the print settings, one preference key per value, with a fallback wherever a
 * key is absent. Switches and captions use numbered keys starting at 1, while the array and lists
 * that hold them start at 0. The settings screen works on a copy from loadSettings and hands it to
 * saveSettings; captions travel separately as a list. Writers set all their keys first and then
 * commit once.
 */
#include "platform/printing/printprefs.h"

#include "base/prefs.h"

namespace printprefs {
namespace {

QString numbered(const char* stem, int n)
{
    // `numbered("bool", 3)` gives the key `bool3`.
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
    // The order is the key numbering: index 0 belongs to `text1` and index 27 to `text28`. Moving
    // an entry would pair captions already stored with a different default, and the list's size
    // sets how many captions are read and written.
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
    // Once this is written fonysize() gives 20; its own fallback of 12 serves only while the key
    // is absent.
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

ScreenSettings loadSettings()
{
    ScreenSettings s;
    s.paperType = papertype();
    s.copies = papercount();
    s.fontSize = QString::number(fonysize());
    // Drops the difference between an absent and an empty footer that textf1() keeps for its
    // callers.
    s.salesFooter = prefs::textOr(QStringLiteral("textf1"), QString());
    s.reportFooter = textf2();
    for (int n = 1; n <= int(s.switches.size()); ++n)
        s.switches[size_t(n - 1)] = switchOn(n);
    return s;
}

Status saveSettings(const ScreenSettings& s)
{
    prefs::setInteger(QStringLiteral("papertype"), s.paperType);
    prefs::setInteger(QStringLiteral("papercount"), s.copies);
    // A text that is not a whole number converts to 0, so `fontSize` must hold plain digits, as
    // loadSettings supplies.
    prefs::setInteger(QStringLiteral("fonysize"), s.fontSize.toLongLong());
    for (int n = 1; n <= int(s.switches.size()); ++n)
        prefs::setBoolean(numbered("bool", n), s.switches[size_t(n - 1)]);
    prefs::setText(QStringLiteral("textf1"), s.salesFooter);
    prefs::setText(QStringLiteral("textf2"), s.reportFooter);
    return prefs::save();
}

QStringList captionFields()
{
    const QStringList& defaults = defaultCaptions();
    QStringList fields;
    for (int n = 1; n <= defaults.size(); ++n)
        fields << prefs::textOr(numbered("text", n), defaults.at(n - 1));
    return fields;
}

Status saveCaptions(const QStringList& fields)
{
    const QStringList& defaults = defaultCaptions();
    for (int n = 1; n <= defaults.size(); ++n) {
        // A short list is allowed: with 3 fields, captions 4 to 28 get an empty text here and so
        // their defaults. Fields past the last default are ignored.
        const QString field = n <= fields.size() ? fields.at(n - 1) : QString();
        prefs::setText(numbered("text", n), field.isEmpty() ? defaults.at(n - 1) : field);
    }
    return prefs::save();
}

bool gets()
{
    // Asks with fallback 0 instead of calling papertype(), whose fallback of 1 would make an
    // absent key look already set up. The block stores 1, so a later call finds it and writes
    // nothing.
    if (prefs::integerOr(QStringLiteral("papertype"), 0) != 0)
        return false;
    saveDataprinter();
    return true;
}

} // namespace printprefs
