#pragma once

// Which Bible chapter the app-wide player is at. A Bible track queues
// consecutive chapter files from its first chapter, so the chapter heard is
// the first chapter plus the player's queue index.

#include <QString>

#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;

// translation id ":" book id ":" chapter: one chapter recording.
[[nodiscard]] QString bibleChapterKey(const QString &translation, const QString &bookId, int chapter);

struct BiblePlayingChapter {
    QString translation;
    QString bookId;
    int chapter = 0;

    [[nodiscard]] QString key() const { return bibleChapterKey(translation, bookId, chapter); }
    friend bool operator==(const BiblePlayingChapter &, const BiblePlayingChapter &) = default;
};

// The track id of a translation's reading of a book.
[[nodiscard]] QString bibleTrackId(const QString &translation, const QString &bookId);

// None unless the current track is of kind "bible" with an id of at least
// three ":" parts ("bible", translation, book).
[[nodiscard]] std::optional<BiblePlayingChapter> playingBibleChapter(const HymnAudioPlaybackStore &player);

// The chapter heard when the current track is of kind "bible", whatever its id.
[[nodiscard]] std::optional<int> bibleChapterAt(const HymnAudioPlaybackStore &player);

[[nodiscard]] bool isBibleTrackCurrent(const HymnAudioPlaybackStore &player);

} // namespace lectorio
