#pragma once

// The actions of a journal entry's sheet, which rows an entry offers, and
// the field changes they make on the store's current entry.

#include "features/journal/domain/journal_entry.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class JournalStore;

enum class JournalEntryAction { pin, label, lock, share, duplicate, delete_ };

struct JournalEntryActionRow {
    QString icon;
    QString text;
    JournalEntryAction action;
    bool destructive = false;
    friend bool operator==(const JournalEntryActionRow &, const JournalEntryActionRow &) = default;
};

// A locked entry: pin, unlock, delete; an unlocked one all but unlock. No
// copy while the entry is processing: no ingest would serve the copy.
[[nodiscard]] QList<JournalEntryActionRow> journalEntryActionRows(const JournalEntry &entry, const QString &shareIcon);
// "Locked entry" or the title.
[[nodiscard]] QString journalEntryActionsHeading(const JournalEntry &entry);

// Each reads the entry again and changes only its own field, leaving
// `updatedAt` alone, so a change that landed meanwhile (an ingest ending)
// stays; an entry gone meanwhile is left alone.
QCoro::Task<> toggleJournalPin(QPointer<JournalStore> store, QString entryId);
QCoro::Task<> setJournalLocked(QPointer<JournalStore> store, QString entryId, bool locked);
// Trimmed; the empty text removes the label.
QCoro::Task<> setJournalLabel(QPointer<JournalStore> store, QString entryId, QString label);

} // namespace lectorio
