/*
 * Keeps a sum as a kept number, a waiting operation and the text being typed. digit and point grow
 * the text; operation and equals turn it into a number and fold it into the kept one through
 * apply, so sums run from left to right without precedence. A division by zero puts the object in
 * a failed state, which operation and equals ignore and which the other keys leave by clearing.
 * key maps the keyboard onto these same calls, while display and pending only read the state.
 */
#include "ui/widgets/calculator.h"

#include <Qt>

#include <cmath>

namespace {

// Digits of a number typed; a double holds no more.
constexpr int maxDigits = 15;

QString opSign(Calculator::Op op)
{
    switch (op) {
    case Calculator::Op::Add: return QStringLiteral("+");
    case Calculator::Op::Subtract: return QStringLiteral("−");
    case Calculator::Op::Multiply: return QStringLiteral("×");
    case Calculator::Op::Divide: return QStringLiteral("÷");
    }
    return {};
}

} // namespace

QString Calculator::numberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // The fixed format never gives an exponent but always writes ten decimals: 20 comes out as
    // "20.0000000000", loses its zeros and then the bare point.
    QString text = QString::number(value, 'f', 10);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative such as -0.00000000001 is written "-0.0000000000" and trimmed to "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

void Calculator::digit(int d)
{
    if (d < 0 || d > 9)
        return;
    if (m_failed)
        clear();
    // A digit after a result, with no operation, starts a new sum.
    if (m_entry.isEmpty() && !m_op)
        m_kept.reset();
    // A lone zero gives way to the next digit, so 0 then 5 reads "5" and repeated zeros stay one.
    if (m_entry == QLatin1String("0"))
        m_entry.clear();
    // Only digits count towards the limit; the point takes no place.
    int digits = 0;
    for (const QChar c : m_entry)
        digits += c.isDigit() ? 1 : 0;
    if (digits >= maxDigits)
        return;
    m_entry += QChar(u'0' + d);
}

void Calculator::point()
{
    if (m_failed)
        clear();
    if (m_entry.isEmpty() && !m_op)
        m_kept.reset();
    if (m_entry.contains(QLatin1Char('.')))
        return;
    m_entry += m_entry.isEmpty() ? QStringLiteral("0.") : QStringLiteral(".");
}

void Calculator::operation(Op op)
{
    if (m_failed)
        return;
    // With 2 + 3 typed, pressing × first makes 5 the kept number, then × waits; 4 and = give 20.
    if (!m_entry.isEmpty()) {
        if (m_op && m_kept) {
            if (!apply())
                return;
        } else {
            m_kept = entryValue();
        }
        m_entry.clear();
    } else if (!m_kept) {
        // An operation pressed before any number works on zero: −, 5, = gives -5.
        m_kept = 0.0;
    }
    m_op = op;
}

void Calculator::equals()
{
    if (m_failed)
        return;
    if (m_op && m_kept && !m_entry.isEmpty()) {
        if (!apply())
            return;
    } else if (!m_entry.isEmpty()) {
        m_kept = entryValue();
    }
    // With the text empty, display falls back to the kept number, and with no operation waiting
    // the next digit starts afresh. "12 + =" just drops the + and leaves 12.
    m_entry.clear();
    m_op.reset();
}

void Calculator::clear()
{
    m_kept.reset();
    m_op.reset();
    m_entry.clear();
    m_failed = false;
}

void Calculator::backspace()
{
    if (m_failed) {
        clear();
        return;
    }
    if (!m_entry.isEmpty())
        m_entry.chop(1);
    // A zero left alone counts as nothing typed: "0." loses its point and the zero with it.
    if (m_entry == QLatin1String("0"))
        m_entry.clear();
}

bool Calculator::key(int qtKey, const QString& text)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        equals();
        return true;
    case Qt::Key_Backspace:
        backspace();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        clear();
        return true;
    default:
        break;
    }
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    if (c.isDigit()) {
        // Western and Arabic-Indic digits alike.
        digit(c.digitValue());
        return true;
    }
    switch (c.unicode()) {
    case u'.':
    case u',':
    case u'٫':
        point();
        return true;
    case u'+':
        operation(Op::Add);
        return true;
    case u'-':
    case u'−':
        operation(Op::Subtract);
        return true;
    case u'*':
    case u'x':
    case u'X':
    case u'×':
        operation(Op::Multiply);
        return true;
    case u'/':
    case u'÷':
        operation(Op::Divide);
        return true;
    case u'=':
        equals();
        return true;
    default:
        return false;
    }
}

QString Calculator::display() const
{
    if (m_failed)
        return QString();
    if (!m_entry.isEmpty())
        return m_entry;
    return m_kept ? numberText(*m_kept) : QStringLiteral("0");
}

QString Calculator::pending() const
{
    if (m_failed || !m_op || !m_kept)
        return QString();
    return numberText(*m_kept) + QLatin1Char(' ') + opSign(*m_op);
}

double Calculator::entryValue() const
{
    return m_entry.toDouble();
}

// Needs both a kept number and a waiting operation, which operation and equals check before they
// call it.
bool Calculator::apply()
{
    const double operand = entryValue();
    double result = *m_kept;
    switch (*m_op) {
    case Op::Add: result += operand; break;
    case Op::Subtract: result -= operand; break;
    case Op::Multiply: result *= operand; break;
    case Op::Divide:
        if (operand == 0) {
            m_failed = true;
            m_kept.reset();
            m_op.reset();
            m_entry.clear();
            return false;
        }
        result /= operand;
        break;
    }
    // Ten decimals are all the display shows; rounding there drops the
    // binary noise of a sum (0.1 + 0.2 shows 0.3).
    m_kept = std::round(result * 1e10) / 1e10;
    m_op.reset();
    return true;
}
