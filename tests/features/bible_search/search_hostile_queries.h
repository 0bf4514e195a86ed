#pragma once

// Texts a search field may receive that have broken naive parsers: every one
// must give results or none, quickly, never a crash.

#include <QList>
#include <QString>

namespace lectorio {

struct HostileQuery {
    const char *name;
    QString text;
};

// The text repeated up to at least `length` characters: long enough that a cut
// slower than linear takes far longer than any slow machine takes a linear one.
inline QString hostileTextOfLength(const QString &text, qsizetype length)
{
    return text.repeated((length + text.size() - 1) / text.size());
}

// The length the timed checks grow each hostile text to, and the time it must take at most.
inline constexpr qsizetype kLongHostileText = 200000;
inline constexpr qint64 kLongHostileTextMs = 30000;

inline QList<HostileQuery> hostileSearchQueries()
{
    const QChar nul(char16_t(0));
    return {
        {"quotes only", QStringLiteral("\"\"\"\"\"")},
        {"one quote", QStringLiteral("\"")},
        {"curly quotes only", QString::fromUtf8("\u201C\u201D\u201C")},
        {"pattern characters", QStringLiteral(".*+?()[]{}|\\^$")},
        {"pattern characters around words", QStringLiteral("(love|grace)* [a-z]+ \\d{3} ^God$")},
        {"ten thousand letters", QString(10000, QLatin1Char('a'))},
        {"ten thousand y, stemmed", QString(10000, QLatin1Char('y'))},
        {"five thousand words", QStringLiteral("love ").repeated(2000)},
        {"ten thousand distinct words",
         [] {
             QString text;
             for (int i = 0; text.size() < 10000; ++i)
                 text += QStringLiteral("w%1 ").arg(i);
             return text;
         }()},
        {"blanks between a book and a number", QStringLiteral("John") + QString(5000, QLatin1Char(' ')) + QStringLiteral("x 3")},
        {"long digit run", QStringLiteral("John 3:") + QString(10000, QLatin1Char('9'))},
        {"number beyond an int", QStringLiteral("John 99999999999:1")},
        {"verse beyond an int", QStringLiteral("John 3:99999999999-99999999999")},
        {"right to left", QString::fromUtf8("\u200F\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA "
                                            "\u0627\u0644\u0644\u0647 \u202Egod\u202C")},
        {"lone high surrogate", QStringLiteral("love") + QChar(char16_t(0xD800)) + QStringLiteral("ly")},
        {"lone low surrogate", QChar(char16_t(0xDC00)) + QStringLiteral(" grace")},
        {"surrogate pair split by a space", QChar(char16_t(0xD835)) + QStringLiteral(" ") + QChar(char16_t(0xDC00))},
        {"NUL inside", QStringLiteral("gr") + nul + QStringLiteral("ace ") + nul},
        {"newlines and tabs", QStringLiteral("love\n\tgrace\r\n")},
    };
}

} // namespace lectorio
