#pragma once

// The hand-written original-language keywords of the five chapters that have
// a hand-made scene.

#include "features/living_scene/application/original_word.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lectorio {

struct ChapterKeyword final {
    OriginalWord word;
    // Lower case; set on every keyword of a verse that has several, and the
    // answer containing it picks that keyword.
    std::optional<QString> cue;

    friend bool operator==(const ChapterKeyword &, const ChapterKeyword &) = default;
};

// Verse number to its keywords, in ascending verse order.
using ChapterKeywordTable = QMap<int, QList<ChapterKeyword>>;

// Scene key ("genesis.2") to the chapter's table, in table order.
[[nodiscard]] const QList<std::pair<QString, const ChapterKeywordTable *>> &kSceneKeywordTables();

// The table of the book's chapter, or null when it has none.
[[nodiscard]] const ChapterKeywordTable *chapterKeywordsFor(const QString &bookId, int chapter);

} // namespace lectorio
