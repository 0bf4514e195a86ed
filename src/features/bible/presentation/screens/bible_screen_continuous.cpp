// Continuous reading: the chapters appended below and prepended above the
// loaded one, each behind a divider, and the chapter shown at the top.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/bible_location_store.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/after_next_paint.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/bible_chapter_divider.h"
#include "services/settings/reading_preferences_store.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/loading_ring.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QStringList>

namespace lectorio {
namespace {

// Fixed, so the list can place the row without building it. A ring of 20 centred in 56 leaves 18
// above and below.
constexpr double kAppendingRowHeight = 56.0;
constexpr double kAppendingRingDiameter = 20.0;

QWidget *makeAppendingIndicator(QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ContinuousAppendingIndicator"));
    auto *layout = flushRow(row);
    layout->addWidget(listLoadingRing(kAppendingRingDiameter, row), 0, Qt::AlignCenter);
    return row;
}

// Reads one chapter for the window and reports through done while the screen is alive. A failure
// arrives as an empty list, so the caller handles a failed chapter and one without verses in the
// same way. The loader is passed by value because the coroutine may outlast the caller's copy.
QCoro::Task<> loadContinuousChapter(QPointer<BibleScreen> screen, decltype(ParallelChapterLoaders::chapter) load,
                                    QString translationId, QString bookId, int chapter,
                                    std::function<void(QList<BibleVerseData>)> done)
{
    std::optional<QList<BibleVerseData>> verses;
    try {
        // The call to the loader is inside the try as well, so a loader that throws before giving
        // back a task is handled like one that fails later.
        auto task = load(translationId, bookId, chapter);
        verses = co_await std::move(task);
    } catch (const std::exception &) {
        verses.reset();
    }
    // The reader may have closed meanwhile.
    if (screen)
        done(verses.value_or(QList<BibleVerseData>{}));
}

// Asks for a chapter ahead of need and drops the result, so it helps as far as the loader keeps
// what it has read. It touches no reader state and therefore needs no pointer to the screen;
// errors are ignored because the real load will ask again.
QCoro::Task<> warmContinuousChapter(decltype(ParallelChapterLoaders::chapter) load, QString translationId,
                                    QString bookId, int chapter)
{
    try {
        auto task = load(translationId, bookId, chapter);
        (void)co_await std::move(task);
    } catch (const std::exception &) {
    }
}

} // namespace

void BibleScreen::_syncContinuousWindow(const ChapterPlacement &placement, const QString &translationId)
{
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    if (!prefs.continuousScroll()) {
        // When continuous reading has been switched off, the neighbouring chapters are dropped and
        // the signature is cleared, so this same build sets rows for the loaded chapter alone. An
        // already empty window leaves the rows as they are.
        if (!_window.isEmpty()) {
            _window.reset();
            _rowsSignature.clear();
        }
        return;
    }
    if (_window.sync(translationId, placement.book.id, placement.chapter, placement.book.chapterCount))
        _rowsSignature.clear();
    _windowBookName = placement.book.name;
    const bool tiles = prefs.verseByVerse() || parallelTranslationId(translationId).has_value();
    // Joins the settings that change how tall the rows are. When the joined key differs from the
    // last one, the positions remembered for the chapters no longer hold.
    const QString typography = QStringList{QString::number(prefs.fontSize()), QString::number(prefs.fontWeight()),
                                           prefs.fontFamily(), QString::number(prefs.justifyText()),
                                           QString::number(tiles), QString::number(prefs.verseNumbers())}
                                   .join(QLatin1Char('|'));
    if (_window.applyTypographyKey(typography))
        // Every measured start changed with the text; the chapter shown is worked out anew.
        _afterFrame([self = QPointer<BibleScreen>(this)] {
            if (self)
                self->_updateContinuousDisplayChapter();
        });
}

void BibleScreen::_noteContinuousUserScroll()
{
    // Opens the way for chapters above, which _onContinuousScroll holds back until the reader has
    // scrolled. An offset still waiting for more chapters is given up, so a later append can't
    // move the reader away from the place just chosen.
    _window.userScrolled = true;
    _offsetBelowTheEnd.reset();
    _onContinuousScroll();
}

void BibleScreen::_onContinuousScroll()
{
    // A build runs this after its frame; a load answered at once must not splice mid-build.
    if (_building || !isVisible() || !_services.readingPreferencesStore().continuousScroll() || !_model->book() ||
        !_model->chapter() || _window.key().isEmpty() || _scroll->viewportHeight() <= 0 || _scroll->columnWidth() <= 0)
        return;
    const double offset = _scroll->offset();
    // Growth is limited to one chapter per painted frame, while the display chapter below is still
    // updated on each call.
    if (!_window.grownThisFrame) {
        if (!_window.appending && _scroll->maxOffset() - offset < ContinuousWindow::kGrowMargin)
            _appendNextContinuousChapter();
        // A chapter opens at its top, where the distance to the start is already within the
        // margin. Without the userScrolled condition the previous chapter would load at once,
        // before the reader had moved.
        if (!_window.prepending && _window.userScrolled && offset - _scroll->minOffset() < ContinuousWindow::kGrowMargin)
            _prependPreviousContinuousChapter();
    }
    _updateContinuousDisplayChapter();
}

void BibleScreen::_appendNextContinuousChapter()
{
    if (const std::optional<int> next = _window.nextToAppend(*_model->chapter()))
        _loadContinuousSegment(true, *next);
}

void BibleScreen::_prependPreviousContinuousChapter()
{
    if (const std::optional<int> previous = _window.nextToPrepend(*_model->chapter()))
        _loadContinuousSegment(false, *previous);
}

ReaderRow BibleScreen::_appendingIndicatorRow()
{
    return {.kind = QStringLiteral("appending"),
            .measure = [](double) { return kAppendingRowHeight; },
            .create = makeAppendingIndicator};
}

int BibleScreen::_trailingRowsStart() const
{
    // The trailing rows come after everything else. With 12 rows above, 30 in the loaded chapter
    // and 25 in the appended ones, they start at row 67.
    return _scroll->rowsAbove() + _window.mainRows() + _window.extraRowCount();
}

void BibleScreen::_refreshTrailingRows()
{
    if (!_model->book() || !_model->chapter() || !_model->loadedTranslation())
        return;
    const BibleIndex &index = _model->text().getBibleIndex(*_model->loadedTranslation());
    if (const auto placement = placeChapter(index, *_model->book(), *_model->chapter())) {
        // The old count is read first because _trailingRows overwrites _trailingRowCount, and C++
        // doesn't fix the order in which call arguments are evaluated. When the indicator appears,
        // two old rows may be replaced by three new ones.
        const int trailing = _trailingRowCount;
        _scroll->spliceRows(_trailingRowsStart(), trailing,
                            _trailingRows(*placement, *_model->loadedTranslation(), _trailingSpacer));
    }
}

// Loads one neighbour, below or above, and adds it to the window when it arrives. The flag for
// that direction is set before the load starts, so scrolling meanwhile doesn't request the chapter
// twice. The indicator is shown for loads below; those above have none.
void BibleScreen::_loadContinuousSegment(bool below, int chapter)
{
    if (!_model->loadedTranslation() || !_model->book())
        return;
    (below ? _window.appending : _window.prepending) = true;
    if (below)
        _refreshTrailingRows();
    // The window's key at the start of the load is the ticket: if the reader has moved to another
    // chapter or translation by the time the verses arrive, the keys differ and the result is
    // discarded.
    const QString key = _window.key();
    const QString translationId = *_model->loadedTranslation();
    const QString bookId = *_model->book();
    QPointer<BibleScreen> self = this;
    startDetached(loadContinuousChapter(
        self, _sources.continuousChapter, translationId, bookId, chapter,
        [self, key, translationId, bookId, chapter, below](QList<BibleVerseData> verses) {
            // A load for a window that has gone meanwhile leaves the new window's flags alone.
            if (!self || self->_window.key() != key)
                return;
            bool &loading = below ? self->_window.appending : self->_window.prepending;
            // Cleared first, so the trailing rows built next carry no indicator.
            loading = false;
            if (verses.isEmpty()) {
                // Nothing joins the window, and the trailing rows are built again to remove the
                // indicator. grownThisFrame stays untouched, so a later scroll can ask for the
                // chapter again.
                if (below)
                    self->_refreshTrailingRows();
                return;
            }
            self->_addContinuousSegment(below, chapter, std::move(verses));
            self->_window.grownThisFrame = true;
            // A saved place beyond the old end is tried again a frame later, when the list has
            // taken in the new rows. If the end moves from 3200 to 4400 and 5000 is wanted,
            // _restoreOffset keeps it waiting for one more chapter. The inner check is needed
            // because the reader may scroll during that frame and cancel it.
            if (below && self->_offsetBelowTheEnd && self->_offsetBelowTheEnd->first == key)
                self->_afterFrame([self] {
                    if (self && self->_offsetBelowTheEnd)
                        self->_restoreOffset(self->_offsetBelowTheEnd->second, 0);
                });
            // Only a chapter that gave verses warms the one after it.
            const int ahead = below ? chapter + 1 : chapter - 1;
            if (ahead >= 1 && ahead <= self->_window.chapterCount())
                startDetached(warmContinuousChapter(self->_sources.continuousChapter, translationId, bookId, ahead));
            // One chapter's rows a frame: the next may come once this one is painted.
            afterNextPaint(self->_scroll->viewport(), [self, key] {
                if (!self || self->_window.key() != key)
                    return;
                // Growth is released before the check runs, so the check itself may load the next
                // chapter. A tall view is filled this way, chapter after chapter, without a scroll
                // event.
                self->_window.grownThisFrame = false;
                self->_onContinuousScroll();
            });
        }));
}

void BibleScreen::_addContinuousSegment(bool below, int chapter, QList<BibleVerseData> verses)
{
    // _assembly exists once _rows has run; without it there are no rows to join and nothing to
    // build verse text with.
    if (!_model->book() || !_model->chapter() || !_model->loadedTranslation() || !_assembly)
        return;
    const QString translationId = *_model->loadedTranslation();
    _verseMarks->_recordChapterVerseCount(*_model->book(), chapter, int(verses.size()));
    // The added chapter's words are looked up now: no build may come before it is read.
    const auto lookUpWindow = qScopeGuard([this, translationId] {
        _prefetchWordStudyWindow(*_model->book(), *_model->chapter(), translationId);
    });
    if (below) {
        // The new chapter goes before the trailing rows, which then follow it.
        const int at = _trailingRowsStart();
        _window.addAppended(chapter, std::move(verses));
        QList<ReaderRow> rows = _segmentRows(_window.appended().last(), translationId);
        const BibleIndex &index = _model->text().getBibleIndex(translationId);
        if (const auto placement = placeChapter(index, *_model->book(), *_model->chapter())) {
            const int trailing = _trailingRowCount;
            rows.append(_trailingRows(*placement, translationId, _trailingSpacer));
            _scroll->spliceRows(at, trailing, std::move(rows));
        }
        return;
    }
    // Read before the chapter is added, since the list isn't empty after that. Later chapters go
    // above a loaded chapter that already has its divider.
    const bool first = _window.prepended().isEmpty();
    _window.addPrepended(chapter, std::move(verses));
    QList<ReaderRow> rows = _segmentRows(_window.prepended().last(), translationId);
    if (first)
        // The loaded chapter's divider shows once chapters lie above it.
        rows.append(_dividerRow(*_model->chapter()));
    _scroll->prependRows(std::move(rows));
}

ReaderRow BibleScreen::_dividerRow(int chapter) const
{
    ReadingPreferencesStore *prefs = &_services.readingPreferencesStore();
    const QString bookName = _windowBookName;
    const auto make = [bookName, chapter, prefs](QWidget *parent) -> QWidget * {
        return new BibleChapterDivider(bookName, chapter, *prefs, parent);
    };
    // Built once without a parent and owned by the measure callback. Its height comes from the
    // size hint, so the list's width plays no part in it.
    auto prototype = std::shared_ptr<QWidget>(make(nullptr));
    return {.kind = QStringLiteral("divider"),
            .measure = [prototype](double) { return double(prototype->sizeHint().height()); },
            .create = make};
}

QList<ReaderRow> BibleScreen::_segmentRows(ContinuousSegment &segment, const QString &translationId)
{
    QList<ReaderRow> body = _chapterRows(*_model->book(), segment.chapter, segment.verses, translationId, false);
    // Counts the chapter's rows without its divider, which is why the methods that walk over
    // segments add 1 to each. It is written into the window's own segment, so the segment has to
    // be stored in the window before its rows are made.
    segment.bodyRows = int(body.size());
    QList<ReaderRow> rows{_dividerRow(segment.chapter)};
    rows.append(std::move(body));
    return rows;
}

// The window keeps prepended chapters nearest first, so they are walked backwards. With chapter 5
// loaded and 4, then 3 prepended, the rows come out as 3, 4 and the divider of 5. With nothing
// above, the loaded chapter gets no divider.
QList<ReaderRow> BibleScreen::_upperRows(const QString &translationId)
{
    QList<ReaderRow> rows;
    if (_window.prepended().isEmpty() || !_model->chapter())
        return rows;
    // Top down: the farthest chapter first, the loaded chapter's divider last.
    for (auto it = _window.prepended().rbegin(); it != _window.prepended().rend(); ++it)
        rows.append(_segmentRows(*it, translationId));
    rows.append(_dividerRow(*_model->chapter()));
    return rows;
}

// Turns a row of the view into a distance from the border above the loaded chapter. With 12 rows
// above, row 11 is 0 upwards and row 0 is 11 upwards, while row 12 is 0 downwards.
std::optional<int> BibleScreen::_chapterOfViewRow(int row) const
{
    if (!_model->chapter())
        return std::nullopt;
    const int above = _scroll->rowsAbove();
    if (row < above)
        return _window.chapterForRow(true, *_model->chapter(), above - 1 - row);
    return _window.chapterForRow(false, *_model->chapter(), row - above);
}

std::optional<double> BibleScreen::_offsetInChapterAlone(int chapter) const
{
    // Its first verse stands where the loaded chapter's does.
    const std::optional<int> shownFirst = _scroll->rowOfVerse(chapter, 1);
    const std::optional<int> loadedFirst =
        _model->chapter() ? _scroll->rowOfVerse(*_model->chapter(), 1) : std::nullopt;
    if (!shownFirst || !loadedFirst)
        return std::nullopt;
    // Takes the distance scrolled past the shown chapter's first verse and applies it to the
    // loaded chapter's first verse. At offset 5300, with those verses at 5000 and 40, the result
    // is 340. Without a row for either verse there is no answer.
    return _scroll->offset() - _scroll->rowTop(*shownFirst) + _scroll->rowTop(*loadedFirst);
}

bool BibleScreen::_opensChapter(int row, int chapter) const
{
    // A chapter's start is its heading and its first verse: a verse picked to the top hides the heading.
    if (_scroll->rowOfVerse(chapter, 1) == row)
        return true;
    if (const std::optional<int> divider = _dividerRowOf(chapter))
        return row == *divider;
    // The loaded chapter has no heading while nothing is above it: its first row opens it.
    return chapter == _model->chapter() && row == _scroll->rowsAbove();
}

std::optional<int> BibleScreen::_dividerRowOf(int chapter) const
{
    const int above = _scroll->rowsAbove();
    // The first appended divider follows the loaded chapter directly. With nothing above, 30 main
    // rows and 25 rows in the first appended chapter, the dividers stand at rows 30 and 56.
    int row = above + _window.mainRows();
    for (const ContinuousSegment &segment : _window.appended()) {
        if (segment.chapter == chapter)
            return row;
        row += _window.rowsFor(segment) + 1;
    }
    if (_window.prepended().isEmpty())
        return std::nullopt;
    if (chapter == _model->chapter())
        return above - 1;
    // Counted from the centre upwards: a chapter's divider is the last of its span.
    int fromCentre = 1;
    for (const ContinuousSegment &segment : _window.prepended()) {
        fromCentre += _window.rowsFor(segment) + 1;
        if (segment.chapter == chapter)
            return above - fromCentre;
    }
    return std::nullopt;
}

// Stores where each chapter's divider stands, for chapterFromCaches to use when the rows in view
// give no answer. A divider without a valid row keeps its earlier value instead of being cleared.
void BibleScreen::_measureContinuousReveals()
{
    const auto revealOf = [this](int chapter) -> std::optional<double> {
        const std::optional<int> row = _dividerRowOf(chapter);
        if (!row || *row < 0 || *row >= _scroll->rowCount())
            return std::nullopt;
        return _scroll->rowTop(*row);
    };
    for (ContinuousSegment &segment : _window.appended())
        if (const auto reveal = revealOf(segment.chapter))
            segment.reveal = reveal;
    for (ContinuousSegment &segment : _window.prepended())
        if (const auto reveal = revealOf(segment.chapter))
            segment.reveal = reveal;
    if (!_window.prepended().isEmpty())
        if (const auto reveal = revealOf(*_model->chapter()))
            _window.mainReveal = reveal;
}

std::optional<int> BibleScreen::_continuousChapterInView() const
{
    const double top = _scroll->offset();
    const double bottom = top + _scroll->viewportHeight();
    QList<VisibleChapterRow> rows;
    for (int row = 0; row < _scroll->rowCount(); ++row) {
        const double rowTop = _scroll->rowTop(row);
        const double height = _scroll->rowHeight(row);
        if (rowTop + height <= top)
            continue;
        if (rowTop >= bottom)
            break;
        // Rows are passed relative to the top of the view. With the view at 1000 and a height of
        // 800, a row at 950 that is 120 tall goes in at -50, and a row at 1800 ends the loop,
        // since rows lie in order from the top down.
        if (const std::optional<int> chapter = _chapterOfViewRow(row))
            rows.append({*chapter, rowTop - top, height, _opensChapter(row, *chapter)});
    }
    return chapterAtReadingLine(rows, _scroll->viewportHeight());
}

// Finds the chapter being read and triggers a build when it differs from the one shown. The rows
// in view decide first, and the stored positions are the fallback; if neither answers, the display
// stays as it is. Without neighbours, any display chapter left over is cleared.
void BibleScreen::_updateContinuousDisplayChapter()
{
    if (!_model->chapter() || !_model->book())
        return;
    if (_window.appended().isEmpty() && _window.prepended().isEmpty()) {
        if (_window.displayChapter)
            _updateState([this] { _window.displayChapter.reset(); });
        return;
    }
    const double offset = _scroll->offset();
    _measureContinuousReveals();
    std::optional<int> chapter = _continuousChapterInView();
    if (!chapter)
        chapter = _window.chapterFromCaches(*_model->chapter(), offset);
    if (!chapter)
        return;
    // The loaded chapter is stored as an empty value, the same form a fresh window has. The
    // comparison below then stops a build on each scroll step within one chapter.
    const std::optional<int> shown = *chapter == *_model->chapter() ? std::nullopt : chapter;
    if (shown == _window.displayChapter)
        return;
    // The build that follows records the reading progress of the chapter shown.
    _updateState([this, shown] { _window.displayChapter = shown; });
    _services.featureStore<BibleLocationStore>().setLocation(*_model->book(), shown.value_or(*_model->chapter()));
}

} // namespace lectorio
