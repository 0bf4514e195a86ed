// The reader's marks: decorations from the study store on every verse it
// lays out, rebuilt when the shown chapter's marks or the selection change.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/reader_marks/mark_numbering.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

namespace lectorio {

// Builds the mark state of the reader and ties it to the study store. A change in the store is
// narrowed to the marks the shown chapter and its parallel text draw, and a real difference raises
// the model's marks revision through marksChanged. That revision is part of _marksSignature, while
// the hook and the clock below feed the verse flows from the same ReaderVerseMarks. The model's
// book and chapter must be set before store changes have an effect.
void BibleScreen::_installVerseMarks()
{
    BibleStudyStore *store = &_services.bibleStudyStore();
    const auto shownMarks = [store](const QString &bookId, int chapter, const QString &translationId) {
        // The store is asked by the chapter numbers marks are stored under, which need not equal
        // the number shown in this translation, so one shown chapter may read more than one stored
        // chapter.
        return marksShownInChapter([store, bookId](int stored) { return store->getReaderMarksForChapter(bookId, stored); },
                                   bookId, chapter, translationId);
    };
    // Brightness and background are passed as functions, so a change of theme is seen at the next
    // drawing without building this object again.
    _verseMarks = new ReaderVerseMarks(
        shownMarks,
        {.dark = [] { return AppColors::brightness() == Brightness::dark; },
         .inkOn = [](VerseRgba color) {
             return readableHueOn(QColor::fromRgba(color), AppColors::background()).rgba();
         }},
        this);
    connect(_verseMarks, &ReaderVerseMarks::selectionChanged, this,
            [this] { _updateState([this] { _model->marksChanged(); }); });
    store->onChanged(this, [this, shownMarks] {
        if (!_model->book() || !_model->chapter())
            return;
        const QString &book = *_model->book();
        const int chapter = *_model->chapter();
        QList<Markup> shown = shownMarks(book, chapter, _translationId);
        // The second text's rows draw its marks too.
        if (const std::optional<QString> second = parallelTranslationId(_translationId))
            for (const int at : _parallelChapters(_translationId, *second, book, chapter))
                shown << shownMarks(book, at, *second);
        // Changes elsewhere in the store leave the chapter's rows alone.
        if (!_model->noteShownMarks(std::move(shown)))
            return;
        _updateState([this] { _model->marksChanged(); });
    });
    // Must come last: mark editing takes a reference to the object made above.
    _installMarkEditing();
}

QString BibleScreen::_marksSignature() const
{
    // The theme decides wash strength and ink, so a palette change redraws the marks too.
    return QStringList{QString::number(_model->marksRevision()), QString::number(int(AppColors::brightness())),
                       QString::number(AppColors::background().rgba())}
        .join(QLatin1Char('|'));
}

std::function<QHash<int, VerseMarkDecoration>(const VerseTextSource &, const QList<VerseInteractiveToken> &)>
BibleScreen::_markDecorationsHook() const
{
    // The hook holds the marks object and not the reader. That object is a child of the reader, so
    // the hook must not be called after the reader is gone.
    const ReaderVerseMarks *marks = _verseMarks;
    return [marks](const VerseTextSource &verse, const QList<VerseInteractiveToken> &tokens) {
        return marks->_verseMarkDecorations(verse.bookId, verse.chapter, tokens, verse.translationId, verse.verse);
    };
}

// Gives the flow an animation clock when one of its items contains a selected span that is
// animated. Other flows get null and are not tied to the clock, which spares them repaints on each
// tick.
AnimationController *BibleScreen::_markClockFor(const QList<VerseFlowItem> &items) const
{
    if (!_verseMarks->selectedMarkId())
        return nullptr;
    for (const VerseFlowItem &item : items)
        if (item.markSpans)
            for (const VerseMarkSpanInfo &span : *item.markSpans)
                if (span.selected && span.animation != MarkupAnimation::none)
                    return _verseMarks->markAnimation();
    return nullptr;
}

} // namespace lectorio
