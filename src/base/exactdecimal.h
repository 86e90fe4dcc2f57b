#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A decimal number that adds without binary noise: each real is taken at
// its shortest decimal text (the text that reads back as it), so that
// 0.1 + 0.2 makes exactly 0.3. It holds eighteen decimals, far more than
// any amount or quantity of the shop carries.
class ExactDecimal {
public:
    ExactDecimal() = default;
    static ExactDecimal fromDouble(double x);
    // The value a text of shortest() or fixed() writes, read back exactly:
    // an optional "-", digits, and at most eighteen decimals after a point.
    // Nothing for any other text.
    static std::optional<ExactDecimal> fromText(QStringView text);

    ExactDecimal& operator+=(const ExactDecimal& other);
    ExactDecimal& operator-=(const ExactDecimal& other);

    // Rounded to `places` decimals, halves away from zero, written with
    // exactly that many decimals and no thousands separators: "12.35".
    QString fixed(int places) const;
    // The same rounding as a number: the double nearest to `fixed`.
    double rounded(int places) const;
    // The shortest decimal text: no trailing zeros and no point for a
    // whole number ("4", "2.5", "-0.125").
    QString shortest() const;

private:
    static constexpr int scale = 18;
    __int128 m_units = 0; // the value times 10^18
};
