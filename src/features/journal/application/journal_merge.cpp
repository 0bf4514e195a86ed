/*
 * Folds pulled rows into the local list in one pass, finding entries through a map from id to
 * index. During the pass removals are only marked and conflict copies only collected, so the
 * indexes in the map stay valid; both are applied to the list after the last row. A live row with
 * a local match is checked for a conflict first, then either replaces the entry or fills its gaps.
 */
#include "features/journal/application/journal_merge.h"

#include "services/sync/unsent_study_edits.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace lectorio {
namespace {

// Fills what the local entry lacks from a row that is not newer; true when anything was filled.
bool fillJournalGaps(JournalEntry &local, const JournalEntry &row)
{
    bool filled = false;
    // Only an unset field takes a value, so nothing local is overwritten, and the entry keeps its
    // own update time.
    const auto fill = [&filled](auto &field, const auto &value) {
        if (!field && value) {
            field = value;
            filled = true;
        }
    };
    fill(local.references, row.references);
    fill(local.quiz, row.quiz);
    fill(local.durationMs, row.durationMs);
    return filled;
}

// The row's entry with the local transcripts, and the local values where the row has none.
JournalEntry newerJournalRow(const JournalEntry &local, const JournalEntry &row)
{
    JournalEntry next = row;
    // The transcripts are taken from the local entry even when it has none; the fields below fall
    // back to it only where the row is unset.
    next.transcript = local.transcript;
    next.timedTranscript = local.timedTranscript;
    if (!next.references)
        next.references = local.references;
    if (!next.quiz)
        next.quiz = local.quiz;
    if (!next.durationMs)
        next.durationMs = local.durationMs;
    if (!next.moderationReason)
        next.moderationReason = local.moderationReason;
    return next;
}

// Decides what counts as a conflict. Differences in other fields, such as the quiz or the
// duration, never lead to a copy.
bool sameWords(const JournalEntry &a, const JournalEntry &b)
{
    return a.kind == b.kind && a.title == b.title && a.subtitle == b.subtitle && a.content == b.content
        && a.label == b.label && a.sourceUrl == b.sourceUrl && a.passageId == b.passageId;
}

// The losing side of an entry whose words changed here and on the server since
// the version `held` names, as a copy; none otherwise.
std::optional<JournalEntry> copyOfLoser(const JournalEntry &local, const JournalEntry &row, const QHash<QString, qint64> &held,
                                        const std::function<QString()> &newId)
{
    // Without newId, or for an id absent from `held`, no copy is made; the default arguments
    // therefore turn copies off.
    const auto seen = held.constFind(local.id);
    if (!newId || seen == held.constEnd() || sameWords(local, row))
        return std::nullopt;
    // A side whose time equals the held one has not changed since. With held 100, local 150 and
    // row 170 both moved, and the local side is copied; with local 100 only the server moved and
    // no copy is made.
    if (local.updatedAt.epochMicros == *seen || row.updatedAt.epochMicros == *seen)
        return std::nullopt;
    // Must match the comparison that replaces entries in mergeJournalRows: on equal times the
    // local entry stays, so the row is the one copied.
    const bool localLoses = row.updatedAt.isAfter(local.updatedAt);
    JournalEntry copy = localLoses ? local : row;
    copy.id = newId();
    copy.title = keptCopyTitle(copy.title, localLoses);
    return copy;
}

} // namespace

JournalMergeOutcome mergeJournalRows(QList<JournalEntry> &local, const QList<RemoteJournalEntry> &rows,
                                     const QSet<QString> &pendingDeletes, const QHash<QString, qint64> &held,
                                     const std::function<QString()> &newId)
{
    QList<JournalEntry> copies;
    JournalMergeOutcome outcome;
    QHash<QString, qsizetype> firstIndex;
    firstIndex.reserve(local.size() + rows.size());
    // If an id occurs twice in the list, rows are matched against its first entry.
    for (qsizetype i = 0; i < local.size(); ++i)
        if (!firstIndex.contains(local[i].id))
            firstIndex.insert(local[i].id, i);
    std::vector<bool> removed(std::size_t(local.size()), false);

    for (const RemoteJournalEntry &row : rows) {
        const QString &id = row.entry.id;
        const auto found = firstIndex.constFind(id);
        if (row.deletedAt) {
            if (found == firstIndex.constEnd())
                continue;
            const qsizetype at = *found;
            // Only a deletion strictly earlier than the local change is overruled: deleted at 200
            // and changed at 201 stays, changed at 200 goes.
            if (row.deletedAt->isBefore(local[at].updatedAt)) {
                outcome.keptOverTombstones.insert(id);
                continue;
            }
            removed[std::size_t(at)] = true;
            outcome.changed = true;
            firstIndex.remove(id);
            // The next unmarked entry with the same id takes over in the map, so a later row finds
            // it and is not appended beside it.
            for (qsizetype later = at + 1; later < local.size(); ++later) {
                if (!removed[std::size_t(later)] && local[later].id == id) {
                    firstIndex.insert(id, later);
                    break;
                }
            }
            continue;
        }
        if (found == firstIndex.constEnd()) {
            if (pendingDeletes.contains(id))
                continue;
            local.append(row.entry);
            // The marks run parallel to the list and must grow with it, since a later tombstone
            // may index the new entry.
            removed.push_back(false);
            firstIndex.insert(id, local.size() - 1);
            outcome.changed = true;
            continue;
        }
        JournalEntry &entry = local[*found];
        // Has to run before the entry is replaced, because it compares and may copy the local
        // words.
        if (std::optional<JournalEntry> copy = copyOfLoser(entry, row.entry, held, newId))
            copies.append(std::move(*copy));
        if (row.entry.updatedAt.isAfter(entry.updatedAt)) {
            JournalEntry next = newerJournalRow(entry, row.entry);
            // A newer row that leads to an identical entry does not count as a change.
            if (!(next == entry)) {
                entry = std::move(next);
                outcome.changed = true;
            }
        } else if (fillJournalGaps(entry, row.entry)) {
            outcome.changed = true;
        }
    }

    if (std::find(removed.cbegin(), removed.cend(), true) != removed.cend()) {
        QList<JournalEntry> kept;
        kept.reserve(local.size());
        for (qsizetype i = 0; i < local.size(); ++i)
            if (!removed[std::size_t(i)])
                kept.append(std::move(local[i]));
        local = std::move(kept);
    }
    if (!copies.isEmpty()) {
        outcome.keptCopies = int(copies.size());
        outcome.changed = true;
        local += copies;
    }
    return outcome;
}

} // namespace lectorio
