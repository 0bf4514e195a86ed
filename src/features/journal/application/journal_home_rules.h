#pragma once

// What the journal home shows of the store: the search rule, the order of
// the grid (pinned first) and the kinds that earn a filter tab.

#include "features/journal/domain/journal_entry.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// The search text trimmed and lower-cased.
[[nodiscard]] QString journalSearchQuery(const QString &text);

class JournalEntryMatcher final {
public:
    // The kind filter first; a locked entry matches only the empty query and
    // is never searched; otherwise title, label or the notes' plain text.
    [[nodiscard]] bool matches(const JournalEntry &entry, const QString &query,
                               std::optional<JournalEntryKind> filter) const;
    // The entries that match, pinned ones first, each group in the given order.
    [[nodiscard]] QList<JournalEntry> ordered(const QList<JournalEntry> &entries, const QString &query,
                                              std::optional<JournalEntryKind> filter) const;

private:
    // The lower-cased projection of each content text seen, kept across keystrokes.
    [[nodiscard]] const QString &projectionOf(const QString &content) const;
    mutable QHash<QString, QString> _projections;
};

// The kinds that occur, in the tabs' fixed order; empty when fewer than two occur.
[[nodiscard]] QList<JournalEntryKind> journalTabKinds(const QList<JournalEntry> &entries);

// Whether any entry is of the kind (a chosen filter with none left is dropped).
[[nodiscard]] bool journalHasKind(const QList<JournalEntry> &entries, JournalEntryKind kind);

} // namespace lectorio
