/*
 * Builds the player's input from a track and its already resolved artwork. Both builders share the
 * address conversion; missing artwork or artist becomes an empty value.
 */
#include "services/hymns/playback/hymn_audio_playback_sources.h"

#include "services/hymns/playback/hymn_track.h"

namespace lectorio {

QUrl audioSourceUrl(const QString &source)
{
    if (source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://")) ||
        source.startsWith(QLatin1String("file:")))
        return QUrl(source);
    return QUrl::fromLocalFile(source);
}

QList<AudioSource> hymnSource(const HymnTrack &track, const std::optional<QUrl> &artwork)
{
    AudioSource source;
    source.url = audioSourceUrl(track.audioUri);
    source.item.id = track.id;
    source.item.title = track.title;
    source.item.artist = track.displaySubtitle().value_or(QString());
    source.item.artworkUri = artwork.value_or(QUrl());
    return {source};
}

QList<AudioSource> queueSource(const HymnTrack &track, const std::optional<QUrl> &artwork)
{
    const bool numbered = track.kind == QLatin1String("bible");
    QList<AudioSource> queue;
    queue.reserve(track.sources.size());
    for (qsizetype i = 0; i < track.sources.size(); ++i) {
        // Numbers start at startChapter, not zero: with startChapter 3 and two sources, a track
        // "t" gives the ids "t:3" and "t:4". The number keeps ids within a queue distinct for
        // every kind of track.
        const QString number = QString::number(track.startChapter + i);
        AudioSource source;
        source.url = audioSourceUrl(track.sources[i]);
        source.item.id = track.id + QLatin1Char(':') + number;
        // A "bible" track titled "Ruth" shows "Ruth 3" for chapter 3, while other kinds repeat the
        // plain title.
        source.item.title = numbered ? track.title + QLatin1Char(' ') + number : track.title;
        source.item.artist = track.author.value_or(QString());
        source.item.artworkUri = artwork.value_or(QUrl());
        queue.append(source);
    }
    return queue;
}

} // namespace lectorio
