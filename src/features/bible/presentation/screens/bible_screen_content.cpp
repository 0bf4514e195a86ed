// The reader's chapter: placing it in the translation, loading its verses,
// the header, the rows of the verses section and the landing passes.

#include "features/bible/presentation/screens/bible_screen.h"

#include "constants/bible_translations.h"
#include "features/reader_core/application/reader_chapter_notices.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "features/reader_core/application/bible_location_store.h"
#include "features/reader_core/application/reader_layout_rules.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/bible/presentation/screens/reader_notice_views.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/bible_verse_superscription.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "shared/widgets/gestures/pinch_font_size_gesture.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "utils/async.h"
#include "utils/book_name_format.h"
#include "services/bible/bible_book_table.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lectorio {
namespace {

// Counts frames, not retries after the first: _tryScroll runs with attempts 0 to 5 and then gives
// up. Giving up leaves _landedTarget as it was, so the next build with the same verse starts a new
// round.
constexpr int kLandingPasses = 6;
constexpr int kSnapTopPasses = 5;
// Passes the saved offset waits for the view to get its size.
constexpr int kAttachPasses = 8;

// The arguments are taken by value because the coroutine goes on after its caller has returned. A
// failed load still calls done, so the caller's loading flag is cleared either way. The guarded
// pointer skips done once the screen is gone, since done works on the screen.
QCoro::Task<> loadParagraphs(QPointer<BibleScreen> screen, QString translationId, std::function<void()> done)
{
    try {
        co_await BibleParagraphService::instance().ensureLoaded(translationId);
    } catch (const std::exception &) {
    }
    if (screen)
        done();
}

// A title line above its verse: 4 in from the start, 6 below what precedes it.
class VerseTitleRow final : public QWidget {
public:
    VerseTitleRow(const QString &title, const VerseTextStyle &style, bool mid, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("VerseTitleRow"));
        // The 4 at the start and the 6 at the top are also written into the title row's measure
        // callback in _chapterRows. Change them in both places, or the row gets a height that
        // doesn't fit its text.
        auto *column = paddedColumn(this, QMargins(4, 6, 0, 0), 0);
        column->addWidget(new BibleVerseSuperscription(title, style, mid, this));
        column->addStretch(1);
    }
};

ReaderRow widgetRow(const QString &kind, std::function<QWidget *(QWidget *)> make)
{
    // One built copy tells the height; the shown copy is made when the row comes into view.
    auto prototype = std::shared_ptr<QWidget>(make(nullptr));
    // The measure callback shares ownership of the prototype, which was made without a parent, so
    // it is deleted along with the last copy of the row. The width is cut to a whole number before
    // the widget is asked for its height.
    return {.kind = kind,
            .measure = [prototype](double width) { return double(prototype->heightForWidth(int(width))); },
            .create = std::move(make)};
}

// A verse's title and text as its tile shows them: the text cleaned of study marks.
SplitVerseText shownVerseText(const QString &book, int chapter, const QString &translationId,
                              const BibleVerseData &data)
{
    // The title is split off the raw text first, and the cleaning then touches just the remaining
    // verse text. _chapterRows and _moveFlashBetweenTiles both come through here, so a tile
    // rebound for a flash gets the same text as one from a full build.
    SplitVerseText split = splitVerseText(book, chapter, translationId, data.number, data.text);
    split.source.text = WordStudyService::cleanDisplayText(split.source.text);
    return split;
}

// The second text's title under a title line, set in from the start as a tile's row is.
class ParallelTitleRow final : public QWidget {
public:
    explicit ParallelTitleRow(QWidget *parent) : QWidget(parent), _row(new ParallelVerseRow(this))
    {
        setObjectName(QStringLiteral("ParallelTitleRow"));
    }

    // Adds the gap above, the measured text and 6 below. It takes its text width from rowWidth, as
    // _place does, so the height the list reserves and the geometry given to the inner row come
    // from one rule.
    [[nodiscard]] static double heightFor(const ParallelVerseRowData &data, double width)
    {
        return ParallelVerseRow::kTopGap + ParallelVerseRow::measure(data, rowWidth(width)) + kBelow;
    }

    void bind(std::shared_ptr<const ParallelVerseRowData> data)
    {
        // The inner row is placed again at once because a reused row widget may keep its size, and
        // then no resize event would come to fit the new text.
        _data = std::move(data);
        _row->bind(_data);
        _place();
    }

protected:
    void resizeEvent(QResizeEvent *) override { _place(); }

private:
    static constexpr double kBelow = 6.0;
    // The padding comes off both sides. The floor of 1 keeps the width positive when the list is
    // still narrower than the two paddings together.
    static double rowWidth(double width) { return std::max(1.0, width - 2 * VerseTile::kPadH); }

    void _place()
    {
        // A resize can arrive between creation and the first bind, when there is nothing to
        // measure yet.
        if (!_data)
            return;
        const double width = rowWidth(this->width());
        _row->setGeometry(int(VerseTile::kPadH), int(ParallelVerseRow::kTopGap), int(width),
                          int(std::ceil(ParallelVerseRow::measure(*_data, width))));
    }

    ParallelVerseRow *_row;
    std::shared_ptr<const ParallelVerseRowData> _data;
};

} // namespace

// Places the requested chapter in the translation, then records progress, opens the chapter in the
// model if it changed, and hands over to the header and the verses section. Placement may answer
// with a different book or chapter than was asked for, so everything after it uses the placement's
// values; bookId itself serves just the lookup and the missing-book message.
void BibleScreen::_buildContent(const QString &translationId, const QString &bookId, int chapter,
                                std::optional<int> verse)
{
    const BibleIndex &index = _model->text().getBibleIndex(translationId);
    const std::optional<ChapterPlacement> placement = placeChapter(index, bookId, chapter);
    if (!placement) {
        _model->chapterUnplaced();
        _showSectionState(new ChapterUnavailableNotice(
            chapterUnavailableText(translationId), [this] { _retryChapterLoad(); }, _section));
        return;
    }
    if (placement->bookMissing)
        _tellBookMissing(bookId, translationId, *placement);
    else
        _toldBookMissing.clear();
    const QString &book = placement->book.id;
    // While continuous reading shows another chapter, that one is where the reader is.
    const bool sameWindow = _window.key() == ContinuousWindow::keyFor(translationId, book, placement->chapter);
    // The display chapter counts only while the window still belongs to this translation, book and
    // chapter. With chapter 3 loaded and 4 scrolled into view, progress, stored location and
    // header get 4, while the model stays on 3. After a move to another chapter the key differs
    // and the old display value is ignored.
    const std::optional<int> display = sameWindow ? _window.displayChapter : std::nullopt;
    _progress.record(translationId, book, placement->chapter, display, verse);
    _services.featureStore<BibleLocationStore>().setLocation(book, display.value_or(placement->chapter));

    // Compares book and chapter alone, so a change of translation by itself doesn't enter here.
    // Selections, the continuous window and the row signature all describe the chapter being left,
    // and are dropped before the model opens the new one.
    if (_model->book() != book || _model->chapter() != placement->chapter) {
        _wordLayer->_clearWordInteractionsAndSelections();
        _window.reset();
        _rowsSignature.clear();
        _model->openChapter(translationId, book, placement->chapter, placement->book.chapterCount);
        _onChapterShown(book, placement->chapter);
    }
    _followListening(translationId, book, placement->chapter);
    _showHeader(placement->book.name, display.value_or(placement->chapter), translationId);
    _buildVersesSection(*placement, translationId, verse);
}

void BibleScreen::_tellBookMissing(const QString &bookId, const QString &translationId,
                                   const ChapterPlacement &placement)
{
    // Once each time a text is asked for a book it lacks: the notice at the chapter's end is out of sight.
    const QString key = translationId + QLatin1Char('|') + bookId;
    if (_toldBookMissing == key)
        return;
    // Remembered before the message is shown, so rebuilds of the same request stay quiet.
    // _buildContent clears it as soon as a placement finds its book, and asking for the missing
    // book after that tells the reader again.
    _toldBookMissing = key;
    const std::span<const BibleBookEntry> books = bibleBookTable();
    // The name is looked up in the general book table because the translation's own index has no
    // entry for this book. An id unknown to the table as well falls back to a name made from the
    // id.
    const auto known = std::find_if(books.begin(), books.end(),
                                    [&bookId](const BibleBookEntry &book) { return bookId == QLatin1String(book.id); });
    const QString name = known != books.end() ? QString::fromUtf8(known->name) : capitalizedBookName(bookId);
    const BibleTranslation *translation = translationById(translationId);
    startDetached(showSnackBar(this, bookMissingMovedText(name,
                                                          translation ? translation->abbreviation : translationId.toUpper(),
                                                          placement.book.name, placement.chapter)));
}

void BibleScreen::_retryChapterLoad()
{
    _updateState([this] {
        // With the signature emptied, the next verses build sets its rows anew even if the reload
        // ends with the same settings and text as before.
        _rowsSignature.clear();
        _model->reloadChapter();
    });
}

void BibleScreen::_showHeader(const QString &bookName, int chapter, const QString &translationId)
{
    const std::optional<QString> second = parallelTranslationId(translationId);
    // The translation is left out of the signature on purpose of the branch below: changing it
    // updates the pill in place, while a new book name or chapter number replaces the whole
    // header.
    const QString signature = bookName + QLatin1Char('|') + QString::number(chapter);
    if (_headerHost && signature == _headerSignature) {
        // The pill stays: the translation dropdown hangs from it while its choice is applied.
        _header->pill()->showTranslations(translationId, second);
        _headerHost->show();
        return;
    }
    _headerSignature = signature;
    // Deletion waits for the event loop, so a header whose own callback led to this build isn't
    // destroyed while that callback is still running.
    if (_headerHost)
        _headerHost->deleteLater();
    _header = new BibleChapterHeader(bookName, chapter, translationId, second,
                                     {.openPassagePicker = [this] { _openPassagePicker(); },
                                      .openTranslationPicker =
                                          [this](QWidget *pill) {
                                              if (_hooks.openTranslationPicker)
                                                  _hooks.openTranslationPicker(pill);
                                          }});
    _headerHost = new HideableHeader(_header, _services.bottomNavVisibilityStore(), true, this);
    // Qt keeps a child hidden when it is added to a parent that is already visible, so the new
    // host needs an explicit show. It has no geometry either until _layoutChildren places it.
    _headerHost->show();
    _layoutChildren();
}

// The starting verse is the top visible one, else the route's verse, else 1. The route's verse
// belongs to the loaded chapter: with chapter 3 opened at verse 16 and chapter 4 in view, 16 is
// ignored and the fallback is 1. The telemetry hook is called even when no chapter is open and no
// picker follows.
void BibleScreen::_openPassagePicker()
{
    if (_hooks.telemetryAction)
        _hooks.telemetryAction(QStringLiteral("passage_picker"));
    if (!_model->book() || !_model->chapter())
        return;
    // Continuous reading may show the chapter after or before the loaded one: the picker starts at the one read.
    const int chapter = shownChapter();
    const std::optional<int> routeVerse = chapter == *_model->chapter() ? _routeVerse : std::nullopt;
    const int verse = topVisibleVerse(chapter).value_or(routeVerse.value_or(1));
    if (_hooks.openPassagePicker)
        _hooks.openPassagePicker(*_model->book(), chapter, verse);
}

void BibleScreen::openPassageSearch()
{
    if (!_model->book() || !_model->chapter() || !_hooks.openPassageSearch)
        return;
    // Uses the chapter in view like the passage picker, but without the route verse as a fallback:
    // when no verse is found at the top, the search starts at 1.
    const int chapter = shownChapter();
    _hooks.openPassageSearch(*_model->book(), chapter, topVisibleVerse(chapter).value_or(1));
}

// Switches the section between three states: null shows the verses with their bar, _spinner shows
// loading, and any other widget is a notice that covers the section. The spinner is kept for
// reuse; a notice belongs to this method from here on and is deleted when another state replaces
// it.
void BibleScreen::_showSectionState(QWidget *notice)
{
    if (_notice && _notice != notice && _notice != _spinner)
        _notice->deleteLater();
    _notice = notice;
    _spinner->setVisible(notice == _spinner);
    _pinch->setVisible(notice == nullptr);
    _bar->setVisible(notice == nullptr);
    if (notice && notice != _spinner) {
        // A fresh notice has no layout to size it, so it takes the section's current rectangle
        // here before it is shown.
        notice->setGeometry(_section->rect());
        notice->show();
    }
}

// Builds the verses area in a fixed order: it syncs the continuous window, schedules landing work
// for later frames, works out the spacer and signatures, and then picks the cheapest row update
// that covers what changed. Notices are hidden and the reader's spot restored after the rows are
// in place.
void BibleScreen::_buildVersesSection(const ChapterPlacement &placement, const QString &translationId,
                                      std::optional<int> verse)
{
    // The two early returns leave _snapTopPending and _restoreOffsetPending set, so the snap or
    // the saved offset waits for the build that has verses to scroll.
    if (_model->versesState() == LoadState::loading) {
        _showSectionState(_spinner);
        return;
    }
    if (_model->versesState() == LoadState::failed) {
        _showSectionState(new ChapterUnavailableNotice(
            chapterUnavailableText(translationId), [this] { _retryChapterLoad(); }, _section));
        return;
    }
    const QString &book = placement.book.id;
    const int chapter = placement.chapter;
    _chapterVerseCount = int(_model->verses().size());
    _verseMarks->_recordChapterVerseCount(book, chapter, _chapterVerseCount);
    // Has to run before the signatures are compared further down: a window that was reset or
    // re-keyed clears _rowsSignature, which is what forces new rows in this same build.
    _syncContinuousWindow(placement, translationId);
    _prefetchWordStudyWindow(book, chapter, translationId);
    _ensureSourcesSelectionAnchored(book, chapter, translationId);

    auto &paragraphs = BibleParagraphService::instance();
    // Builds can follow each other while the load is under way; the flag keeps them from starting
    // a second one. When the load ends, the flag and the row signature are reset in one state
    // update, so the rows are built again with whatever paragraph data is there.
    if (!paragraphs.isLoaded(translationId) && !_paragraphsLoading) {
        _paragraphsLoading = true;
        startDetached(loadParagraphs(this, translationId, [this] {
            _updateState([this] {
                _paragraphsLoading = false;
                _rowsSignature.clear();
            });
        }));
    }

    // Landing passes, after the rows below are in place.
    std::optional<QString> targetKey;
    // Verse 16 of chapter 3 gives a key ending in \"|3|16\". The key is compared with
    // _landedTarget, which _tryScroll sets once it has revealed the verse, so later builds with
    // the same route don't pull the reader back to it.
    if (verse)
        targetKey = book + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(*verse);
    const bool landingDue = targetKey && targetKey != _landedTarget;
    if (landingDue)
        _afterFrame([this, key = *targetKey, chapter, v = *verse] { _tryScroll(key, chapter, v, 0); });
    if (_snapTopPending) {
        _snapTopPending = false;
        _afterFrame([this] { _snapTop(0); });
    }
    if (_restoreOffsetPending) {
        _restoreOffsetPending = false;
        // A requested verse wins over the saved offset: it turns the saved value into 0, and 0
        // schedules nothing. The pending flag is used up in both cases, so the offset can't return
        // in a later build.
        const double saved = verse ? 0.0 : _services.featureStore<BibleLocationStore>().offsetFor(book, chapter);
        if (saved > 0)
            _afterFrame([this, saved] { _restoreOffset(saved, 0); });
    }

    const bool desktop = desktopLayout();
    // A new column rule measures every row again, so it is set only when it changes.
    const bool columnChanged = _desktop != desktop;
    _desktop = desktop;
    const ShellMetrics metrics = ShellMetrics::of(this);
    const NavigationPreferencesStore &navigation = _services.navigationPreferencesStore();
    const double allowance = bottomBarAllowance(navigation.hasChoice(), navigation.attachedToEdge());
    // Verse-by-verse reading needs the index for the rail as much as prose does for its headings.
    if (_services.readingPreferencesStore().chronologyRail() || _services.readingPreferencesStore().passageHeadings())
        _ensureChronologyIndex();
    const double rail = _chronologyRailHeight(book);
    _buildChronologyRail();
    const double spacer = trailingSpacerHeight(allowance, shellBottomDockInset(metrics), 0.0, rail);
    // Kept in a member because _refreshTrailingRows and _addContinuousSegment make the trailing
    // rows again between builds and need the same spacer height.
    _trailingSpacer = spacer;
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    // Lists what the content or height of the rows depends on. A setting that the rows read but
    // this list lacks would leave the old rows standing after it changes, because an equal
    // signature skips the rebuild. The load state of the paragraphs is in it, so their arrival
    // alone changes it.
    const QString layoutSignature = QStringList{translationId,
                                                book,
                                                QString::number(chapter),
                                                QString::number(_model->chapterGeneration()),
                                                QString::number(paragraphs.isLoaded(translationId)),
                                                QString::number(prefs.fontSize()),
                                                prefs.fontFamily(),
                                                QString::number(prefs.fontWeight()),
                                                QString::number(prefs.verseNumbers()),
                                                QString::number(prefs.chapterDropCap()),
                                                QString::number(prefs.poetryLines()),
                                                QString::number(prefs.pilcrows()),
                                                QString::number(spacer),
                                                QString::number(placement.bookMissing),
                                                QString::number(desktop),
                                                _proseSignature(translationId, book, chapter)}
                                        .join(QLatin1Char('|'));
    const QString signature = layoutSignature + QLatin1Char('|') + QString::number(_flashArms);
    // A new landing flash in the chapter shown only moves the flash between verse tiles.
    const bool tiles = prefs.verseByVerse() || parallelTranslationId(translationId);
    // The quick paths need rows already shown, an unchanged layout and unchanged marks. They don't
    // update _rowsMarksSignature, which is right just because the marks are required to be equal
    // here. Prose is excluded by the tiles flag, since a prose chapter is a single row and has no
    // verse tiles to rebind.
    const bool onlyFlashMoved = !_rowsSignature.isEmpty() && signature != _rowsSignature
                                && layoutSignature == _rowsLayoutSignature && tiles
                                && _marksSignature() == _rowsMarksSignature;
    _scroll->setPadding(shellContentPadding(metrics, 16, 20, 12, 20));
    if (columnChanged)
        _scroll->setColumnRule([desktop](double available) { return readingColumnWidth(available, desktop); });
    _scroll->setLayoutDirection(translationById(translationId) && translationById(translationId)->rightToLeft
                                    ? Qt::RightToLeft
                                    : Qt::LeftToRight);
    // Tries the smallest update first: the tiles that lose or gain the flash, then a rebind of all
    // rows, then the full replacement in the third branch. A failed first try may have rebound one
    // tile already, which does no harm, because the next branches cover every row.
    if (onlyFlashMoved && _moveFlashBetweenTiles(book, chapter, translationId)) {
        _rowsSignature = signature;
    } else if (onlyFlashMoved && _scroll->rebindRows(_rows(placement, translationId, spacer))) {
        _rowsSignature = signature;
    } else if (signature != _rowsSignature) {
        _rowsSignature = signature;
        _rowsLayoutSignature = layoutSignature;
        // Another chapter opens at its top, whatever offset the list held.
        const QString chapterKey = translationId + QLatin1Char('|') + book + QLatin1Char('|') + QString::number(chapter);
        // The key includes the translation, so the same chapter in another translation also counts
        // as a new list and starts from the top.
        const bool sameChapter = chapterKey == _rowsChapterKey;
        if (!sameChapter) {
            _rowsChapterKey = chapterKey;
            _dropSpotHeldElsewhere(book, chapter);
            _scroll->jumpTo(0);
        } else if (!landingDue) {
            // Must come before setRows, while the old rows still tell where the reader is. It is
            // left out when a landing is due, since the landing decides the position.
            _holdSpotAcrossRelayout();
        }
        QList<ReaderRow> rows = _rows(placement, translationId, spacer);
        // The count of rows above is read after _rows has run, because building the segments
        // updates each one's bodyRows.
        _scroll->setRows(std::move(rows), _window.aboveRowCount());
        if (sameChapter)
            _stepInspectorSpot();
        _rowsMarksSignature = _marksSignature();
    } else if (const QString marks = _marksSignature(); marks != _rowsMarksSignature) {
        // Only the marks changed: the tiles keep their widgets and relayout only where outlines come or go.
        _rowsMarksSignature = marks;
        _scroll->refreshRows(_rows(placement, translationId, spacer));
    }
    // Records which verse these rows show as flashing. The next _moveFlashBetweenTiles needs it to
    // find the tile that has to lose the flash.
    _rowsFlashTarget = _flash.target();
    _showSectionState(nullptr);
    _buildChapterNavigation(translationId);
    _placeControlBar(true);
    _restoreSpotOnceMounted(book, chapter, landingDue);
    _veilUntilSpotRestored();
    // Waits a frame so that the new rows have their positions before the distance to the end is
    // judged. A short chapter can thus pull in the next one without any scrolling.
    if (prefs.continuousScroll())
        _afterFrame([this] { _onContinuousScroll(); });
}

// Makes the full list from top to bottom: chapters above, the loaded chapter, chapters below, then
// the trailing rows. It has side effects that later steps rely on: a fresh _assembly, the window's
// row layout and the trailing row count.
QList<ReaderRow> BibleScreen::_rows(const ChapterPlacement &placement, const QString &translationId, double spacer)
{
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    const QString &book = placement.book.id;
    const int chapter = placement.chapter;
    const VerseTextStyle style = readerVerseTextStyle(prefs, translationId);

    VerseTokenAssembly::Hooks hooks;
    hooks.markDecorations = _markDecorationsHook();
    hooks.landingFlash = [this](const QString &verseId) { return _flash.flashFor(verseId); };
    hooks.isSounding = [this](const VerseTextSource &source) {
        return _hooks.isActiveVerse
               && _hooks.isActiveVerse({source.bookId, source.chapter, source.translationId, source.verse});
    };
    hooks.decorateWords = [layer = _wordLayer](const VerseTextSource &source, const QList<VerseInteractiveToken> &tokens,
                                               QList<VerseFlowItem> &items) {
        layer->decorateVerseItems(source, tokens, items);
    };
    // Replaced on each call so that it carries the current settings and hooks. It stays in a
    // member after the call because _addContinuousSegment and _moveFlashBetweenTiles build tiles
    // with it between full builds.
    _assembly = std::make_unique<VerseTokenAssembly>(
        _scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
        BibleSmallCapsService::instance(),
        VerseTokenAssembly::Settings{.pilcrows = prefs.pilcrows(),
                                     .lines = {.poetryLines = prefs.poetryLines(), .fontSize = style.size}},
        std::move(hooks));

    const std::optional<QString> second = parallelTranslationId(translationId);
    if (prefs.verseByVerse() || second)
        _prose.reset();
    QList<ReaderRow> rows = _upperRows(translationId);
    // Taken before the chapter's rows are added, so the difference below is the loaded chapter
    // alone. With 40 rows above and 66 after the append, the window is told 26.
    const qsizetype above = rows.size();
    rows.append(_chapterRows(book, chapter, _model->verses(), translationId, true));
    _window.setRowLayout(prefs.verseByVerse() || second, int(rows.size() - above));
    for (ContinuousSegment &segment : _window.appended())
        rows.append(_segmentRows(segment, translationId));
    rows.append(_trailingRows(placement, translationId, spacer));
    return rows;
}

// What all tiles of one chapter have in common, worked out once per chapter and then passed to
// _verseTileRow for each verse.
struct BibleScreen::ChapterTiles {
    QString book;
    int chapter = 0;
    QString translationId;
    VerseTextStyle style;
    bool rightToLeft = false;
    bool numbers = false;
    double numberColumn = 0.0;
    bool dropCap = false;
    std::optional<QString> second;
    VerseTileActions actions;
};

BibleScreen::ChapterTiles BibleScreen::_chapterTiles(const QString &book, int chapter,
                                                     const QList<BibleVerseData> &verses,
                                                     const QString &translationId)
{
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    const BibleTranslation *translation = translationById(translationId);
    // The callbacks are copied into row callbacks and tiles, which may still call them after the
    // screen has gone. Each one that uses the screen therefore checks this guarded pointer first.
    QPointer<BibleScreen> self = this;
    VerseTileActions actions{
        .onTap =
            [self](const BibleVerseTarget &target) {
                if (!self)
                    return;
                // A tap beside the selected words lets them go, unless the sources
                // are open: those move to the tapped verse.
                if (self->_wordLayer->hasActiveWordSelection() && !self->_sourcesSheetOpen) {
                    self->_wordLayer->_dismissWordSelection();
                    return;
                }
                self->openVerseSourcesSheet(target, {});
            },
        .onPress =
            [self](const BibleVerseTarget &target) {
                if (self)
                    self->_wordLayer->versePressed(verseInteractionId(target.bookId, target.chapter, target.verse));
            },
        .onPressEnd =
            [self](const BibleVerseTarget &target) {
                if (self)
                    self->_wordLayer->versePressEnded(verseInteractionId(target.bookId, target.chapter, target.verse));
            },
        .pinching = [] { return ReaderPinchSignal::instance().multiTouch(); },
        .dropPressForPinch = [self] {
            if (self)
                self->_wordLayer->_dropPressStateForPinch();
        },
        .wordGestures = _wordGestures,
        .onSelection = [self](QPointF point) {
            return self && self->_wordLayer->_isGlobalPositionWithinActiveWordSelection(point);
        },
        .seekAudio =
            [self](const BibleVerseTarget &target) {
                return self && self->_hooks.seekAudioToVerse && self->_hooks.seekAudioToVerse(target);
            },
    };
    const std::optional<QString> second = parallelTranslationId(translationId);
    // Takes the number of the last verse rather than the count of verses, so the column is sized
    // by the number that is really printed there. An empty chapter is treated as if it ended at
    // verse 1.
    const int lastVerse = verses.isEmpty() ? 1 : verses.constLast().number;
    const bool numbers = prefs.verseNumbers();
    return {.book = book,
            .chapter = chapter,
            .translationId = translationId,
            .style = readerVerseTextStyle(prefs, translationId),
            .rightToLeft = translation && translation->rightToLeft,
            .numbers = numbers,
            .numberColumn = numbers ? VerseTile::numberColumnFor(lastVerse) : 0.0,
            .dropCap = prefs.chapterDropCap(),
            .second = second,
            .actions = std::move(actions)};
}

ReaderRow BibleScreen::_verseTileRow(const ChapterTiles &tiles, const BibleVerseData &data,
                                     const VerseTextSource &source, bool titled)
{
    const QString &book = tiles.book;
    const int chapter = tiles.chapter;
    InteractiveVerseText shown = _assembly->buildInteractiveVerseText(source, data.note);
    // Reads the items here because the next statement moves them into the tile data and leaves
    // shown.items without its content.
    AnimationController *markClock = _markClockFor(shown.items);
    // Measure and bind share this one constant object, so the height is computed from exactly what
    // the tile shows. When the verse has a title row of its own, the second text is asked for its
    // body part, so that its title isn't shown twice.
    auto tile = std::make_shared<const VerseTileData>(VerseTileData{
        .verse = {book, chapter, tiles.translationId, data.number},
        .items = std::move(shown.items),
        .lines = std::move(shown.lines),
        .style = tiles.style,
        .showNumber = tiles.numbers,
        .numberColumn = tiles.numberColumn,
        .dropCap = tiles.dropCap && data.number == 1,
        .active = _hooks.isActiveVerse && _hooks.isActiveVerse({book, chapter, tiles.translationId, data.number}),
        .pressed = _wordLayer->isVersePressed(verseInteractionId(book, chapter, data.number)),
        .rightToLeft = tiles.rightToLeft,
        .markAnimation = markClock,
        .parallel = tiles.second ? _parallelVerseRow(book, chapter, tiles.translationId, *tiles.second, data.number,
                                                     titled ? VersePart::body : VersePart::whole, tiles.numberColumn)
                                 : nullptr});
    // Copied because tiles refers to the caller's local value, while the create callback runs
    // later, when the row comes into view.
    VerseTileActions actions = tiles.actions;
    return {.kind = QStringLiteral("tile"),
            .measure = [tile](double width) { return VerseTile::measure(*tile, width); },
            .create = [actions](QWidget *parent) -> QWidget * { return new VerseTile(actions, parent); },
            .bind = [tile](QWidget *widget) { static_cast<VerseTile *>(widget)->bind(*tile); },
            .verse = std::pair(chapter, data.number)};
}

std::optional<ReaderRow> BibleScreen::_parallelTitleRow(const ChapterTiles &tiles, int verse) const
{
    if (!tiles.second)
        return std::nullopt;
    std::shared_ptr<const ParallelVerseRowData> row =
        _parallelVerseRow(tiles.book, tiles.chapter, tiles.translationId, *tiles.second, verse, VersePart::title,
                          tiles.numberColumn);
    // A second text with no title of its own there shows none.
    if (row->italic && row->text.endsWith(kParallelNotIncludedText))
        return std::nullopt;
    return ReaderRow{.kind = QStringLiteral("parallel-title"),
                     .measure = [row](double width) { return ParallelTitleRow::heightFor(*row, width); },
                     .create = [](QWidget *parent) -> QWidget * { return new ParallelTitleRow(parent); },
                     .bind = [row](QWidget *widget) { static_cast<ParallelTitleRow *>(widget)->bind(row); }};
}

// In prose the whole chapter is one row. Otherwise each verse gives its title row, the second
// text's title row and its tile, in that order, with the first two present just where there is a
// title. The loaded flag matters to prose alone and tells the opened chapter from its continuous
// neighbours.
QList<ReaderRow> BibleScreen::_chapterRows(const QString &book, int chapter, const QList<BibleVerseData> &verses,
                                           const QString &translationId, bool loaded)
{
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    if (!prefs.verseByVerse() && !parallelTranslationId(translationId))
        return {_buildProseChapter(book, chapter, verses, translationId, loaded)};
    const ChapterTiles tiles = _chapterTiles(book, chapter, verses, translationId);
    QList<ReaderRow> rows;
    // A hint for the allocation, not a limit: ten verses reserve 23 places, and the list still
    // grows if more verses have both kinds of title row.
    rows.reserve(verses.size() * 2 + 3);
    for (const BibleVerseData &data : verses) {
        const SplitVerseText split = shownVerseText(book, chapter, translationId, data);
        if (split.title) {
            const QString title = *split.title;
            const bool mid = data.number != 1;
            const VerseTextStyle style = tiles.style;
            rows.append({.kind = QStringLiteral("title"),
                         .measure =
                             [title, style, mid](double width) {
                                 // Mirrors the margins of VerseTitleRow: at a width of 600 the
                                 // title is measured at 596, and 6 is added for the space above.
                                 return 6.0 + BibleVerseSuperscription::heightFor(title, style, mid, width - 4.0);
                             },
                         .create = [title, style, mid](QWidget *parent) -> QWidget * {
                             return new VerseTitleRow(title, style, mid, parent);
                         }});
            if (std::optional<ReaderRow> parallel = _parallelTitleRow(tiles, data.number))
                rows.append(std::move(*parallel));
        }
        rows.append(_verseTileRow(tiles, data, split.source, split.title.has_value()));
    }
    return rows;
}

// Rebinds just the tile the flash left and the one it reached. A false result means the caller has
// to update the rows in a broader way.
bool BibleScreen::_moveFlashBetweenTiles(const QString &book, int chapter, const QString &translationId)
{
    // Continuous reading's neighbouring chapters may hold the verse the flash left.
    if (!_assembly || _window.aboveRowCount() > 0 || !_window.appended().isEmpty())
        return false;
    const std::optional<QString> target = _flash.target();
    QList<std::pair<int, const BibleVerseData *>> changed;
    for (const BibleVerseData &data : _model->verses()) {
        const QString id = verseInteractionId(book, chapter, data.number);
        // With the old flash on verse 4 and the new one on 9, every other verse is skipped here.
        // An absent target equals no id, so a flash that starts or ends touches a single tile.
        if (id != _rowsFlashTarget && id != target)
            continue;
        // All rows are looked up before the first is rebound, so a verse without a row ends the
        // attempt while the list is still untouched.
        const std::optional<int> row = _scroll->rowOfVerse(chapter, data.number);
        if (!row)
            return false;
        changed.append({*row, &data});
    }
    const ChapterTiles tiles = _chapterTiles(book, chapter, _model->verses(), translationId);
    for (const auto &[row, data] : changed) {
        const SplitVerseText split = shownVerseText(book, chapter, translationId, *data);
        if (!_scroll->rebindRow(row, _verseTileRow(tiles, *data, split.source, split.title.has_value())))
            return false;
    }
    return true;
}

QList<ReaderRow> BibleScreen::_trailingRows(const ChapterPlacement &placement, const QString &translationId,
                                            double spacer)
{
    // The attribution follows the window's last chapter.
    const int chapter = _window.lastChapter(placement.chapter);
    const BibleTranslation *translation = translationById(translationId);
    QList<ReaderRow> rows;
    if (_window.appending)
        rows.append(_appendingIndicatorRow());
    if (const auto attribution = chapterEndAttribution(translation, chapter, placement.book.chapterCount)) {
        Router *router = &_router;
        const ChapterEndAttribution shown = *attribution;
        rows.append(widgetRow(QStringLiteral("attribution"), [router, shown](QWidget *parent) -> QWidget * {
            return new ChapterEndAttributionView(shown, [router] { router->push(QStringLiteral("/about")); }, parent);
        }));
    }
    // Has a height but no widget: it is empty room at the end, which lets the last lines scroll
    // clear of the bars at the bottom.
    rows.append({.kind = QStringLiteral("spacer"), .measure = [spacer](double) { return spacer; }});
    if (placement.bookMissing)
        rows.append(widgetRow(QStringLiteral("book-missing"),
                              [](QWidget *parent) -> QWidget * { return new BookMissingNotice(parent); }));
    // Later splices replace exactly this many rows at the end of the list. The number changes as
    // the loading indicator or the attribution comes and goes, so it is stored with every build of
    // these rows.
    _trailingRowCount = int(rows.size());
    return rows;
}

void BibleScreen::_tryScroll(QString targetKey, int chapter, int verse, int attempt)
{
    const std::optional<int> row = _scroll->rowOfVerse(chapter, verse);
    const bool attached = _scroll->isVisible() && _scroll->viewportHeight() > 0 && _scroll->columnWidth() > 0;
    // The verse needs a row, the view needs a size, and the model must still be on the chapter the
    // pass was scheduled for. The last check stops a late pass from scrolling a chapter the reader
    // has since moved to.
    if (row && attached && _model->chapter() == chapter) {
        _scroll->revealVerse(chapter, verse);
        _flash.play(*_model->book(), chapter, verse);
        // Set on success alone. A round that ends without a reveal leaves the landing due for the
        // next build.
        _landedTarget = targetKey;
        return;
    }
    if (attempt + 1 < kLandingPasses)
        _afterFrame([this, targetKey, chapter, verse, attempt] { _tryScroll(targetKey, chapter, verse, attempt + 1); });
}

// Runs for five frames in a row, even when the offset is already 0, so a shift caused by layout in
// one of those frames is undone in the next.
void BibleScreen::_snapTop(int attempt)
{
    if (_scroll->offset() != 0)
        _scroll->jumpTo(0);
    if (attempt + 1 < kSnapTopPasses)
        _afterFrame([this, attempt] { _snapTop(attempt + 1); });
}

void BibleScreen::_restoreOffset(double offset, int attempt)
{
    // Before the view has a size its greatest offset means nothing, and clamping to it would lose
    // the saved place. Passes 0 to 7 wait for the size, after which the offset is dropped.
    const bool attached = _scroll->isVisible() && _scroll->viewportHeight() > 0 && _scroll->columnWidth() > 0;
    if (attached) {
        // Set first: the jump may add the next chapter at once.
        _offsetBelowTheEnd.reset();
        // An offset past the end may lie in a chapter that isn't appended yet. With 5000 saved and
        // an end at 3200, the view goes to 3200 and 5000 is kept with the window's key; the append
        // that follows calls this method again, until the offset fits or the reader scrolls.
        if (offset > _scroll->maxOffset() && _services.readingPreferencesStore().continuousScroll())
            _offsetBelowTheEnd = std::pair{_window.key(), offset};
        _scroll->jumpTo(std::clamp(offset, 0.0, _scroll->maxOffset()));
        return;
    }
    if (attempt + 1 < kAttachPasses)
        _afterFrame([this, offset, attempt] { _restoreOffset(offset, attempt + 1); });
}

} // namespace lectorio
