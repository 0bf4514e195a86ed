/*
 * Builds the tracks of the narrated kinds and answers what a track displays and whether it plays
 * as a queue. The three factories share narrationTrack and differ in the kind they set, which
 * isQueue later compares, so a new queued kind has to be added in both places.
 */
#include "services/hymns/playback/hymn_track.h"

namespace lectorio {

namespace {

HymnTrack narrationTrack(const QString &kind, const std::optional<QString> &artwork, const QString &id,
                         const QStringList &sources, const std::optional<QString> &author, const QString &title)
{
    HymnTrack track;
    track.id = id;
    track.title = title;
    // The first source doubles as the track's own address; with no sources the id stands in, so
    // audioUri is empty only if the chosen string is.
    track.audioUri = sources.isEmpty() ? id : sources.first();
    track.author = author;
    track.artwork = artwork;
    track.kind = kind;
    track.sources = sources;
    return track;
}

} // namespace

HymnTrack HymnTrack::bibleChapter(const QString &bookId, const QString &id, const QStringList &sources,
                                  int startChapter, const std::optional<QString> &author, const QString &title)
{
    HymnTrack track = narrationTrack(QStringLiteral("bible"), kAppIconAsset, id, sources, author, title);
    // For a Bible reading this field carries the book's id.
    track.hymnId = bookId;
    track.startChapter = startChapter;
    return track;
}

HymnTrack HymnTrack::confession(const std::optional<QString> &artwork, const QString &id, const QStringList &sources,
                                const std::optional<QString> &author, const QString &title)
{
    return narrationTrack(QStringLiteral("confession"), artwork, id, sources, author, title);
}

HymnTrack HymnTrack::letter(const std::optional<QString> &artwork, const QString &id, const QStringList &sources,
                            const std::optional<QString> &author, const QString &title)
{
    return narrationTrack(QStringLiteral("letter"), artwork, id, sources, author, title);
}

// Everything else, including id, title and sources, is kept, so the copy still counts as the same
// track by id. Passing no instrument clears the old one.
HymnTrack HymnTrack::copyWith(const QString &newAudioUri, const std::optional<QString> &newInstrument) const
{
    HymnTrack copy = *this;
    copy.audioUri = newAudioUri;
    copy.instrument = newInstrument;
    return copy;
}

std::optional<QString> HymnTrack::displaySubtitle() const
{
    QStringList parts;
    // The choir flag outranks the instrument, which is then not shown. An instrument "Organ" with
    // author "A. Writer" gives "Organ · A. Writer"; empty strings count as absent and leave no
    // stray separator.
    if (isAiChoir)
        parts << QStringLiteral("A.I. choir");
    else if (instrument && !instrument->isEmpty())
        parts << *instrument;
    if (author && !author->isEmpty())
        parts << *author;
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

bool HymnTrack::isQueue() const
{
    return kind == QLatin1String("bible") || kind == QLatin1String("confession") || kind == QLatin1String("letter");
}

} // namespace lectorio
