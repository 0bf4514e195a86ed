/*
 * Reads and writes analysis records inside the note of a passage, and turns compared passages into
 * links. The two checks decode the note's content and match records by identity, so neither
 * depends on where in the note a record stands. The two coroutines hold the store through a
 * QPointer, because it may be destroyed while they wait.
 */
#include "features/analysis/application/analysis_study_save.h"

#include "services/study/bible_study_store.h"
#include "services/study/cross_reference_resolver.h"
#include "models/bible/bible_index.h"
#include "services/bible/bible_json_service.h"

#include <algorithm>

namespace lectorio {

QCoro::Task<bool> appendAnalysisBlocks(QPointer<BibleStudyStore> store, QList<NoteBlock> blocks, QString passageId,
                                       QString noteTitle)
{
    if (!store)
        co_return false;
    const std::optional<StudyNote> note = store->getNoteForPassage(passageId);
    QList<NoteBlock> existing;
    if (note)
        existing = NoteDocument::decode(note->content).blocks;
    // No value here means there is nothing to write, and the note is left as it was.
    std::optional<QList<NoteBlock>> next = analysisNoteWithRecord(existing, blocks);
    if (!next)
        co_return false;
    const NoteDocument document{std::move(*next)};
    // An existing note keeps its own title; noteTitle serves just for a new one.
    co_await store->saveOrCreatePassageNote(document.encode(), passageId, note ? note->title : noteTitle);
    co_return true;
}

bool analysisRecordSavedIn(const BibleStudyStore &store, const QString &passageId, const QList<NoteBlock> &blocks)
{
    const std::optional<StoredAnalysis> wanted = analysisRecordOf(blocks);
    const std::optional<StudyNote> note = store.getNoteForPassage(passageId);
    if (!wanted || !note)
        return false;
    const QString identity = wanted->identity();
    // The first record with the identity decides, even when its result differs.
    for (const StoredAnalysis &stored : StoredAnalysis::inNote(note->content))
        if (stored.identity() == identity)
            return stored.result == wanted->result;
    return false;
}

bool interpretiveAnalysisSavedIn(const BibleStudyStore &store, const QString &passageId, const QString &reference,
                                 const QString &translation)
{
    // A bare record with just the reference and translation set is enough to get the identity to
    // look for.
    StoredAnalysis analysed;
    analysed.source.ref = reference;
    analysed.translation = translation;
    const QString identity = analysed.identity();
    const std::optional<StudyNote> note = store.getNoteForPassage(passageId);
    if (!note)
        return false;
    for (const StoredAnalysis &stored : StoredAnalysis::inNote(note->content))
        if (stored.identity() == identity)
            return true;
    return false;
}

QCoro::Task<int> linkAnalysisReferences(QPointer<BibleStudyStore> store, QString passageId,
                                        QList<AnalysisSavedReference> references, QString translationId)
{
    int linked = 0;
    for (const AnalysisSavedReference &reference : references) {
        if (!store)
            co_return linked;
        const QString bookId = resolveCrossRefBookId(reference.bookId).value_or(reference.bookId);
        // The end is never before the start: start 5 with end 0 asks for 5 to 5.
        const std::optional<QString> target = co_await store->ensurePassageForRange(
            bookId, reference.chapter, reference.verseStart, std::max(reference.verseStart, reference.verseEnd),
            translationId);
        // The store is tested again since it may have gone during the wait; the links are read
        // afresh in each round.
        if (!store || !target || *target == passageId
            || analysisReferenceAlreadyLinked(store->references(), passageId, *target))
            continue;
        co_await store->addReference(passageId, *target, reference.type, reference.note);
        ++linked;
    }
    co_return linked;
}

} // namespace lectorio
