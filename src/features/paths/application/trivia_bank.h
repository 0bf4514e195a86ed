#pragma once

// The index and the chapter headings of the offline trivia bank.

#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

namespace lectorio {

struct TriviaIndex final {
    // Book id to chapter number to the number stored for it (never read).
    QMap<QString, QMap<int, int>> books;

    // Chapter keys that are not integers are skipped; a missing "books" is empty.
    [[nodiscard]] static TriviaIndex fromJson(const Json &object);
    [[nodiscard]] QMap<int, int> chaptersOf(const QString &bookId) const { return books.value(bookId); }
    [[nodiscard]] int chapterCount() const;
};

struct TriviaChapterHeading final {
    QString title; // trimmed
    int verse = 0; // 1 opens the chapter
};

struct TriviaHeadings final {
    // Book id to its chapters' headings, in the file's order.
    QList<QPair<QString, QList<QPair<int, TriviaChapterHeading>>>> books;

    // Throws JsonError when a book or chapter member is not an object.
    [[nodiscard]] static TriviaHeadings fromJson(const Json &object);
    [[nodiscard]] std::optional<TriviaChapterHeading> headingOf(const QString &bookId, int chapter) const;
    // The first heading at verse 1 among the chapters, else the first heading found.
    [[nodiscard]] std::optional<QString> levelTitle(const QString &bookId, const QList<int> &chapters) const;
};

// A chapter key of the bank's files: decimal digits only.
[[nodiscard]] std::optional<int> triviaChapterKey(const std::string &key);

} // namespace lectorio
