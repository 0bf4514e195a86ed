#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace lectorio {

// The letters word study compares: ASCII letters and digits and U+00C0 to
// U+00FF without U+00D7 and U+00F7.
[[nodiscard]] inline bool isStudyLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
           || (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7);
}

// The text without its leading and trailing runs of other characters.
[[nodiscard]] inline QString trimmedToStudyLetters(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && !isStudyLetter(text.at(first)))
        ++first;
    while (last > first && !isStudyLetter(text.at(last - 1)))
        --last;
    return text.mid(first, last - first).toString();
}

} // namespace lectorio
