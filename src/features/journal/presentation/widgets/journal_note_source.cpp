/*
 * Reads and writes an entry's notes by id through a weakly held journal store; once that store is
 * destroyed, reading gives empty text and saving does nothing, as reading an unknown id also does.
 */
#include "features/journal/presentation/widgets/journal_note_source.h"

#include "features/journal/application/journal_store.h"

namespace lectorio {

QString JournalNoteSource::readContent(const BibleStudyStore &) const
{
    if (!journal)
        return {};
    const std::optional<JournalEntry> entry = journal->byId(entryId);
    return entry ? entry->content.value_or(QString()) : QString();
}

QCoro::Task<> JournalNoteSource::save(QPointer<BibleStudyStore>, QString content, std::optional<QString> title)
{
    if (!journal)
        co_return;
    QCoro::Task<> saving = journal->updateContent(entryId, std::move(content), std::move(title));
    co_await std::move(saving);
}

} // namespace lectorio
