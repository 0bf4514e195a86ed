#pragma once

// The Scripture coordinates a devotional step's route carries in its query
// ("/bible?book=john&chapter=3&verse=16-20").

#include "services/devotional/progress/devotional_passage_focus.h"

#include <QString>

#include <optional>

namespace lectorio {

struct DevotionalBookChapter {
    QString bookId;
    int chapter = 0;
    friend bool operator==(const DevotionalBookChapter &, const DevotionalBookChapter &) = default;
};

struct DevotionalVerseCoords {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    friend bool operator==(const DevotionalVerseCoords &, const DevotionalVerseCoords &) = default;
};

// The query value of a route; none when absent or the route does not parse.
[[nodiscard]] std::optional<QString> devotionalRouteValue(const QString &route, const QString &key);
// A non-empty "book" and an integer "chapter", else none.
[[nodiscard]] std::optional<DevotionalBookChapter> devotionalBookChapterOf(const QString &route);
// Book, chapter and a single integer verse ("16-20" is none).
[[nodiscard]] std::optional<DevotionalVerseCoords> devotionalVerseCoordsOf(const QString &route);
// The focus of "verse": "12" → 12..12, "12-15" → 12..15, "12-x" → 12..12; empty without one.
[[nodiscard]] DevotionalFocusRange devotionalScriptureFocusOf(const QString &route);

} // namespace lectorio
