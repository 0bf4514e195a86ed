/*
 * Picks and orders the entries for the home grid and works out its tabs. ordered runs matches on
 * each entry and then moves the pinned ones to the front. Titles, labels and notes are lower-cased
 * before a case-sensitive comparison, so the query has to come from journalSearchQuery: "Grace" as
 * typed would find nothing.
 */
#include "features/journal/application/journal_home_rules.h"

#include "services/study/notes/note_document_text.h"

#include <algorithm>

namespace lectorio {

QString journalSearchQuery(const QString &text) { return text.trimmed().toLower(); }

const QString &JournalEntryMatcher::projectionOf(const QString &content) const
{
    // Keyed by the whole text, so edited notes get a new projection and not an outdated one. The
    // returned reference points into the hash and has to be used before the next insertion.
    auto found = _projections.constFind(content);
    if (found == _projections.cend())
        found = _projections.insert(content, plainTextProjection(content).toLower());
    return *found;
}

bool JournalEntryMatcher::matches(const JournalEntry &entry, const QString &query,
                                  std::optional<JournalEntryKind> filter) const
{
    if (filter && entry.kind != *filter)
        return false;
    if (entry.locked)
        return query.isEmpty();
    if (query.isEmpty())
        return true;
    // Title and label go first, so a hit there spares the projection of the notes.
    if (entry.title.toLower().contains(query) || entry.label.toLower().contains(query))
        return true;
    return entry.content && !entry.content->isEmpty() && projectionOf(*entry.content).contains(query);
}

QList<JournalEntry> JournalEntryMatcher::ordered(const QList<JournalEntry> &entries, const QString &query,
                                                 std::optional<JournalEntryKind> filter) const
{
    QList<JournalEntry> shown;
    for (const JournalEntry &entry : entries)
        if (matches(entry, query, filter))
            shown.append(entry);
    // With b and d pinned, a, b, c, d becomes b, d, a, c.
    std::stable_partition(shown.begin(), shown.end(), [](const JournalEntry &entry) { return entry.pinned; });
    return shown;
}

QList<JournalEntryKind> journalTabKinds(const QList<JournalEntry> &entries)
{
    static constexpr JournalEntryKind kOrder[] = {JournalEntryKind::note,        JournalEntryKind::bibleStudy,
                                                  JournalEntryKind::recordAudio, JournalEntryKind::uploadAudio,
                                                  JournalEntryKind::youtube,     JournalEntryKind::drawing};
    QList<JournalEntryKind> kinds;
    for (JournalEntryKind kind : kOrder)
        if (journalHasKind(entries, kind))
            kinds.append(kind);
    // With a single kind, its tab would filter nothing out.
    return kinds.size() < 2 ? QList<JournalEntryKind>() : kinds;
}

bool journalHasKind(const QList<JournalEntry> &entries, JournalEntryKind kind)
{
    return std::any_of(entries.cbegin(), entries.cend(), [kind](const JournalEntry &entry) { return entry.kind == kind; });
}

} // namespace lectorio
