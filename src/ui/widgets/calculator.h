#pragma once

#include <QString>

#include <optional>

// The arithmetic of the pocket calculator of the selling screens: a number
// typed digit by digit, the four operations worked out in the order they
// are pressed (2 + 3 x 4 gives 20), equals, clear and backspace.
class Calculator {
public:
    enum class Op { Add, Subtract, Multiply, Divide };

    void digit(int d);
    void point();
    // An operation after a number works out the one before it; pressed
    // again before the next number, it takes the place of the last one.
    void operation(Op op);
    void equals();
    void clear();
    // Takes back the last digit typed; a result is not edited.
    void backspace();

    // A key typed on the keyboard: the digits (Western or Arabic-Indic),
    // the point (also the comma), + - * x / and their signs, = and Enter,
    // Backspace, Escape and Delete (clear). False for any other key.
    bool key(int qtKey, const QString& text);

    // What the display shows: the number being typed, or the last result
    // ("0" at first). Empty after a division by zero, until the next key.
    QString display() const;
    bool failed() const { return m_failed; }
    // The number kept and the operation waiting for the next number, as
    // "12 +"; empty when none waits.
    QString pending() const;

    // A result as the display writes it: up to ten decimals, no zeros at
    // the end, no exponent.
    static QString numberText(double value);

private:
    double entryValue() const;
    // Works out the waiting operation with the number typed; false on a
    // division by zero.
    bool apply();

    std::optional<double> m_kept;
    std::optional<Op> m_op;
    QString m_entry;
    bool m_failed = false;
};
