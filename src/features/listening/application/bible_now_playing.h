#pragma once

// The Bible chapter the app-wide player is at, as the listening views read
// it: parts missing from the track id are left empty rather than refused,
// so a view can still show what it knows.

#include <QString>

#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;

struct BibleNowPlaying {
    QString translation;
    QString bookId;
    int chapter = 0;
    QString title;

    [[nodiscard]] QString key() const;
    friend bool operator==(const BibleNowPlaying &, const BibleNowPlaying &) = default;
};

// None unless the current track is of kind "bible".
[[nodiscard]] std::optional<BibleNowPlaying> bibleNowPlaying(const HymnAudioPlaybackStore &player);

// "/bible?book=…&chapter=…&translation=…".
[[nodiscard]] QString bibleChapterLocation(const QString &bookId, int chapter, const QString &translation);

} // namespace lectorio
