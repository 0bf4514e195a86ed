// The reader's prose chapter: the chapter as one flowing row, the artwork
// opened inline at a verse, and the chronology's headings in the text.

#include "features/bible/presentation/screens/bible_screen.h"

#include "constants/bible_translations.h"
#include "features/reader_core/application/parallel_chapters.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "shared/app/app_services.h"
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/router.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "shared/state/connectivity_store.h"
#include "shared/state/asset_pack_store.h"
#include "utils/async.h"

#include <QEasingCurve>
#include <QTimer>

#include <cmath>

namespace lectorio {
namespace {

// Longer than the 260 ms given to the plate block, so that the block can normally report its own
// end before this timer cleans up.
constexpr int kPlateCloseCleanupMs = 420;
constexpr int kPlateRevealMs = 320;
constexpr double kPlateRevealAlignment = 0.1;
constexpr int kPlateBlockMs = 260;

// Runs done after a failed load as well, because the exception is swallowed here; callers that
// care must check isLoaded themselves. The parameters are taken by value, since a coroutine may
// outlive the call that started it.
QCoro::Task<> awaitThen(QCoro::Task<> load, QPointer<BibleScreen> screen, std::function<void()> done)
{
    try {
        co_await std::move(load);
    } catch (const std::exception &) {
    }
    // The screen can be destroyed while the load is awaited. A null screen passed from the start
    // means that done is never run.
    if (screen)
        done();
}

} // namespace

// Condenses the display switches, the state of the indexes, the parallel chapters and the open
// plates into one string, so that a change in one of them can be found by comparing two strings.
QString BibleScreen::_proseSignature(const QString &translationId, const QString &bookId, int chapter) const
{
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    const std::optional<QString> second = parallelTranslationId(translationId);
    QStringList parts{QString::number(prefs.verseByVerse()), QString::number(prefs.plateMarks()),
                      QString::number(prefs.passageHeadings()), QString::number(_sources.plates->isLoaded()),
                      QString::number(_sources.chronology->isLoaded()), second.value_or(QString())};
    // These parts matter only with a second translation. Loaded and failed are written separately
    // for each chapter, so waiting (0, 0), loaded (1, 0) and failed (0, 1) give different strings.
    if (second) {
        for (const int shown : _parallelChapters(translationId, *second, bookId, chapter)) {
            parts.append(QString::number(_model->parallel().versesFor(*second, bookId, shown) != nullptr));
            parts.append(
                QString::number(_model->parallel().hasFailed(ParallelChapterCache::keyFor(*second, bookId, shown))));
        }
        parts.append(QString::number(_services.connectivityStore().isOnline()));
        parts.append(QString::number(BibleParagraphService::instance().isLoaded(*second)));
    }
    QStringList expanded(_plates.expanded.cbegin(), _plates.expanded.cend());
    QStringList closing(_plates.closing.cbegin(), _plates.closing.cend());
    // Sets have no fixed order. Without sorting, the same two open plates could read "a,b" once
    // and "b,a" the next time and look like a change.
    expanded.sort();
    closing.sort();
    parts.append(expanded.join(QLatin1Char(',')));
    parts.append(closing.join(QLatin1Char(',')));
    return parts.join(QLatin1Char(';'));
}

// Builds one immutable content object and lets the row's callbacks share it, so that the measured
// height, the widget and the verse tops come from the same text. A widget that is reused is bound
// to the new content instead of being made again.
ReaderRow BibleScreen::_buildProseChapter(const QString &book, int chapter, const QList<BibleVerseData> &verses,
                                          const QString &translationId, bool loaded)
{
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    // Both calls only start loads and do not wait. The builder works with what the lookups hold
    // now, and a load that succeeds later asks for an update.
    _ensurePlateIndex();
    _ensureChronologyIndex();
    const VerseTextStyle style = readerVerseTextStyle(prefs, translationId);
    const auto sounding = [this, book, chapter, translationId](int verse) {
        return _hooks.isActiveVerse && _hooks.isActiveVerse({book, chapter, translationId, verse});
    };
    ProseChapterBuilder builder(*_assembly, *_sources.plates, *_sources.chronology, _plates,
                                {.verseNumbers = prefs.verseNumbers(),
                                 .dropCap = prefs.chapterDropCap(),
                                 .plateMarks = prefs.plateMarks(),
                                 .passageHeadings = prefs.passageHeadings(),
                                 .fontSize = style.size},
                                sounding);

    // The handlers below live on in the content, which the row's callbacks keep alive, so they
    // reach the screen through this guard.
    QPointer<BibleScreen> self = this;
    // A number's tap seeks the playing chapter, else opens the verse's sources.
    const auto numberTap = [self, book, chapter, translationId](int verse) {
        if (!self)
            return;
        const BibleVerseTarget target{book, chapter, translationId, verse};
        if (self->_hooks.seekAudioToVerse && self->_hooks.seekAudioToVerse(target))
            return;
        self->openVerseSourcesSheet(target, {});
    };
    const BibleTranslation *translation = translationById(translationId);
    auto content = std::make_shared<const ProseChapterContent>(
        builder.buildProseChapter(book, chapter, translationId, verses), _assembly->lines(), style, book, chapter,
        translationId, translation && translation->rightToLeft, _sources.breakViews,
        InlinePlatesRequest{.durationMs = kPlateBlockMs,
                            .hide = [self] { if (self) self->collapseAllPlates(); },
                            .closed = [self] { if (self) self->_onPlateClosed(); },
                            .openPassage =
                                [self](const QString &bookId, int chapter, int verse, bool flash) {
                                    if (self)
                                        openBibleAt(self->_router, bookId, chapter, verse, {.flash = flash});
                                }},
        [self](const BibleEra &era) {
            if (self)
                self->_openEra(era);
        },
        ProseChapterActions{.onNumeralTap = [numberTap] { numberTap(1); },
                            .wordGestures = _wordGestures,
                            .onVerseNumberTap = numberTap,
                            .onPlateMarkerTap =
                                [self, book, chapter](int verse) {
                                    if (self)
                                        self->togglePlateVerse(plateKey(book, chapter, verse));
                                }});
    // Only the loaded chapter is remembered, because _revealExpandedPlate combines this geometry
    // with the top of the loaded chapter's row. A neighbouring chapter's content would send it to
    // the wrong place.
    if (loaded)
        _prose = content;
    // Measured at the whole-pixel width the row's widget gets.
    return {.kind = QStringLiteral("prose"),
            .measure = [content](double width) { return content->geometry(std::floor(width)).height; },
            .create = [content](QWidget *parent) -> QWidget * { return new ProseChapterView(content, parent); },
            .bind = [content](QWidget *widget) { static_cast<ProseChapterView *>(widget)->setContent(content); },
            .verseTops = [content, chapter](double width) {
                QList<ReaderVerseTop> tops;
                // The width is rounded down as in measure, so 713.6 is laid out as 713 in both.
                // Otherwise lines could break differently and the tops would not match the row's
                // height.
                const ProseChapterGeometry &geometry = content->geometry(std::floor(width));
                tops.reserve(geometry.anchorTops.size());
                for (const auto &[verse, top] : geometry.anchorTops)
                    tops.append({chapter, verse, top});
                return tops;
            }};
}

void BibleScreen::togglePlateVerse(const QString &key)
{
    if (_plates.isExpanded(key)) {
        _beginClosingPlates({key});
        return;
    }
    // The plate has to be toggled before the reveal is asked for: the reveal waits a frame and
    // then looks for the open plate in the rebuilt chapter.
    _updateState([this, key] { _plates.toggle(key); });
    _revealExpandedPlate();
}

// Closing has two phases. The keys are first marked as closing, which leaves the block in place
// while it folds, and are dropped when the block reports its end through _onPlateClosed or,
// failing that, when the timer fires.
void BibleScreen::_beginClosingPlates(const QSet<QString> &keys)
{
    _updateState([this, keys] { _plates.beginClosing(keys); });
    QPointer<BibleScreen> self = this;
    QTimer::singleShot(kPlateCloseCleanupMs, this, [self, keys] {
        if (!self)
            return;
        // If _onPlateClosed has run before the 420 ms are over, none of the keys is still closing
        // and the update is skipped.
        bool closing = false;
        for (const QString &key : keys)
            closing = closing || self->_plates.closing.contains(key);
        if (closing)
            self->_updateState([self, keys] { self->_plates.finishClosing(keys); });
    });
}

void BibleScreen::collapseAllPlates()
{
    // The set is passed as a copy: _beginClosingPlates reads its keys again after beginClosing has
    // run on _plates, and a reference into _plates.expanded would show a change made there.
    if (!_plates.expanded.isEmpty())
        _beginClosingPlates(QSet<QString>(_plates.expanded));
}

void BibleScreen::_onPlateClosed()
{
    // Clears every closing plate at once, not just the one that reported. With none closing, a
    // late report causes no update.
    if (!_plates.closing.isEmpty())
        _updateState([this] { _plates.closing.clear(); });
}

void BibleScreen::_revealExpandedPlate()
{
    // Put off by a frame so that the opened plate is part of the layout when its position is read.
    _afterFrame([this] {
        if (!_prose || !isVisible())
            return;
        // The loaded prose chapter is the first row at or below offset 0.
        const std::optional<int> open = _prose->openPlateBreak();
        // rowsAbove is also the index of the loaded chapter's row, so the row exists only if the
        // count is greater than that.
        if (!open || _scroll->rowCount() <= _scroll->rowsAbove())
            return;
        const ProseChapterGeometry &geometry = _prose->geometry(std::floor(_scroll->columnWidth()));
        // Breaks sit at the odd block indexes: break 0 is block 1 and break 2 is block 5. The
        // bounds check below covers a geometry with fewer blocks.
        const int block = 2 * *open + 1;
        if (block >= geometry.blockTops.size())
            return;
        // The block's top is relative to its row, so the row's top is added. With a sum of 1200
        // and a viewport 900 high, the scroll goes to 1110 and the plate stands 90 below the top
        // edge.
        const double top = _scroll->rowTop(_scroll->rowsAbove()) + geometry.blockTops.at(block);
        _scroll->animateTo(top - kPlateRevealAlignment * _scroll->viewportHeight(), kPlateRevealMs,
                           QEasingCurve::OutCubic);
    });
}

void BibleScreen::_ensurePlateIndex()
{
    // With plate marks switched off the index is not loaded at all; the next build after they are
    // switched on gets past this point.
    if (!_services.readingPreferencesStore().plateMarks())
        return;
    ReaderPlateLookup &plates = *_sources.plates;
    // This runs with each build of a prose chapter, so without the check a build during a load
    // would start another.
    if (plates.isLoaded() || plates.isLoading())
        return;
    // Started after the frame, so that the asset pack store does not begin its work in the middle
    // of a build.
    if (!_services.assetPackStore().loaded())
        _afterFrame([this] { startDetached(_services.assetPackStore().ensureLoaded()); });
    QPointer<BibleScreen> self = this;
    // The update is asked for only after success. After a failure it could lead to another build,
    // which would start another load, and so on.
    startDetached(awaitThen(plates.ensureLoaded(), self, [self] {
        if (self && self->_sources.plates->isLoaded())
            self->_updateState({});
    }));
}

void BibleScreen::_ensureChronologyIndex()
{
    // Requested on each build, before the check below. The null screen means that nothing follows
    // the load; awaitThen serves here only to swallow its failure.
    startDetached(awaitThen(_sources.chronology->ensureHarmonyLoaded(), nullptr, [] {}));
    ReaderChronologyLookup &chronology = *_sources.chronology;
    if (chronology.isLoaded() || chronology.isLoading())
        return;
    QPointer<BibleScreen> self = this;
    startDetached(awaitThen(chronology.ensureLoaded(), self, [self] {
        if (self && self->_sources.chronology->isLoaded())
            self->_updateState({});
    }));
}

void BibleScreen::_openEra(const BibleEra &era) { _router.push(QStringLiteral("/chronology/era/%1").arg(era.id)); }

} // namespace lectorio
