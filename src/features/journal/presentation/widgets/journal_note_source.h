#pragma once

// The inline note editor's way into a journal entry's notes: read from and
// saved through the journal store, whatever study store the editor holds.

#include "features/study/presentation/widgets/note_inline_source.h"

#include <QPointer>
#include <QString>

namespace lectorio {

class JournalStore;

class JournalNoteSource final : public InlineNoteSource {
public:
    JournalNoteSource(QPointer<JournalStore> journal, QString entryId)
        : journal(std::move(journal)), entryId(std::move(entryId))
    {
    }
    [[nodiscard]] QString readContent(const BibleStudyStore &store) const override;
    // Replaces the notes (and the title when it is not blank); a gone entry is left alone.
    QCoro::Task<> save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title) override;

    QPointer<JournalStore> journal;
    QString entryId;
};

} // namespace lectorio
