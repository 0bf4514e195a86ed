/*
 * Connects the editor to one stored note, addressed by passage, by verse or by verse range.
 * Reading is immediate and gives an empty string when nothing is found, while saving is a
 * coroutine that does nothing once the store is gone. A range is first turned into a passage id,
 * and saving text to a range without one creates the passage first.
 */
#include "features/study/presentation/widgets/note_inline_source.h"

#include "services/study/bible_study_store.h"

namespace lectorio {

QString PassageNoteSource::readContent(const BibleStudyStore &store) const
{
    const std::optional<StudyNote> note = store.getNoteForPassage(passageId);
    return note ? note->content : QString();
}

QCoro::Task<> PassageNoteSource::save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title)
{
    if (store)
        co_await store->saveOrCreatePassageNote(std::move(content), passageId, std::move(title));
}

QString VerseNoteSource::readContent(const BibleStudyStore &store) const
{
    const QList<VerseNoteHit> hits = store.getVerseNoteAppearancesForVerse(bookId, chapter, verse);
    // When the store lists several notes for the verse, the first one is shown.
    return hits.isEmpty() ? QString() : hits.first().note.content;
}

QCoro::Task<> VerseNoteSource::save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title)
{
    // The title is passed as a plain string here, so a missing one becomes empty.
    if (store)
        co_await store->saveOrCreateVerseNote(bookId, chapter, std::move(content), title.value_or(QString()), verse);
}

QString RangeNoteSource::readContent(const BibleStudyStore &store) const
{
    const std::optional<QString> passageId = store.passageIdForRange(bookId, chapter, firstVerse, lastVerse);
    if (!passageId)
        return {};
    const std::optional<StudyNote> note = store.getNoteForPassage(*passageId);
    return note ? note->content : QString();
}

QCoro::Task<> RangeNoteSource::save(QPointer<BibleStudyStore> store, QString content, std::optional<QString> title)
{
    if (!store)
        co_return;
    std::optional<QString> passageId = store->passageIdForRange(bookId, chapter, firstVerse, lastVerse);
    // Blank text without a passage has nothing to remove. With a passage it goes on, so that the
    // store can remove the note.
    if (content.trimmed().isEmpty() && !passageId)
        co_return;
    if (!passageId) {
        passageId = co_await store->ensurePassageForRange(bookId, chapter, firstVerse, lastVerse, translationId);
        // The store may have been destroyed during the wait, so the pointer is tested again.
        if (!store)
            co_return;
    }
    if (passageId)
        co_await store->saveOrCreatePassageNote(std::move(content), *passageId, std::move(title));
}

} // namespace lectorio
