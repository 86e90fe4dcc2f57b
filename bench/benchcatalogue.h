#pragma once

// The product names of the benchmarks' large catalogues: a kind, a brand
// and a size, as a shop's catalogue reads.
#include <QString>

#include <array>

inline QString benchProductName(int i)
{
    static const std::array<const char*, 12> kinds{"سكر", "شاي", "قهوة", "حليب", "أرز", "زيت",
                                                   "معكرونة", "صابون", "عصير", "بسكويت", "جبن", "ماء"};
    static const std::array<const char*, 8> brands{"الوادي", "Alpha", "النخيل", "Nova", "الريف", "Best", "السلام", "Sun"};
    return QStringLiteral("%1 %2 %3 غ")
        .arg(QString::fromUtf8(kinds[size_t(i) % kinds.size()]),
             QString::fromUtf8(brands[size_t(i / 12) % brands.size()]))
        .arg(100 + i % 900);
}
