#pragma once

// The references tab's state without its widgets: the list shown (passages,
// theologians, lexicon words or topics), whether passages are being picked
// for a joint analysis, and which (never more than six).

#include "features/journal/domain/journal_reference.h"

#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

enum class JournalRefsMode { passages, theologians, words, topics };

// "Passages", "Theologians", "Lexicon", "Topics".
[[nodiscard]] QString journalRefsModeLabel(JournalRefsMode mode);

struct JournalRefsPicking {
    static constexpr int kMaxPicked = 6;

    JournalRefsMode mode = JournalRefsMode::passages;
    bool selecting = false;
    QSet<QString> picked;

    // Any pill, the current one too, leaves selection with nothing picked.
    void _setMode(JournalRefsMode next);
    void _toggleSelecting();
    // Unpicks a picked passage; picks another only while fewer than six are.
    void _togglePick(const JournalReference &passage);
    // Clears when all are picked, else picks the first six.
    void _selectAllOrClear(const QList<JournalReference> &passages);
    [[nodiscard]] bool _allSelected(const QList<JournalReference> &passages) const;
    // The picked passages in list order.
    [[nodiscard]] QList<JournalReference> _selectedRefs(const QList<JournalReference> &passages) const;
    [[nodiscard]] bool isPicked(const JournalReference &passage) const { return picked.contains(passage.key()); }
};

// Selecting is offered in the passages list from two passages on.
[[nodiscard]] bool journalRefsCanSelect(JournalRefsMode mode, qsizetype passages);
// "Analyze all 6 references together", or "Select up to 6 to compare" past six.
[[nodiscard]] QString journalAnalyzeAllTitle(qsizetype passages);

} // namespace lectorio
