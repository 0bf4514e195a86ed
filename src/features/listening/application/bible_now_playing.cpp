/*
 * Reads the player's current track into plain values for the views, and builds the reader's route
 * for a chapter from such values. Nothing is cached, so a result is a snapshot that goes stale
 * once the player moves on.
 */
#include "features/listening/application/bible_now_playing.h"

#include "features/listening/application/bible_playing_chapter.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "utils/uri_encoding.h"

namespace lectorio {

QString BibleNowPlaying::key() const { return bibleChapterKey(translation, bookId, chapter); }

std::optional<BibleNowPlaying> bibleNowPlaying(const HymnAudioPlaybackStore &player)
{
    if (!isBibleTrackCurrent(player))
        return std::nullopt;
    const HymnTrack &track = *player.currentTrack();
    const QStringList parts = track.id.split(QLatin1Char(':'));
    BibleNowPlaying playing;
    // value() answers an empty string past the end: the id "bible" gives an empty translation, not
    // an out-of-range access.
    playing.translation = parts.value(1);
    playing.bookId = track.hymnId && !track.hymnId->isEmpty() ? *track.hymnId : parts.value(2);
    // A track that starts at chapter 3 is at chapter 5 when the queue index is 2.
    playing.chapter = track.startChapter + player.queueIndex();
    playing.title = track.title;
    return playing;
}

QString bibleChapterLocation(const QString &bookId, int chapter, const QString &translation)
{
    return QStringLiteral("/bible?") + encodeQuery({{QStringLiteral("book"), bookId},
                                                     {QStringLiteral("chapter"), QString::number(chapter)},
                                                     {QStringLiteral("translation"), translation}});
}

} // namespace lectorio
