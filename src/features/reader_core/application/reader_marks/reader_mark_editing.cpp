/*
 * Connects the mark picker with the study store and the reader's selection state. Lookups go
 * through the renumbering in mark_numbering, while saves and removals are coroutines that wait for
 * the store. The store and the reader can each go away on their own, so the store is held by a
 * guarded pointer and the save checks the reader again after waiting.
 */
#include "features/reader_core/application/reader_marks/reader_mark_editing.h"

#include "features/reader_core/application/reader_marks/mark_numbering.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "services/study/bible_study_store.h"

#include <algorithm>
#include <stdexcept>

namespace lectorio {
namespace {

struct MarkVerseSpan {
    int first = 0;
    int last = 0;
};

MarkVerseSpan markVerseSpanOf(const TextSelection &selection)
{
    // A selection without an end is one verse, and one stored back to front (7 to 4) is put in
    // order as 4 to 7, which the overlap test relies on.
    const int end = selection.verseEndIndex.value_or(selection.verseIndex);
    return {std::min(selection.verseIndex, end), std::max(selection.verseIndex, end)};
}

// Called inside the coroutines, so the exception is kept in the task and reaches whoever awaits
// it.
BibleStudyStore &markStoreOrThrow(const QPointer<BibleStudyStore> &store)
{
    if (!store)
        throw std::runtime_error("the study data is gone");
    return *store;
}

} // namespace

ReaderMarkEditing::ReaderMarkEditing(const VisibleVerseScopes &scopes, ReaderVerseMarks &marks,
                                     BibleStudyStore &store, TelemetryAction action, QObject *parent)
    : QObject(parent), _words(scopes), _marks(marks), _store(&store), _action(std::move(action))
{
}

void ReaderMarkEditing::_count(const QString &action) const
{
    if (_action)
        _action(action);
}

QList<Markup> ReaderMarkEditing::_marksInScope(const QString &bookId, int chapter, int firstVerse, int lastVerse,
                                               const QString &translationId) const
{
    if (!_store)
        return {};
    QList<Markup> marks;
    const QPointer<BibleStudyStore> store = _store;
    const StoredChapterMarks stored = [store, bookId](int from) { return store->getReaderMarksForChapter(bookId, from); };
    for (const Markup &mark : marksShownInChapter(stored, bookId, chapter, translationId)) {
        if (!mark.selection)
            continue;
        const MarkVerseSpan span = markVerseSpanOf(*mark.selection);
        // Two ranges overlap when each starts no later than the other ends: 3 to 5 touches 5 to 8.
        // A renumbered mark that runs on into the next chapter ends at the largest int, which this
        // test handles as well.
        if (span.first <= lastVerse && span.last >= firstVerse)
            marks.append(mark);
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const Markup &a, const Markup &b) { return a.createdAt > b.createdAt; });
    return marks;
}

// The arguments are taken by value because the coroutine outlives the call; references could
// dangle once it is suspended.
QCoro::Task<bool> ReaderMarkEditing::_saveReaderMark(MarkScope scope, MarkDraft draft, std::optional<Markup> editing)
{
    _count(QStringLiteral("mark_save"));
    // Taken before the first wait: afterwards `this` may be destroyed, so members are then reached
    // through `self` alone.
    QPointer<ReaderMarkEditing> self(this);
    BibleStudyStore &store = markStoreOrThrow(_store);
    if (!editing) {
        const std::optional<TextSelection> selection =
            _words._buildMarkSelection(scope.bookId, scope.chapter, scope.firstVerse, scope.lastVerse,
                                       scope.startWord, scope.endWord);
        if (!selection)
            co_return false;
        const int verseCount = _marks._chapterVerseCountFor(scope.bookId, scope.chapter);
        auto adding = store.addReaderMark(draft.animation, scope.bookId, scope.chapter, verseCount, draft.color,
                                          draft.fill, draft.label, selection, scope.translationId, draft.type);
        const Markup added = co_await std::move(adding);
        if (self)
            self->_marks._setSelectedMark(added.id);
        co_return true;
    }
    // The scope is not used for an edit; only style fields are handed to copyWith. An empty label
    // sets clearLabel, so that taking a label away is an explicit request.
    const Markup updated = editing->copyWith({.type = draft.type,
                                              .color = draft.color,
                                              .label = draft.label,
                                              .animation = draft.animation,
                                              .fill = draft.fill,
                                              .clearLabel = !draft.label.has_value()});
    auto updating = store.updateMarkup(editing->id, updated);
    co_await std::move(updating);
    if (self) {
        self->_marks._setSelectedMark(updated.id);
        self->_marks.setMarkMotionPreview(std::nullopt);
    }
    co_return true;
}

QCoro::Task<> ReaderMarkEditing::_removeReaderMark(QString markId)
{
    _count(QStringLiteral("mark_remove"));
    // Happens before the store is asked, so the mark is already deselected while the removal runs,
    // and stays so if it fails.
    if (_marks.selectedMarkId() == markId)
        _marks._setSelectedMark(std::nullopt);
    auto removing = markStoreOrThrow(_store).removeMarkup(markId);
    co_await std::move(removing);
}

void ReaderMarkEditing::_previewMarkMotion(const QString &markId, MarkupAnimation motion)
{
    // In the opposite order, selecting would wipe the motion just set.
    _marks._setSelectedMark(markId);
    _marks.setMarkMotionPreview(motion);
}

void ReaderMarkEditing::_clearMarkMotionPreview()
{
    if (_marks.markMotionPreview())
        _marks.setMarkMotionPreview(std::nullopt);
}

std::function<ReaderMarkEditing *()> &activeReaderMarkEditing()
{
    // One shared slot, handed out by reference so that it can be filled or emptied. It starts
    // empty, and calling an empty std::function throws, so test it first.
    static std::function<ReaderMarkEditing *()> source;
    return source;
}

} // namespace lectorio
