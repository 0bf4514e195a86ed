#pragma once

// The journal's one stored text, a JSON array of entries. Reading stops at
// the first element that does not read; that element and every one after it
// are kept as their own text and written back after the entries, so a
// damaged element never costs the ones behind it.

#include "features/journal/domain/journal_entry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct JournalStoredList {
    QList<JournalEntry> entries;
    // Raw JSON texts from the first unreadable element on.
    QStringList keptElements;
    // Set when the text is no JSON array at all.
    std::optional<QString> unreadableText;
};

[[nodiscard]] JournalStoredList readJournalStoredList(const QString &text);
// The array of the entries' JSON objects followed by the kept elements.
[[nodiscard]] QString writeJournalStoredList(const QList<JournalEntry> &entries, const QStringList &keptElements);

} // namespace lectorio
