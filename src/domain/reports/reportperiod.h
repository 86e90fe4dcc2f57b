#pragma once

#include <QString>

// The period of a report: two dates "yyyy-MM-dd" with Western digits, both
// ends included. A row lies in it when its date text lies between them; a
// start after the end selects nothing.
namespace reportdata {

struct Period {
    QString from;
    QString to;

    bool operator==(const Period&) const = default;
};

} // namespace reportdata
