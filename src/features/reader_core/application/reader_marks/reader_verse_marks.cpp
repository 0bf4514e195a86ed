/*
 * Supplies the mark functions with the reader's live state: each query asks the callback for the
 * chapter's marks, and drawing and token lookup also pack theme, selection, preview and verse
 * count into a VerseMarkContext. Marks are not cached here, so a query shows what the callback
 * returns at that moment. Changes to the selected mark or the preview are stored before
 * selectionChanged goes out, so a slot that reads them back sees the new values.
 */
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"

#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "utils/animation_controller.h"

namespace lectorio {

QString chapterCountKey(const QString &bookId, int chapter)
{
    return bookId + QLatin1Char('|') + QString::number(chapter);
}

// The marks callback is called without a test and must be set. Both theme callbacks may be empty:
// the palette then counts as light and ink keeps its own colour.
ReaderVerseMarks::ReaderVerseMarks(ChapterMarks chapterMarks, Theme theme, QObject *parent)
    : QObject(parent), _chapterMarks(std::move(chapterMarks)), _theme(std::move(theme))
{
}

VerseMarkContext ReaderVerseMarks::_context(const QString &bookId, int chapter, const QString &translationId,
                                            int verse, std::optional<int> chapterVerseCount) const
{
    // A count passed by the caller wins over the recorded one.
    return {.chapterVerseCount = chapterVerseCount.value_or(_chapterVerseCountFor(bookId, chapter)),
            .translationId = translationId,
            .verse = verse,
            .washOpacity = markWashOpacity(_theme.dark && _theme.dark()),
            .selectedMarkId = _selectedMarkId,
            .preview = _markMotionPreview,
            .inkOn = _theme.inkOn};
}

QHash<int, VerseMarkDecoration> ReaderVerseMarks::_verseMarkDecorations(const QString &bookId, int chapter,
                                                                        const QList<VerseInteractiveToken> &tokens,
                                                                        const QString &translationId, int verse,
                                                                        std::optional<int> chapterVerseCount) const
{
    return verseMarkDecorations(_chapterMarks(bookId, chapter, translationId), tokens,
                                _context(bookId, chapter, translationId, verse, chapterVerseCount));
}

QList<Markup> ReaderVerseMarks::_marksAtToken(const QString &bookId, int chapter, int tokenIndex,
                                              const QList<VerseInteractiveToken> &tokens,
                                              const QString &translationId, int verse) const
{
    return marksAtToken(_chapterMarks(bookId, chapter, translationId), tokenIndex, tokens,
                        _context(bookId, chapter, translationId, verse));
}

int ReaderVerseMarks::_chapterVerseCountFor(const QString &bookId, int chapter) const
{
    // The 0 for an unrecorded chapter differs from any real count a mark carries, so such a mark
    // from another translation stays unresolved until the chapter is recorded.
    return _counts.value(chapterCountKey(bookId, chapter), 0);
}

void ReaderVerseMarks::_recordChapterVerseCount(const QString &bookId, int chapter, int count)
{
    const QString key = chapterCountKey(bookId, chapter);
    const auto found = _counts.constFind(key);
    // A missing entry is told apart from a stored 0. Recording emits nothing, so decorations
    // already built keep the old count until they are asked for again.
    if (found == _counts.constEnd() || *found != count)
        _counts.insert(key, count);
}

void ReaderVerseMarks::_setSelectedMark(const std::optional<QString> &markId)
{
    // Selecting the same mark again returns early, which keeps its preview and lets its clock run
    // on undisturbed.
    if (markId == _selectedMarkId)
        return;
    _selectedMarkId = markId;
    // A preview was tried on the previous mark and must not carry over to the next one.
    _markMotionPreview.reset();
    if (!markId) {
        if (_markAnimation)
            _markAnimation->stop();
    } else {
        // Created at the first selection and then reused; clearing the selection stops the clock
        // but keeps the object, so markAnimation stays valid.
        if (!_markAnimation)
            _markAnimation = new AnimationController(std::chrono::milliseconds(kMarkClockMs), this);
        _markAnimation->repeat();
    }
    Q_EMIT selectionChanged();
}

void ReaderVerseMarks::setMarkMotionPreview(const std::optional<MarkupAnimation> &preview)
{
    if (preview == _markMotionPreview)
        return;
    _markMotionPreview = preview;
    Q_EMIT selectionChanged();
}

std::optional<Markup> ReaderVerseMarks::_markToEditForVerse(const QString &bookId, int chapter,
                                                            const std::optional<Markup> &given, int verse,
                                                            const QString &translationId) const
{
    const QList<Markup> marks = _chapterMarks(bookId, chapter, translationId);
    // The given mark serves only for its id: the copy returned is the one now in the chapter, with
    // its current values. If it is no longer there, the search falls through to the newest mark
    // covering the verse.
    if (given)
        for (const Markup &mark : marks)
            if (mark.id == given->id)
                return mark;
    std::optional<Markup> newest;
    // The comparison is strict, so of two marks created at the same time the one earlier in the
    // list wins. Marks without a selection are passed over.
    for (const Markup &mark : marks)
        if (mark.selection && mark.selection->includesVerse(verse) && (!newest || mark.createdAt > newest->createdAt))
            newest = mark;
    return newest;
}

void ReaderVerseMarks::_selectMarkCoveringVerse(const QString &bookId, int chapter, const std::optional<Markup> &given,
                                                int verse, const QString &translationId)
{
    // When no mark is found, the current selection stays as it is.
    if (const std::optional<Markup> mark = _markToEditForVerse(bookId, chapter, given, verse, translationId))
        _setSelectedMark(mark->id);
}

} // namespace lectorio
