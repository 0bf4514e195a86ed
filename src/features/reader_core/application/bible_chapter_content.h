#pragma once

// The first rules of building a chapter: which book and chapter of the
// translation to show, and when the reading position is saved.

#include "models/bible/bible_index.h"

#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

struct ChapterPlacement {
    BibleBookMeta book;
    // Within 1..the book's chapter count.
    int chapter = 1;
    // The translation lacks the requested book; its first book stands in.
    bool bookMissing = false;
};

// None only for an index without books.
[[nodiscard]] std::optional<ChapterPlacement> placeChapter(const BibleIndex &index, const QString &bookId,
                                                           int chapter);

// Translation, book id, chapter and verse (0 without one) joined by ":".
[[nodiscard]] QString readingProgressKey(const QString &translationId, const QString &bookId, int chapter,
                                         std::optional<int> verse);

// Saves the reading position on a build only when it changed since the last save.
class ReadingProgressRecorder final {
public:
    using Save = std::function<void(const QString &bookId, int chapter, const QString &translationId,
                                    std::optional<int> verse)>;

    // ReadingProgressService::instance().save without one.
    explicit ReadingProgressRecorder(Save save = {});

    // The chapter shown is the display chapter of continuous reading when
    // set, else the placed chapter; the target verse counts only without a
    // display chapter. A save that fails is tried again on the next build.
    // True when it saved.
    bool record(const QString &translationId, const QString &bookId, int chapter, std::optional<int> displayChapter,
                std::optional<int> targetVerse);

    [[nodiscard]] const std::optional<QString> &lastKey() const { return _lastKey; }

private:
    Save _save;
    std::optional<QString> _lastKey;
};

} // namespace lectorio
