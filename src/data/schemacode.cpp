#include "data/schemacode.h"

#include <QList>
#include <QSet>

namespace schemacode {
namespace {

struct Token {
    enum Kind { Word, Quoted, String, Other } kind;
    QString text;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f;
}

// SQLite's tokens, as far as telling a call from the rest needs: words,
// quoted names, strings and single characters, without blanks and comments.
QList<Token> tokensOf(const QString& sql)
{
    QList<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    // A doubled quote stands for itself (not inside brackets).
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql.at(i++);
            }
            out.append({c == QLatin1Char('\'') ? Token::String : Token::Quoted, text});
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            out.append({Token::Word, sql.mid(start, i - start)});
        } else {
            out.append({Token::Other, QString(c)});
            ++i;
        }
    }
    return out;
}

bool is(const Token& t, const char* text)
{
    return t.kind != Token::String && t.kind != Token::Quoted && t.text.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

bool isOpen(const QList<Token>& tokens, qsizetype i)
{
    return i < tokens.size() && tokens.at(i).kind == Token::Other && tokens.at(i).text == QLatin1String("(");
}

// Words that stand before a parenthesis without calling anything: SQLite's
// reserved words, which it never takes for a function's name. A word it
// takes for a name where its keyword cannot stand (END, ASC, DESC and the
// like) calls a function of that name.
const QSet<QString>& notCalls()
{
    static const QSet<QString> words{
        QStringLiteral("and"),  QStringLiteral("or"),   QStringLiteral("not"),    QStringLiteral("in"),
        QStringLiteral("is"),   QStringLiteral("between"), QStringLiteral("case"), QStringLiteral("when"),
        QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("cast"),   QStringLiteral("escape"),
        QStringLiteral("as"),   QStringLiteral("where"), QStringLiteral("on"),    QStringLiteral("null"),
        QStringLiteral("distinct"),
    };
    return words;
}

const QSet<QString>& operatorCalls()
{
    static const QSet<QString> words{QStringLiteral("like"), QStringLiteral("glob"), QStringLiteral("regexp"),
                                     QStringLiteral("match")};
    return words;
}

const QSet<QString>& ownCollations()
{
    static const QSet<QString> names{QStringLiteral("binary"), QStringLiteral("nocase"), QStringLiteral("rtrim")};
    return names;
}

// The first call among tokens [from, to).
QString callIn(const QList<Token>& tokens, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        const Token& t = tokens.at(i);
        if (t.kind == Token::String || t.kind == Token::Other)
            continue;
        const QString lower = t.text.toLower();
        if (t.kind == Token::Word && operatorCalls().contains(lower))
            return lower;
        if (isOpen(tokens, i + 1) && (t.kind == Token::Quoted || !notCalls().contains(lower)))
            return t.text;
    }
    return {};
}

// The end of the parenthesised group opened at `open`: the index of its
// closing parenthesis, or the end.
qsizetype closeOf(const QList<Token>& tokens, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (tokens.at(i).kind != Token::Other)
            continue;
        if (tokens.at(i).text == QLatin1String("("))
            ++depth;
        else if (tokens.at(i).text == QLatin1String(")") && --depth == 0)
            return i;
    }
    return tokens.size();
}

QString foreignCollation(const QList<Token>& tokens)
{
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (is(tokens.at(i), "collate") && !ownCollations().contains(tokens.at(i + 1).text.toLower()))
            return tokens.at(i + 1).text;
    }
    return {};
}

} // namespace

QString firstCall(const QString& sql)
{
    const QList<Token> tokens = tokensOf(sql);
    if (QString c = foreignCollation(tokens); !c.isEmpty())
        return c;
    if (tokens.size() < 2 || !is(tokens.at(0), "create"))
        return {};
    const bool index = is(tokens.at(1), "index") || (is(tokens.at(1), "unique") && tokens.size() > 2 && is(tokens.at(2), "index"));
    if (index) {
        // Everything from the column list on: its expressions and its WHERE.
        for (qsizetype i = 2; i + 1 < tokens.size(); ++i) {
            if (is(tokens.at(i), "on"))
                return callIn(tokens, i + 3, tokens.size());
        }
        return {};
    }
    if (!is(tokens.at(1), "table"))
        return {};
    // The CHECK constraints, the generated columns ("AS (...)") and the
    // DEFAULT expressions, each run at every insert.
    for (qsizetype i = 2; i + 1 < tokens.size(); ++i) {
        if ((is(tokens.at(i), "check") || is(tokens.at(i), "as") || is(tokens.at(i), "default")) && isOpen(tokens, i + 1)) {
            const qsizetype close = closeOf(tokens, i + 1);
            if (QString c = callIn(tokens, i + 2, close); !c.isEmpty())
                return c;
        }
    }
    return {};
}

} // namespace schemacode
