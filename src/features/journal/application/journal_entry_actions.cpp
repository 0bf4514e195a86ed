/*
 * Supplies the rows of an entry's action sheet and carries out three of the changes: pin, lock and
 * label. The rows depend only on the entry passed in, while the changes take an id and go through
 * changeJournalField, which looks the entry up in the store and hands back a modified copy.
 */
#include "features/journal/application/journal_entry_actions.h"

#include "features/journal/application/journal_store.h"

#include <functional>

namespace lectorio {

namespace {

QCoro::Task<> changeJournalField(QPointer<JournalStore> store, QString entryId,
                                 std::function<JournalEntry::Changes(const JournalEntry &)> change)
{
    if (!store)
        co_return;
    // Lookup, change and the call to updateEntry follow one another with no suspension between, so
    // no other coroutine on this thread can alter the entry after it was read.
    const std::optional<JournalEntry> current = store->byId(entryId);
    if (!current)
        co_return;
    QCoro::Task<> updating = store->updateEntry(current->copyWith(change(*current)));
    co_await std::move(updating);
}

} // namespace

QList<JournalEntryActionRow> journalEntryActionRows(const JournalEntry &entry, const QString &shareIcon)
{
    QList<JournalEntryActionRow> rows;
    rows.append({entry.pinned ? QStringLiteral("push_pin") : QStringLiteral("push_pin_outlined"),
                 entry.pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to top"), JournalEntryAction::pin});
    // "Unlock" and "Lock entry" carry the same action, so the code that handles `lock` needs the
    // entry's state to know the direction.
    if (entry.locked) {
        rows.append({QStringLiteral("lock_open"), QStringLiteral("Unlock"), JournalEntryAction::lock});
    } else {
        rows.append({QStringLiteral("sell_outlined"),
                     entry.label.isEmpty() ? QStringLiteral("Add label") : QStringLiteral("Edit label \u2014 ") + entry.label,
                     JournalEntryAction::label});
        rows.append({QStringLiteral("lock_outline"), QStringLiteral("Lock entry"), JournalEntryAction::lock});
        rows.append({shareIcon, QStringLiteral("Share as PDF"), JournalEntryAction::share});
        if (entry.status != JournalIngestStatus::processing)
            rows.append({QStringLiteral("content_copy_outlined"), QStringLiteral("Make a copy"),
                         JournalEntryAction::duplicate});
    }
    // The trailing true marks the row as destructive; no other row sets it.
    rows.append({QStringLiteral("delete_outline"), QStringLiteral("Delete entry"), JournalEntryAction::delete_, true});
    return rows;
}

QString journalEntryActionsHeading(const JournalEntry &entry)
{
    return entry.locked ? QStringLiteral("Locked entry") : entry.title;
}

QCoro::Task<> toggleJournalPin(QPointer<JournalStore> store, QString entryId)
{
    // The flip starts from the value in the store, not from the one on screen when the action was
    // chosen.
    QCoro::Task<> changing = changeJournalField(
        store, entryId, [](const JournalEntry &entry) { return JournalEntry::Changes{.pinned = !entry.pinned}; });
    co_await std::move(changing);
}

QCoro::Task<> setJournalLocked(QPointer<JournalStore> store, QString entryId, bool locked)
{
    QCoro::Task<> changing =
        changeJournalField(store, entryId, [locked](const JournalEntry &) { return JournalEntry::Changes{.locked = locked}; });
    co_await std::move(changing);
}

QCoro::Task<> setJournalLabel(QPointer<JournalStore> store, QString entryId, QString label)
{
    // Trimmed once at capture: "  Prayer " is stored as "Prayer", and spaces alone count as the
    // empty text.
    QCoro::Task<> changing = changeJournalField(store, entryId, [trimmed = label.trimmed()](const JournalEntry &) {
        return JournalEntry::Changes{.label = trimmed};
    });
    co_await std::move(changing);
}

} // namespace lectorio
