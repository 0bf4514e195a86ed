#pragma once

#include <QString>

namespace lectorio {

// The verse a note is written about, with the book as the host names it.
struct NoteVerseContext {
    QString book;
    int chapter = 0;
    int verse = 0;

    // "John 3:16".
    [[nodiscard]] QString reference() const
    {
        return book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    }
};

} // namespace lectorio
