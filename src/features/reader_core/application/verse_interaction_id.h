#pragma once

#include <QString>

namespace lectorio {

// How press, selection, flash and mark code name a verse: "john:3:16".
[[nodiscard]] inline QString verseInteractionId(const QString &bookId, int chapter, int verse)
{
    return bookId + QLatin1Char(':') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

} // namespace lectorio
