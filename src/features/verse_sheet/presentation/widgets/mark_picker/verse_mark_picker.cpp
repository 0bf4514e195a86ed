/*
 * Joins a mark picker panel to the mounted reader: it gathers the reference, quote and marks for
 * the panel, and carries the panel's callbacks back to the reader. The reader is looked up afresh
 * for each action instead of being stored, since it may have gone in the meantime. Saving,
 * removing and undoing run as detached coroutines that hold guarded pointers and copies, so they
 * can finish after the picker is destroyed. The mark being edited changes through _setCurrent,
 * which rebuilds the panel when the mark's id differs.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"

#include "features/reader_core/application/reader_marks/reader_mark_editing.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_panel.h"
#include "features/reader_core/presentation/widgets/mark_removed_snack.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
namespace {

// Folds two cases into one null: no source has been set, or the source has no reader to give.
ReaderMarkEditing *mountedMarkEditing()
{
    const std::function<ReaderMarkEditing *()> &source = activeReaderMarkEditing();
    return source ? source() : nullptr;
}

struct MarkPickerWords {
    std::optional<int> start;
    std::optional<int> end;
};

// A range without word bounds takes the reader's selection when it spans exactly that range.
MarkPickerWords markPickerWords(const VerseMarkPickerSpec &spec, int lastVerse, const ReaderMarkWords &words)
{
    // For verses 3 to 5, a selection from word 2 of verse 3 to word 4 of verse 5 yields 2 and 4. A
    // selection over verses 3 to 4 is ignored, because its end index would be applied to the wrong
    // verse. A single verse keeps the bounds of the spec, even when they are empty.
    if (lastVerse != spec.verse && !spec.startWordIndex) {
        const std::optional<SelectionWordBounds> bounds = words._selectionWordBounds();
        if (bounds && bounds->startVerse == spec.verse && bounds->endVerse == lastVerse)
            return {bounds->startWord, bounds->endWord};
    }
    return {spec.startWordIndex, spec.endWordIndex};
}

// The widget may have gone while the work ran; the message is then dropped.
void showMarkFailure(const QPointer<QWidget> &where, const QString &message)
{
    if (where)
        startDetached(showSnackBar(where, message));
}

// The parameters are taken by value so that they live in the coroutine's frame across the wait;
// references to the picker's members could dangle once it closes.
QCoro::Task<> saveMarkDetached(QPointer<ReaderMarkEditing> editing, QPointer<QWidget> messenger, MarkScope scope,
                           MarkDraft draft, std::optional<Markup> mark)
{
    if (!editing)
        co_return;
    // Stays false both when the save reports false and when it throws, so the two failures share
    // one message.
    bool saved = false;
    try {
        auto saving = editing->_saveReaderMark(std::move(scope), std::move(draft), std::move(mark));
        saved = co_await std::move(saving);
    } catch (...) {
        qWarning().noquote() << "[MarkPicker] save failed:" << describeException(std::current_exception());
    }
    if (!saved)
        showMarkFailure(messenger, QStringLiteral("Couldn't save mark"));
}

QCoro::Task<> undoMarkRemovalDetached(QPointer<BibleStudyStore> store, QPointer<QWidget> messenger, Markup mark)
{
    // Set only after the restore has completed. A store that has gone therefore counts as a
    // failure and is reported like one.
    bool restored = false;
    try {
        if (store) {
            auto restoring = store->restoreMarkup(std::move(mark));
            co_await std::move(restoring);
            restored = true;
        }
    } catch (...) {
        qWarning().noquote() << "[MarkPicker] undo failed:" << describeException(std::current_exception());
    }
    if (!restored)
        showMarkFailure(messenger, QStringLiteral("Couldn't restore mark"));
}

QCoro::Task<> removeMarkDetached(QPointer<VerseMarkPicker> picker, QPointer<ReaderMarkEditing> editing,
                             QPointer<QWidget> messenger, Markup mark)
{
    if (!editing)
        co_return;
    // Taken before the wait, because the editing object may be gone afterwards and the undo still
    // needs the store.
    const QPointer<BibleStudyStore> store = editing->store();
    bool removed = false;
    try {
        auto removing = editing->_removeReaderMark(mark.id);
        co_await std::move(removing);
        // Reached only if nothing was thrown; the removal's outcome is judged by that alone.
        removed = true;
    } catch (...) {
        qWarning().noquote() << "[MarkPicker] removal failed:" << describeException(std::current_exception());
    }
    if (!removed) {
        // Nothing to undo: the picker stays as it was.
        showMarkFailure(messenger, QStringLiteral("Couldn't remove mark"));
        co_return;
    }
    // The picker may have been closed during the wait. This call can also close it, so nothing
    // after it touches the picker.
    if (picker)
        picker->_afterRemoval();
    // The messenger was taken first, so the offer to undo outlives the picker.
    if (messenger)
        showMarkRemovedSnack(messenger, [store, messenger, mark] { startDetached(undoMarkRemovalDetached(store, messenger, mark)); });
}

} // namespace

// _current reads _spec, not the moved-from parameter, which relies on _spec being declared before
// _current.
VerseMarkPicker::VerseMarkPicker(VerseMarkPickerSpec spec, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec)), _current(_spec.initialMark), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(2, 4, 2, 16);
    _column->setSpacing(0);
    _buildPanel();
}

VerseMarkPicker::~VerseMarkPicker()
{
    // Without a mounted reader there is no preview to clear.
    if (ReaderMarkEditing *editing = mountedMarkEditing())
        editing->_clearMarkMotionPreview();
}

// Gives "John 3:16" for one verse and "John 3:16-18" for a range; an end equal to the start adds
// nothing.
QString VerseMarkPicker::_reference() const
{
    QString reference = _spec.bookName + QLatin1Char(' ') + QString::number(_spec.chapter) + QLatin1Char(':')
                        + QString::number(_spec.verse);
    if (_verseEnd() != _spec.verse)
        reference += QLatin1Char('-') + QString::number(_verseEnd());
    return reference;
}

// Without a panel the layout's margins alone would still ask for room, so the hint is forced to
// zero.
QSize VerseMarkPicker::sizeHint() const { return _panel ? QWidget::sizeHint() : QSize(0, 0); }

// Builds a new panel from _current and the reader's present state, so _current must be set first.
// The marks are read here, which means the chips show those in scope at the time of the build.
void VerseMarkPicker::_buildPanel()
{
    ReaderMarkEditing *editing = mountedMarkEditing();
    if (!editing)
        return;
    const ReaderMarkWords &words = editing->words();
    const int last = _verseEnd();
    const MarkPickerWords bounds = markPickerWords(_spec, last, words);
    QString quote;
    // A saved mark quotes its own stored text; only a new mark, or one without a selection, is
    // quoted from the reader's words.
    if (_current && _current->selection) {
        quote = _current->selection->text;
    } else {
        // A missing end means the last rendered word of the last verse: a count of 9 gives index
        // 8. An unknown count falls back to 0, as does a missing start.
        const std::optional<int> count = words._renderedWordCount(_spec.bookId, _spec.chapter, last);
        const int end = bounds.end.value_or(count ? *count - 1 : 0);
        quote = words._markQuoteFor(_spec.bookId, _spec.chapter, _spec.verse, last, bounds.start.value_or(0), end);
    }

    MarkPickerPanelSpec panel{
        .reference = _reference(),
        .quote = quote,
        .mark = _current,
        .marks = editing->_marksInScope(_spec.bookId, _spec.chapter, _spec.verse, last, _spec.translationId),
        .onSave = [this](const MarkDraft &draft) { _onSave(draft); },
        .onClose = _spec.onClose,
        .onSelectMark = [this](const std::optional<Markup> &mark) { _onSelectMark(mark); },
    };
    // Both actions need the id of an existing mark, so a new mark leaves them unset.
    if (_current) {
        panel.onRemove = [this] { _confirmRemove(); };
        panel.onPreviewMotion = [this](MarkupAnimation motion) { _previewMotion(motion); };
    }
    // The tap that asked for this may come from inside the old panel: it goes once that has returned.
    MarkPickerPanel *old = std::exchange(_panel, new MarkPickerPanel(std::move(panel), this));
    // A later panel takes the old one's place in the layout. The stretch that keeps the panel at
    // the top is thus added just once, with the first.
    if (old) {
        replaceLayoutWidget(*_column, old, _panel);
    } else {
        _column->addWidget(_panel);
        _column->addStretch(1);
    }
    // The size hint depends on the panel, so the parent layout has to ask again.
    updateGeometry();
}

void VerseMarkPicker::_setCurrent(const std::optional<Markup> &mark)
{
    const auto idOf = [](const std::optional<Markup> &m) { return m ? std::optional(m->id) : std::nullopt; };
    // Only ids are compared: newer contents of the same mark are stored, but the panel stays,
    // along with what was being changed in it. None to none rebuilds nothing either.
    const bool rebuild = idOf(mark) != idOf(_current);
    _current = mark;
    if (rebuild)
        _buildPanel();
}

void VerseMarkPicker::setInitialMark(const std::optional<Markup> &mark)
{
    const auto idOf = [](const std::optional<Markup> &m) { return m ? std::optional(m->id) : std::nullopt; };
    // Compared with the mark the host gave last, not with the current one. If it gave A, the
    // reader then tapped B, and the host passes A again, B stays chosen.
    if (idOf(mark) != idOf(_spec.initialMark)) {
        _spec.initialMark = mark;
        _setCurrent(mark);
    }
}

void VerseMarkPicker::_onSave(const MarkDraft &draft)
{
    ReaderMarkEditing *editing = mountedMarkEditing();
    if (!editing)
        return;
    // Worked out again at the time of saving, so a range without bounds follows the selection as
    // it is now.
    const MarkPickerWords bounds = markPickerWords(_spec, _verseEnd(), editing->words());
    MarkScope scope{.bookId = _spec.bookId,
                    .chapter = _spec.chapter,
                    .firstVerse = _spec.verse,
                    .lastVerse = _verseEnd(),
                    .startWord = bounds.start,
                    .endWord = bounds.end,
                    .translationId = _spec.translationId};
    // Started before closing, since onClose may destroy the picker; the window, the draft and the
    // mark are handed over first.
    startDetached(saveMarkDetached(editing, window(), std::move(scope), draft, _current));
    if (_spec.onClose)
        _spec.onClose();
}

void VerseMarkPicker::_onSelectMark(const std::optional<Markup> &mark)
{
    // The reader's selected mark and the panel change together; without a reader neither does.
    if (ReaderMarkEditing *editing = mountedMarkEditing())
        editing->verseMarks()._setSelectedMark(mark ? std::optional(mark->id) : std::nullopt);
    else
        return;
    _setCurrent(mark);
}

void VerseMarkPicker::_confirmRemove()
{
    // Taken before anything else, so the outcome can still be told once the picker is gone.
    const QPointer<QWidget> messenger = window();
    ReaderMarkEditing *editing = mountedMarkEditing();
    if (!editing || !_current)
        return;
    // Passes a copy of the mark, because undoing needs it whole after _current has moved on.
    startDetached(removeMarkDetached(this, editing, messenger, *_current));
}

void VerseMarkPicker::_afterRemoval()
{
    ReaderMarkEditing *editing = mountedMarkEditing();
    // With marks left in scope, clearing the removed mark changes the id and so rebuilds the panel
    // with fresh chips.
    if (editing && !editing->_marksInScope(_spec.bookId, _spec.chapter, _spec.verse, _verseEnd(), _spec.translationId).isEmpty()) {
        _setCurrent(std::nullopt);
        return;
    }
    if (_spec.onClose)
        _spec.onClose();
}

void VerseMarkPicker::_previewMotion(MarkupAnimation motion)
{
    if (ReaderMarkEditing *editing = mountedMarkEditing(); editing && _current)
        editing->_previewMarkMotion(_current->id, motion);
}

// Picks the words first and then the mark: a selection within the verse wins over the tapped
// token, and the first mark covering that token is opened for editing.
QWidget *_wordMarkPicker(const WordMarkContext &context, std::function<void()> onClose, QWidget *parent)
{
    ReaderMarkEditing *editing = mountedMarkEditing();
    if (!editing)
        return new QWidget(parent);
    const ReaderMarkWords &words = editing->words();
    std::optional<MarkWordRange> range = words._selectedWordRangeIn(context.bookId, context.chapter, context.verse);
    if (!range) {
        // A token without a word index falls back to word 0. Both ends are inclusive, so one word
        // is the range {word, word}.
        const int word = words._wordIndexForToken(context.bookId, context.chapter, context.tokenIndex, context.verse)
                             .value_or(0);
        range = MarkWordRange{word, word};
    }
    std::optional<Markup> mark;
    // Without tokens, or without a mark over this one, the picker opens on a new mark.
    if (const QList<VerseInteractiveToken> *tokens = words.tokensOf(context.bookId, context.chapter, context.verse)) {
        const QList<Markup> covering = editing->verseMarks()._marksAtToken(
            context.bookId, context.chapter, context.tokenIndex, *tokens, context.translationId, context.verse);
        if (!covering.isEmpty())
            mark = covering.constFirst();
    }
    // verseEnd is left out, which makes this a single verse, so the bounds given here are used as
    // they are.
    return new VerseMarkPicker({.bookId = context.bookId,
                                .bookName = context.bookName,
                                .chapter = context.chapter,
                                .verse = context.verse,
                                .startWordIndex = range->first,
                                .endWordIndex = range->last,
                                .translationId = context.translationId,
                                .initialMark = mark,
                                .onClose = std::move(onClose)},
                               parent);
}

} // namespace lectorio
