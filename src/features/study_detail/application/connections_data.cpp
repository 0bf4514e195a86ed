/*
 * Shapes lookup results for one verse into titled groups of rows. Citations from
 * lettersCitingVerse go into connectionGroups along with hymns, commentaries and confessions that
 * the caller has already looked up, so nothing here loads data. Letter and hymn rows carry a
 * route, while commentary and creed rows carry text instead; that difference decides whether a row
 * opens or unfolds.
 */
#include "features/study_detail/application/connections_data.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace lectorio {

// A passage id "john_3_16" gives the book id "john"; an id without "_" is taken whole.
ConnectionsVerse connectionsVerseOf(const BiblePassage &passage)
{
    return {.book = passage.reference.book,
            .bookId = passage.id.section(QLatin1Char('_'), 0, 0),
            .chapter = passage.reference.chapter,
            .verse = passage.reference.verseStart};
}

// The result follows the order of the references, and a letter with two references covering the
// verse appears twice. References to a letter that isn't in the library are dropped. If two
// letters share an id, the later one wins.
QList<LetterCitation> lettersCitingVerse(const LetterLibrary &library, const QString &bookId, int chapter, int verse)
{
    QHash<QString, Letter> byId;
    for (const Letter &letter : library.letters)
        byId.insert(letter.id, letter);
    QList<LetterCitation> found;
    for (const LetterScriptureRef &ref : library.scriptureRefs) {
        if (!ref.covers(bookId, chapter, verse))
            continue;
        const auto letter = byId.constFind(ref.letterId);
        if (letter != byId.constEnd())
            found.push_back({*letter, ref});
    }
    return found;
}

// A section without a title gives its text alone, and one with only a title is kept. Sections
// ("Q1", "A") and ("", "B") become "Q1\nA\n\nB".
QString confessionDetail(const QList<ConfessionSection> &sections)
{
    QStringList entries;
    for (const ConfessionSection &section : sections) {
        const QString title = section.title.trimmed();
        const QString text = section.text.trimmed();
        const QString entry = title.isEmpty() ? text : title + QLatin1Char('\n') + text;
        if (!entry.trimmed().isEmpty())
            entries.push_back(entry);
    }
    return entries.join(QStringLiteral("\n\n"));
}

QList<ConnGroup> connectionGroups(const QList<LetterCitation> &letters, const QList<HymnLookupResult> &hymns,
                                  const QList<CommentaryEntry> &commentaries, const QList<ConfessionVerseHit> &confessions)
{
    QList<ConnGroup> groups;
    ConnGroup letterGroup{.title = QStringLiteral("Letters"), .icon = QStringLiteral("mail"), .rows = {}};
    for (const LetterCitation &citation : letters)
        letterGroup.rows.push_back({.title = citation.first.shortTitle.value_or(citation.first.title),
                                    .subtitle = citation.first.author,
                                    .detail = std::nullopt,
                                    .route = QStringLiteral("/letters/") + citation.first.id});
    ConnGroup hymnGroup{.title = QStringLiteral("Hymns"), .icon = QStringLiteral("music_note"), .rows = {}};
    // Keyed by hymn and hymnal: a hymn in two hymnals keeps two rows, while repeats within one
    // keep the first result's number.
    QSet<QString> listedSettings;
    for (const HymnLookupResult &hymn : hymns) {
        // Several references of one hymn cover the verse: one row per hymnal still.
        const QString setting = hymn.hymn.id + QLatin1Char('|') + (hymn.hymnal ? hymn.hymnal->id : QString());
        if (listedSettings.contains(setting))
            continue;
        listedSettings.insert(setting);
        QStringList parts;
        if (hymn.hymnal && !hymn.hymnal->name.isEmpty())
            parts.push_back(hymn.hymnal->name);
        if (hymn.hymnNumber && !hymn.hymnNumber->isEmpty())
            parts.push_back(QStringLiteral("No. ") + *hymn.hymnNumber);
        // The id is a query value, so it is percent-encoded; a raw "&" would end it early, whereas
        // "a&b" travels as "a%26b". The encoded bytes are plain ASCII, so fromLatin1 loses
        // nothing.
        hymnGroup.rows.push_back({.title = hymn.hymn.title,
                                  .subtitle = parts.join(QStringLiteral("  \u00B7  ")),
                                  .detail = std::nullopt,
                                  .route = QStringLiteral("/now-playing?play=") +
                                           QString::fromLatin1(QUrl::toPercentEncoding(hymn.hymn.id))});
    }
    ConnGroup commentaryGroup{.title = QStringLiteral("Fathers & commentators"), .icon = QStringLiteral("history_edu"),
                              .rows = {}};
    for (const CommentaryEntry &entry : commentaries)
        commentaryGroup.rows.push_back(
            {.title = entry.author, .subtitle = entry.work.value_or(QString()), .detail = entry.text, .route = std::nullopt});
    ConnGroup creedGroup{.title = QStringLiteral("Creeds"), .icon = QStringLiteral("account_balance"), .rows = {}};
    for (const ConfessionVerseHit &hit : confessions)
        creedGroup.rows.push_back({.title = hit.document.meta.title,
                                   .subtitle = QString::number(hit.sections.size()) + QStringLiteral(" section(s)"),
                                   .detail = confessionDetail(hit.sections),
                                   .route = std::nullopt});
    // This list sets the order of the groups on screen. It holds pointers so that the rows can be
    // moved out instead of copied; the local groups are spent afterwards.
    for (ConnGroup *group : {&letterGroup, &hymnGroup, &commentaryGroup, &creedGroup})
        if (!group->rows.isEmpty())
            groups.push_back(std::move(*group));
    return groups;
}

} // namespace lectorio
