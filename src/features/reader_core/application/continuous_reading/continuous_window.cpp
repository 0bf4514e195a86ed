/*
 * Holds the chapters joined above and below the loaded one and works out which chapter a list row
 * or scroll offset belongs to. sync binds the window to one translation, book and chapter and
 * empties it when that changes; chapters are then added at the outer ends. Both lists run outward
 * from the loaded chapter, so the prepended one is in reverse reading order. Row answers depend on
 * the layout last given to setRowLayout, and offset answers on the reveal offsets measured so far.
 */
#include "features/reader_core/application/continuous_reading/continuous_window.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {

QString ContinuousWindow::keyFor(const QString &translationId, const QString &bookId, int chapter)
{
    return QStringList{translationId, bookId, QString::number(chapter)}.join(QLatin1Char('|'));
}

bool ContinuousWindow::sync(const QString &translationId, const QString &bookId, int chapter, int chapterCount)
{
    // Taken over even when the key is unchanged, because it is the limit nextToAppend checks
    // against.
    _chapterCount = chapterCount;
    const QString key = keyFor(translationId, bookId, chapter);
    if (key == _key)
        return false;
    reset();
    // Set after reset, which clears the key.
    _key = key;
    return true;
}

bool ContinuousWindow::isEmpty() const
{
    return _appended.isEmpty() && _prepended.isEmpty() && !displayChapter && _key.isEmpty();
}

// The typography key, chapter count and row layout survive a reset.
void ContinuousWindow::reset()
{
    if (isEmpty())
        return;
    _appended.clear();
    _prepended.clear();
    displayChapter.reset();
    _key.clear();
    appending = false;
    prepending = false;
    grownThisFrame = false;
    userScrolled = false;
    mainReveal.reset();
    aboveEstimate = 0.0;
    belowEstimate = 0.0;
}

// A new key voids the measured offsets and estimates, since they depend on how the text is set;
// the joined chapters and their verses stay.
bool ContinuousWindow::applyTypographyKey(const QString &key)
{
    if (key == _typographyKey)
        return false;
    _typographyKey = key;
    aboveEstimate = 0.0;
    belowEstimate = 0.0;
    for (ContinuousSegment &segment : _appended)
        segment.reveal.reset();
    for (ContinuousSegment &segment : _prepended)
        segment.reveal.reset();
    mainReveal.reset();
    return true;
}

std::optional<int> ContinuousWindow::nextToAppend(int loadedChapter) const
{
    // The last entry is the farthest one: with 5 loaded and 6 and 7 appended the next is 8, or
    // none if the book ends at 7.
    const int next = (_appended.isEmpty() ? loadedChapter : _appended.constLast().chapter) + 1;
    if (next > _chapterCount)
        return std::nullopt;
    return next;
}

std::optional<int> ContinuousWindow::nextToPrepend(int loadedChapter) const
{
    // The last entry is the topmost chapter, so with 5 loaded and 4 and 3 prepended this gives 2.
    const int previous = (_prepended.isEmpty() ? loadedChapter : _prepended.constLast().chapter) - 1;
    if (previous < 1)
        return std::nullopt;
    return previous;
}

void ContinuousWindow::addAppended(int chapter, QList<BibleVerseData> verses)
{
    _appended.append({chapter, std::move(verses), std::nullopt, std::nullopt});
}

void ContinuousWindow::addPrepended(int chapter, QList<BibleVerseData> verses)
{
    _prepended.append({chapter, std::move(verses), std::nullopt, std::nullopt});
}

void ContinuousWindow::setRowLayout(bool rowsPerVerse, int mainRows)
{
    _rowsPerVerse = rowsPerVerse;
    _mainRows = mainRows;
}

int ContinuousWindow::rowsFor(const ContinuousSegment &segment) const
{
    // An explicit row count wins over the one derived from the verses.
    if (segment.bodyRows)
        return *segment.bodyRows;
    return _rowsPerVerse ? int(segment.verses.size()) : 1;
}

int ContinuousWindow::aboveRowCount() const
{
    if (_prepended.isEmpty())
        return 0;
    // One row of the upper part belongs to the loaded chapter, and each segment takes one row
    // beyond its body. A single prepended chapter of 10 verses, one row per verse, makes 1 + 10 +
    // 1 = 12. chapterForRow has to count the same way.
    int rows = 1;
    for (const ContinuousSegment &segment : _prepended)
        rows += rowsFor(segment) + 1;
    return rows;
}

// Leaves out the loaded chapter's own rows: appended chapters of 10 and 20 verses, one row per
// verse, give 11 + 21 = 32.
int ContinuousWindow::extraRowCount() const
{
    int rows = 0;
    for (const ContinuousSegment &segment : _appended)
        rows += rowsFor(segment) + 1;
    return rows;
}

// Upper rows count upward, away from the loaded chapter. If 4 is prepended to 5 and has 10 verse
// rows, row 0 is chapter 5, rows 1 to 11 are chapter 4, and row 12 falls to the next prepended
// chapter or to none.
std::optional<int> ContinuousWindow::chapterForRow(bool upper, int loadedChapter, int row) const
{
    if (row < 0)
        return std::nullopt;
    const QList<ContinuousSegment> &segments = upper ? _prepended : _appended;
    if (upper) {
        if (_prepended.isEmpty())
            return std::nullopt;
        if (row == 0)
            return loadedChapter;
        row -= 1;
    } else {
        // With 30 main rows and a 10-verse chapter appended, one row per verse, rows 30 to 40
        // belong to that chapter and 41 to none.
        if (row < _mainRows)
            return loadedChapter;
        row -= _mainRows;
    }
    for (const ContinuousSegment &segment : segments) {
        const int span = rowsFor(segment) + 1;
        if (row < span)
            return segment.chapter;
        row -= span;
    }
    return std::nullopt;
}

int ContinuousWindow::lastChapter(int loadedChapter) const
{
    return _appended.isEmpty() ? loadedChapter : _appended.constLast().chapter;
}

bool ContinuousWindow::isChapterOnScreen(int chapter, int loadedChapter) const
{
    if (chapter == loadedChapter)
        return true;
    const auto holds = [chapter](const ContinuousSegment &segment) { return segment.chapter == chapter; };
    return std::any_of(_appended.cbegin(), _appended.cend(), holds)
           || std::any_of(_prepended.cbegin(), _prepended.cend(), holds);
}

std::optional<int> ContinuousWindow::chapterFromCaches(int loadedChapter, double offset) const
{
    const auto measured = [](const ContinuousSegment &segment) { return segment.reveal.has_value(); };
    const bool anySegment = std::any_of(_appended.cbegin(), _appended.cend(), measured)
                            || std::any_of(_prepended.cbegin(), _prepended.cend(), measured);
    // The loaded chapter's offset counts as a measurement only when something stands above it;
    // otherwise it is just the assumed 0.
    if (!anySegment && (_prepended.isEmpty() || !mainReveal))
        return std::nullopt;
    struct Start {
        int chapter;
        std::optional<double> reveal;
    };
    QList<Start> starts;
    // Walked backwards to get reading order: 4 and 3 prepended to 5 become 3, 4, 5. The
    // comparisons below rely on that order.
    for (auto it = _prepended.crbegin(); it != _prepended.crend(); ++it)
        starts.append({it->chapter, it->reveal});
    starts.append({loadedChapter, _prepended.isEmpty() ? std::optional<double>(0.0) : mainReveal});
    for (const ContinuousSegment &segment : _appended)
        starts.append({segment.chapter, segment.reveal});

    // The slack of 2 lets a chapter starting at 501 count as reached at offset 500.
    const double line = offset + 2.0;
    int candidate = starts.constFirst().chapter;
    for (const Start &start : starts)
        if (start.reveal && *start.reveal <= line)
            candidate = start.chapter;
    // The first measured start past the line bounds the answer. With 5 at 0, 6 unmeasured and 7 at
    // 900, offset 400 gives 6, not 5.
    for (const Start &start : starts)
        if (start.reveal && *start.reveal > line)
            // A chapter between two measured starts was not measured itself.
            return candidate < start.chapter - 1 ? start.chapter - 1 : candidate;
    return candidate;
}

// Lists the chapters in reading order, with an empty offset where none has been measured yet.
QList<ContinuousChapterSpan> ContinuousWindow::spans(int loadedChapter, int loadedVerseCount) const
{
    QList<ContinuousChapterSpan> spans;
    for (auto it = _prepended.crbegin(); it != _prepended.crend(); ++it)
        spans.append({it->chapter, int(it->verses.size()), it->reveal});
    spans.append({loadedChapter, loadedVerseCount, _prepended.isEmpty() ? std::optional<double>(0.0) : mainReveal});
    for (const ContinuousSegment &segment : _appended)
        spans.append({segment.chapter, int(segment.verses.size()), segment.reveal});
    return spans;
}

// Row tops are relative to the top of the viewport. The row across the reading line decides, else
// the nearest below it, else the nearest above; no rows give no chapter.
std::optional<int> chapterAtReadingLine(const QList<VisibleChapterRow> &rows, double viewportHeight)
{
    constexpr double line = 1.0;
    const VisibleChapterRow *covering = nullptr;
    const VisibleChapterRow *below = nullptr;
    const VisibleChapterRow *above = nullptr;
    for (const VisibleChapterRow &row : rows) {
        if (row.top <= line && row.top + row.height > line) {
            // Where rows overlap on the line, the one starting lowest wins.
            if (!covering || row.top > covering->top)
                covering = &row;
        } else if (row.top > line) {
            if (!below || row.top < below->top)
                below = &row;
        } else if (!above || row.top > above->top) {
            above = &row;
        }
    }
    const VisibleChapterRow *picked = covering ? covering : below ? below : above;
    if (!picked)
        return std::nullopt;
    // A start counts from its top: the tail of a first paragraph is no start in view.
    const bool startInView = std::any_of(rows.cbegin(), rows.cend(), [picked](const VisibleChapterRow &row) {
        // A first row scrolled out by up to 1 still counts as a start in view.
        return row.chapter == picked->chapter && row.opensChapter && row.top >= -line;
    });
    if (startInView)
        return picked->chapter;
    // Only the tail of that chapter is in view: the next one starting in the upper half is read.
    const VisibleChapterRow *next = nullptr;
    // In a viewport of 800 with the end of chapter 5 on the line, chapter 6 opening at 300 is
    // picked, but opening at 450 it leaves 5.
    for (const VisibleChapterRow &row : rows)
        if (row.opensChapter && row.chapter != picked->chapter && row.top > line && row.top < viewportHeight / 2 &&
            (!next || row.top < next->top))
            next = &row;
    return next ? next->chapter : picked->chapter;
}

} // namespace lectorio
