/*
 * Builds short display strings from track and scripture data and decides which artwork references
 * may be loaded. The functions keep no state and leave their arguments unchanged, and an empty
 * optional means there is nothing to show.
 */
#include "features/hymns/application/now_playing_labels.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace lectorio {

std::optional<QString> nowPlayingPositionLabel(const HymnTrack &track, int queueIndex)
{
    const int count = int(track.sources.size());
    if (count == 0)
        return std::nullopt;
    // The empty check above must come first, because clamp needs a lower bound no greater than the
    // upper. With 3 sources, -1 gives 0 and 7 gives 2.
    const int index = std::clamp(queueIndex, 0, count - 1);
    if (track.kind == QStringLiteral("bible"))
        return QStringLiteral("Chapter %1").arg(track.startChapter + index);
    return QStringLiteral("Section %1 of %2").arg(index + 1).arg(count);
}

std::optional<QString> toasterSourceText(const HymnTrack &track)
{
    if (track.isAiChoir)
        return QStringLiteral("A.I. - rendered choir");
    if (track.instrumentUrls.size() < 2 && track.instrument && !track.instrument->isEmpty())
        return track.instrument;
    return std::nullopt;
}

QList<HymnScriptureRef> hymnMetaRefs(const QList<HymnScriptureRef> &all, const QString &hymnId)
{
    QList<HymnScriptureRef> kept;
    QSet<QString> seen;
    for (const HymnScriptureRef &ref : all) {
        if (ref.hymnId != hymnId)
            continue;
        // The separators keep chapter 1 verse 12 apart from chapter 11 verse 2. The end verse is
        // not in the key, so 23:1-6 is left out when 23:1 came first.
        const QString key = ref.bookId + QLatin1Char('|') + QString::number(ref.chapterStart) + QLatin1Char('|') +
                            (ref.verseStart ? QString::number(*ref.verseStart) : QStringLiteral("null"));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept << ref;
    }
    return kept;
}

QString hymnRefLabel(const HymnScriptureRef &ref)
{
    QString label = ref.bookId + QLatin1Char(' ') + QString::number(ref.chapterStart);
    if (ref.verseStart) {
        label += QLatin1Char(':') + QString::number(*ref.verseStart);
        if (ref.verseEnd && *ref.verseEnd != *ref.verseStart)
            label += QLatin1Char('-') + QString::number(*ref.verseEnd);
    }
    return label;
}

bool isLoadableArtworkReference(const QString &reference)
{
    // A path with ".." could climb out of the assets folder. It falls through to the URL test and
    // fails there, having no scheme or host.
    if (reference.startsWith(QStringLiteral("assets/")) && !reference.contains(QStringLiteral("..")))
        return true;
    const QUrl url(reference, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

} // namespace lectorio
