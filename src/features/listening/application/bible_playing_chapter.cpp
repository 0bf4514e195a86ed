/*
 * Builds the ":"-joined ids of Bible recordings and reads them back from the player.
 * `playingBibleChapter` depends on the layout `bibleTrackId` writes, so the two must change
 * together, and a ":" inside a translation id would shift the parts.
 */
#include "features/listening/application/bible_playing_chapter.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"

namespace lectorio {

QString bibleChapterKey(const QString &translation, const QString &bookId, int chapter)
{
    return translation + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
}

QString bibleTrackId(const QString &translation, const QString &bookId)
{
    return QStringLiteral("bible:") + translation + QLatin1Char(':') + bookId;
}

bool isBibleTrackCurrent(const HymnAudioPlaybackStore &player)
{
    // The pointer is tested before `kind` is read; the functions below rely on this check when
    // they dereference the current track.
    return player.currentTrack() && player.currentTrack()->kind == QLatin1String("bible");
}

std::optional<int> bibleChapterAt(const HymnAudioPlaybackStore &player)
{
    if (!isBibleTrackCurrent(player))
        return std::nullopt;
    return player.currentTrack()->startChapter + player.queueIndex();
}

std::optional<BiblePlayingChapter> playingBibleChapter(const HymnAudioPlaybackStore &player)
{
    if (!isBibleTrackCurrent(player))
        return std::nullopt;
    const HymnTrack &track = *player.currentTrack();
    const QStringList parts = track.id.split(QLatin1Char(':'));
    // Needed before the at() calls, which must stay in range: "bible:x" splits into two parts and
    // is refused, "bible:x:y" into three and passes.
    if (parts.size() < 3)
        return std::nullopt;
    // A Bible track keeps its book id where a hymn keeps the hymn's.
    const QString bookId = track.hymnId && !track.hymnId->isEmpty() ? *track.hymnId : parts.at(2);
    return BiblePlayingChapter{parts.at(1), bookId, track.startChapter + player.queueIndex()};
}

} // namespace lectorio
