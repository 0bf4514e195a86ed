/*
 * Builds journal entries in memory and applies the title and label rules; nothing is stored here.
 * New entries start in one shared helper that stamps them with a single time, and the callers then
 * add what their kind needs. A duplicate starts from the full entry and clears selected fields
 * instead. Label length and clipping count with the same boundary finder, so they agree on what a
 * character is.
 */
#include "features/journal/application/journal_new_entries.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace lectorio {

namespace {

JournalEntry journalEntryMadeAt(const MicroDateTime &now, JournalEntryKind kind, QString title, QString subtitle,
                                JournalIngestStatus status)
{
    JournalEntry entry;
    // The id comes from the time alone, so two entries made with the same `now` would share an id.
    entry.id = JournalEntry::idFor(now);
    entry.kind = kind;
    entry.title = std::move(title);
    entry.subtitle = std::move(subtitle);
    entry.status = status;
    entry.createdAt = now;
    entry.updatedAt = now;
    return entry;
}

} // namespace

QString journalFileTitle(const QString &fileName)
{
    // Only the last extension goes: "talk.final.mp3" becomes "talk.final", while ".notes" stays
    // whole because its dot is at 0.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    // Sizes are UTF-16 units: a base of 60 is kept, one of 61 becomes 57 plus the ellipsis, 58 in
    // all.
    return base.size() > 60 ? base.left(57) + QChar(0x2026) : base;
}

JournalEntry newJournalNoteEntry(const MicroDateTime &now)
{
    return journalEntryMadeAt(now, JournalEntryKind::note, QStringLiteral("Note"), QStringLiteral("Note"),
                              JournalIngestStatus::ready);
}

JournalEntry newJournalBibleStudyEntry(const QString &passageId, const std::optional<QString> &reference,
                                       const MicroDateTime &now)
{
    JournalEntry entry = journalEntryMadeAt(now, JournalEntryKind::bibleStudy, reference.value_or(passageId),
                                            QStringLiteral("Bible Study"), JournalIngestStatus::ready);
    entry.passageId = passageId;
    return entry;
}

JournalEntry newJournalProcessingEntry(JournalEntryKind kind, const QString &subtitle, const QString &title,
                                       std::optional<qint64> durationMs, const MicroDateTime &now)
{
    JournalEntry entry = journalEntryMadeAt(now, kind, title, subtitle, JournalIngestStatus::processing);
    entry.durationMs = durationMs;
    return entry;
}

JournalEntry newJournalDrawingEntry(const QString &pngPath, const MicroDateTime &now)
{
    JournalEntry entry = journalEntryMadeAt(now, JournalEntryKind::drawing, QStringLiteral("Drawing"),
                                            QStringLiteral("Sketch"), JournalIngestStatus::ready);
    entry.sourceUrl = pngPath;
    return entry;
}

JournalEntry duplicateJournalEntry(const JournalEntry &entry, const MicroDateTime &now)
{
    // Whatever is not reset below is carried over, including content, label, status and the plain
    // transcript.
    JournalEntry copy = entry;
    copy.id = JournalEntry::idFor(now);
    copy.title = entry.title + QStringLiteral(" (copy)");
    copy.createdAt = now;
    copy.updatedAt = now;
    copy.pinned = false;
    copy.locked = false;
    copy.timedTranscript.reset();
    copy.references.reset();
    copy.quiz.reset();
    return copy;
}

QStringList journalLabelSuggestions(const QList<JournalEntry> &entries, const QString &entryId)
{
    QSet<QString> seen;
    QStringList labels;
    for (const JournalEntry &entry : entries)
        if (entry.id != entryId && !entry.label.isEmpty() && !seen.contains(entry.label)) {
            seen.insert(entry.label);
            labels.append(entry.label);
        }
    // QString's default order compares code units, so "Zeal" sorts before "apple".
    std::sort(labels.begin(), labels.end());
    return labels;
}

int journalLabelLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder returns -1 past the end, which stops the count. A letter followed by a combining
    // accent counts as one.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString journalLabelClipped(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype at = 0;
    while (count < kJournalLabelMaxLength) {
        const qsizetype next = finder.toNextBoundary();
        // The text ran out before the limit, so it fits and is returned unchanged; this also
        // covers empty text.
        if (next < 0)
            return text;
        at = next;
        ++count;
    }
    // `at` is the end of the 24th cluster, so the cut never splits a surrogate pair or an accent
    // from its letter.
    return text.left(at);
}

} // namespace lectorio
