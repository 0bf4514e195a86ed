/*
 * Prepares the hymn results of a verse for display and playback. Results are first grouped by
 * hymn, and one group's results then yield the traditions, the subtitle and the recordings of its
 * card. The recording URLs chosen there feed the track builders, with piano and organ first
 * gathered into an ordered instrument list. The functions keep no state, and the lists they build
 * follow the order of their input.
 */
#include "features/verse_sheet/application/verse_hymn_lookup.h"

#include "utils/book_name_format.h"

#include <QHash>

namespace lectorio {
namespace {

// Takes the URL to test as a callable, so one search serves the choir, piano and organ. A missing
// URL and an empty one count the same. The 0 returned when nothing matches is also a valid index,
// so the caller must rule out an empty list before using it and check the URL afterwards.
template <typename Url> int firstResultWith(const QList<HymnLookupResult> &results, Url url)
{
    for (int i = 0; i < results.size(); ++i)
        if (!url(results[i]).value_or(QString()).isEmpty())
            return i;
    return 0;
}

} // namespace

QList<HymnLookupGroup> groupHymnLookups(const QList<HymnLookupResult> &results)
{
    QList<HymnLookupGroup> groups;
    // Maps a hymn id to its position in the groups. A position stays right while the list grows,
    // whereas a pointer to a group could dangle after an append.
    QHash<QString, qsizetype> at;
    for (const HymnLookupResult &result : results) {
        const auto found = at.constFind(result.hymn.id);
        if (found != at.constEnd()) {
            groups[*found].results.append(result);
            continue;
        }
        // The size is read before the append, so it equals the index the new group is about to
        // get; swapping the two lines would store an index one too high.
        at.insert(result.hymn.id, groups.size());
        groups.append({result.hymn.id, {result}});
    }
    return groups;
}

QStringList uniqueHymnTraditions(const QList<HymnLookupResult> &results)
{
    QStringList traditions;
    for (const HymnLookupResult &result : results) {
        if (!result.hymnal || result.hymnal->tradition.isEmpty())
            continue;
        // The list itself is searched for duplicates, which keeps first-seen order; a set would
        // lose it.
        if (!traditions.contains(result.hymnal->tradition))
            traditions.append(result.hymnal->tradition);
    }
    return traditions;
}

std::optional<QString> hymnTrackSubtitle(const HymnLookupResult &result)
{
    QStringList parts;
    if (result.hymnal)
        parts.append(result.hymnal->name);
    if (result.tune)
        parts.append(result.tune->name);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString formatHymnScriptureRange(const HymnScriptureRef &ref)
{
    const QString name = formatBookName(ref.bookId);
    QString head = name + QLatin1Char(' ') + QString::number(ref.chapterStart);
    if (ref.verseStart)
        head += QLatin1Char(':') + QString::number(*ref.verseStart);
    const QString type = QStringLiteral(" \u00B7 ") + ref.refType;
    // Without an end chapter the range ends in the chapter where it starts.
    const int lastChapter = ref.chapterEnd.value_or(ref.chapterStart);
    // Covers references with no end verse and ranges that start and end on the same verse: chapter
    // 23 with verses 1 to 1 gives "Psalms 23:1", not "Psalms 23:1–1".
    if (!ref.verseEnd || (lastChapter == ref.chapterStart && ref.verseEnd == ref.verseStart))
        return head + type;
    if (lastChapter == ref.chapterStart)
        return head + QStringLiteral("\u2013") + QString::number(*ref.verseEnd) + type;
    return head + QStringLiteral(" \u2013 ") + name + QLatin1Char(' ') + QString::number(lastChapter) + QLatin1Char(':')
           + QString::number(*ref.verseEnd) + type;
}

HymnCardRecordings hymnCardRecordings(const QList<HymnLookupResult> &results)
{
    HymnCardRecordings recordings;
    // Needed because the fallback index 0 below would be out of range in an empty list.
    if (results.isEmpty())
        return recordings;
    // Each kind is searched on its own, so one card can draw on several results. With three
    // results where just the third has a choir URL and just the second a piano URL, the sources
    // are 2 and 1, while the organ gets source 0 and an empty URL.
    recordings.choirSource = firstResultWith(results, [](const HymnLookupResult &r) { return r.audioUrl; });
    recordings.choirUrl = results[recordings.choirSource].audioUrl.value_or(QString());
    recordings.pianoSource = firstResultWith(results, [](const HymnLookupResult &r) { return r.audioUrlPiano; });
    recordings.pianoUrl = results[recordings.pianoSource].audioUrlPiano.value_or(QString());
    recordings.organSource = firstResultWith(results, [](const HymnLookupResult &r) { return r.audioUrlOrgan; });
    recordings.organUrl = results[recordings.organSource].audioUrlOrgan.value_or(QString());
    return recordings;
}

HymnInstruments hymnInstrumentsOf(const QString &pianoUrl, const QString &organUrl)
{
    HymnInstruments instruments;
    if (!pianoUrl.isEmpty())
        instruments.append({QStringLiteral("Piano"), pianoUrl});
    if (!organUrl.isEmpty())
        instruments.append({QStringLiteral("Organ"), organUrl});
    return instruments;
}

HymnTrack hymnChoirTrack(const Hymn &hymn, const QString &choirUrl, const std::optional<QString> &subtitle,
                         const std::optional<QString> &artwork)
{
    HymnTrack track;
    track.id = hymn.id;
    track.title = hymn.title;
    track.audioUri = choirUrl;
    track.author = subtitle;
    track.isAiChoir = true;
    track.hymnId = hymn.id;
    track.artwork = artwork;
    track.kind = QStringLiteral("hymn");
    return track;
}

// The suffix keeps this id apart from the choir track's, which is the bare hymn id; both tracks
// carry the same hymnId.
QString hymnInstrumentTrackId(const QString &hymnId) { return hymnId + QStringLiteral("#inst"); }

HymnTrack hymnInstrumentTrack(const QString &hymnId, const QString &title, const HymnInstruments &instruments,
                              const std::optional<QString> &subtitle, const std::optional<QString> &artwork)
{
    HymnTrack track;
    track.id = hymnInstrumentTrackId(hymnId);
    track.title = title;
    track.author = subtitle;
    track.hymnId = hymnId;
    track.artwork = artwork;
    track.kind = QStringLiteral("hymn");
    for (const auto &[name, url] : instruments)
        track.instrumentUrls.insert(name, url);
    // With no instruments the track keeps its default audioUri and instrument, as first() must not
    // be called on an empty list.
    if (!instruments.isEmpty()) {
        track.audioUri = instruments.first().second;
        track.instrument = instruments.first().first;
    }
    return track;
}

QList<HymnExternalLink> shownHymnLinks(const QList<HymnExternalLink> &links, bool instrumentShown)
{
    QList<HymnExternalLink> shown;
    for (const HymnExternalLink &link : links)
        if (!(instrumentShown && link.platform == HymnPlatform::hymnary))
            shown.append(link);
    return shown;
}

QString hymnMatchCountLine(int hymns)
{
    // Zero takes the plural: "0 hymns matched for this verse".
    return QString::number(hymns) + (hymns == 1 ? QStringLiteral(" hymn") : QStringLiteral(" hymns"))
           + QStringLiteral(" matched for this verse");
}

} // namespace lectorio
