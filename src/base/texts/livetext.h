#pragma once

#include <QString>

namespace texts {

// A message read afresh each time it is taken as a text, for a name that
// its readers use as a constant: it follows the language of the moment.
//
//     inline constexpr texts::LiveText<&S::partyExcess> excessText{};
template <QString (*message)()>
struct LiveText {
    operator QString() const { return message(); }
};

} // namespace texts
