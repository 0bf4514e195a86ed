#pragma once

// Text without the white space (QChar::isSpace) at one of its ends, the other
// end kept as it is.

#include <QString>

namespace lectorio {

[[nodiscard]] inline QString withoutLeadingSpace(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

[[nodiscard]] inline QString withoutTrailingSpace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace lectorio
