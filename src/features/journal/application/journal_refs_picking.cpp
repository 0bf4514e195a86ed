/*
 * Holds the rules for picking passages to analyse together. Picks are stored as passage keys, not
 * positions, so the list is passed in again whenever picks are compared with it or turned back
 * into passages.
 */
#include "features/journal/application/journal_refs_picking.h"

namespace lectorio {

QString journalRefsModeLabel(JournalRefsMode mode)
{
    switch (mode) {
    case JournalRefsMode::passages:
        return QStringLiteral("Passages");
    case JournalRefsMode::theologians:
        return QStringLiteral("Theologians");
    case JournalRefsMode::words:
        return QStringLiteral("Lexicon");
    case JournalRefsMode::topics:
        return QStringLiteral("Topics");
    }
    return {};
}

void JournalRefsPicking::_setMode(JournalRefsMode next)
{
    mode = next;
    selecting = false;
    picked.clear();
}

void JournalRefsPicking::_toggleSelecting()
{
    selecting = !selecting;
    if (!selecting)
        picked.clear();
}

void JournalRefsPicking::_togglePick(const JournalReference &passage)
{
    const QString key = passage.key();
    // Unpicking is tested before the limit, so a pick can still be taken back when six are held.
    if (picked.contains(key))
        picked.remove(key);
    else if (picked.size() < kMaxPicked)
        picked.insert(key);
}

void JournalRefsPicking::_selectAllOrClear(const QList<JournalReference> &passages)
{
    // Has to be asked before the clear, which would empty the very set it looks at.
    const bool all = _allSelected(passages);
    picked.clear();
    if (all)
        return;
    for (const JournalReference &passage : passages) {
        if (picked.size() >= kMaxPicked)
            break;
        // The set ignores a key it already holds, so passages that share a key use up one pick
        // between them.
        picked.insert(passage.key());
    }
}

bool JournalRefsPicking::_allSelected(const QList<JournalReference> &passages) const
{
    // Six picks count as all, whatever the list's length. With ten passages, the second press of
    // select-all therefore clears instead of picking the same six again.
    if (picked.size() >= kMaxPicked)
        return true;
    for (const JournalReference &passage : passages)
        if (!picked.contains(passage.key()))
            return false;
    return true;
}

QList<JournalReference> JournalRefsPicking::_selectedRefs(const QList<JournalReference> &passages) const
{
    QList<JournalReference> chosen;
    // A picked key that the given list lacks yields nothing.
    for (const JournalReference &passage : passages)
        if (picked.contains(passage.key()))
            chosen.append(passage);
    return chosen;
}

bool journalRefsCanSelect(JournalRefsMode mode, qsizetype passages)
{
    return mode == JournalRefsMode::passages && passages >= 2;
}

QString journalAnalyzeAllTitle(qsizetype passages)
{
    if (passages > JournalRefsPicking::kMaxPicked)
        return QStringLiteral("Select up to 6 to compare");
    return QStringLiteral("Analyze all %1 references together").arg(passages);
}

} // namespace lectorio
