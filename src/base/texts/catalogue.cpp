/*
 * Finds entries of the generated tables by key and reads their texts, falling back to English
 * where a language has none.
 */
#include "base/texts/catalogue.h"

namespace texts::catalogue {

namespace {

QString fromStatic(QStringView view)
{
    // The generated texts live as long as the program: no copy needed.
    return QString::fromRawData(view.data(), view.size());
}

} // namespace

// Binary search for the first key not less than `key`, which relies on keyAt() and this comparison
// sharing one order. A key past the last entry leaves `lo` at size(), hence the bound check before
// keyAt().
int indexOf(QStringView key)
{
    int lo = 0;
    int hi = size();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (keyAt(mid) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < size() && keyAt(lo) == key ? lo : -1;
}

bool has(Language language, int index)
{
    return !rawText(static_cast<int>(language), index).isNull();
}

QString text(Language language, int index)
{
    const QStringView own = rawText(static_cast<int>(language), index);
    if (!own.isNull())
        return fromStatic(own);
    return fromStatic(rawText(static_cast<int>(Language::English), index));
}

QString text(int index)
{
    return text(currentLanguage().value_or(Language::English), index);
}

} // namespace texts::catalogue
