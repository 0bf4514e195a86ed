// The desktop inspector beside the reading column, and the reading spot
// held while it closes and the column widens.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/word_selection/reader_word_layer.h"

#include "features/reader_core/application/reader_side_surfaces.h"
#include "features/bible/presentation/screens/reader_duo_rules.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "shared/widgets/gestures/pinch_font_size_gesture.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"

#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace lectorio {
namespace {

// The wait before the first restore attempt and between later ones, about one frame at 60 Hz.
constexpr int kSpotFrameMs = 16;
// Where a landing brings a verse, as a share of the viewport's height.
constexpr double kReadingLine = 0.3;

} // namespace

void BibleScreen::_installDesktopInspector()
{
    _inspector = new DesktopInspectorPanel(_section);
    // The order matters: the column takes its new width first, then the children are laid out in
    // it, and only then is the held spot put back against the new verse positions.
    connect(_inspector, &DesktopInspectorPanel::boxWidthChanged, this, [this] {
        _placeReadingColumn();
        _layoutChildren();
        _stepInspectorSpot();
    });
    // Only the active flag falls here. The spot stays, so the restore attempts already running can
    // still bring it back and finish.
    connect(_inspector, &DesktopInspectorPanel::resized, this, [this] { _spotHold.active = false; });
}

bool BibleScreen::useInspectorPanel() const
{
    return desktopLayout() || shellSidePanelPose(ShellMetrics::of(this)) || readerDuoFoldAcross();
}

bool BibleScreen::isWordStudySurfaceOpen() const
{
    // Word study counts as open when it fills the inspector or when the hook reports it elsewhere.
    // An empty hook counts as closed.
    return _inspectorScope == DesktopInspectorScope::wordStudy
           || (_hooks.studySurfaces && _hooks.studySurfaces().wordStudyOpen);
}

void BibleScreen::showDesktopWordStudyInspector(QWidget *content, const QString &key)
{
    // This has to come before open: it measures verses in the column at its old width, and it
    // holds nothing once the panel is open.
    _holdSpotAcrossInspectorOpen(key);
    _inspectorScope = DesktopInspectorScope::wordStudy;
    _wordStudyKey = key;
    // The prefix keeps word keys apart from sources keys, so "john:3:16" becomes "word|john:3:16"
    // here and "sources|john:3:16" below. An empty key becomes "word|none".
    _inspector->open(content, QStringLiteral("word|") + (key.isEmpty() ? QStringLiteral("none") : key));
}

void BibleScreen::showDesktopSourcesInspector(QWidget *body, const QString &verseKey)
{
    _holdSpotAcrossInspectorOpen(verseKey);
    _inspectorScope = DesktopInspectorScope::sources;
    _sourcesKey = verseKey;
    _inspector->open(body, QStringLiteral("sources|") + (verseKey.isEmpty() ? QStringLiteral("none") : verseKey));
}

void BibleScreen::clearDesktopInspector(DesktopInspectorScope scope)
{
    // A request for one scope leaves a panel showing the other alone: clearing sources while word
    // study is shown does nothing.
    if (!_inspector->isOpen() || _inspectorScope != scope)
        return;
    // The spot is captured while the column still has its narrow width, before close can widen it.
    _holdSpotAcrossInspectorClose();
    _inspectorScope.reset();
    _inspector->close();
}

void BibleScreen::dismissDesktopSourcesInspector()
{
    closeSourcesSheet();
    clearDesktopInspector(DesktopInspectorScope::sources);
    // Sources are gone from the inspector by now. If word study is still open, its chrome and the
    // selected words stay.
    if (isWordStudySurfaceOpen())
        return;
    if (_hooks.closeAllWordStudyChrome)
        _hooks.closeAllWordStudyChrome();
    _wordLayer->_clearWordSelections();
}

void BibleScreen::_syncDesktopInspectorWithLayout()
{
    const bool panel = useInspectorPanel();
    // On the first call _panelLayout is empty, so nothing counts as a change and the hook is not
    // called.
    const bool layoutChanged = _panelLayout && *_panelLayout != panel;
    _panelLayout = panel;
    QPointer<BibleScreen> self = this;
    // The sources sheet re-opens in the other layout on its last tab, before a narrowed window drops the pane.
    if (layoutChanged && _hooks.verseSourcesLayoutChanged)
        _afterFrame([self] {
            if (self && self->_hooks.verseSourcesLayoutChanged)
                self->_hooks.verseSourcesLayoutChanged();
        });
    if (panel || !_inspectorScope)
        return;
    // The conditions are tested again after the frame, because the window may have widened or the
    // inspector been cleared in the meantime, and the screen itself may be gone.
    _afterFrame([self] {
        if (!self || self->useInspectorPanel() || !self->_inspectorScope)
            return;
        if (*self->_inspectorScope == DesktopInspectorScope::wordStudy) {
            self->clearDesktopInspector(DesktopInspectorScope::wordStudy);
            self->closeAllWordStudyChrome();
        } else {
            self->dismissDesktopSourcesInspector();
        }
    });
}

QRect BibleScreen::_readingColumnRect() const
{
    // With a section 1400 wide, a panel of 400 and no docked trail, the column starts at 0 and is
    // 1000 wide. The width stops at 0 when the side panels need more than the section has.
    const int panel = _inspector && useInspectorPanel() ? int(std::lround(_inspector->boxWidth())) : 0;
    const int trail = _trailDocked() ? int(kTrailPanelWidth) : 0;
    return {trail, 0, std::max(0, _section->width() - panel - trail), _section->height()};
}

void BibleScreen::_placeReadingColumn()
{
    const QRect column = _readingColumnRect();
    _pinch->setGeometry(column);
    _placeTrailDock(column);
    if (_inspector)
        _inspector->setGeometry(_inspector->geometryWithin(_section->width(), _section->height()));
}

QList<MountedVerseTop> BibleScreen::_inspectorVerseTops(int chapter) const { return _mountedVerseTops(chapter); }

std::optional<ReadingSpot> BibleScreen::_captureInspectorSpot() const
{
    if (!_model->book() || !_model->chapter() || _scroll->viewportHeight() <= 0)
        return std::nullopt;
    // The chapter on display can differ from the model's chapter, which serves as the fallback.
    // The capture is told whether the two agree.
    const int chapter = _window.displayChapter.value_or(*_model->chapter());
    return captureInspectorSpot(*_model->book(), chapter, chapter == *_model->chapter(), _inspectorVerseTops(chapter),
                                _scroll->offset(), _scroll->viewportHeight());
}

void BibleScreen::_holdSpotAcrossInspectorClose()
{
    // Outside the desktop layout a running hold is left as it is. Within it, a capture that finds
    // nothing replaces the earlier hold with none.
    if (desktopLayout())
        _holdInspectorSpot(_captureInspectorSpot());
}

// The panel opening narrows the column: the verse opened (the first
// "book:chapter:verse" of the key, "desktop:john:3:16" or "word:john:3:16|4")
// stays where it was tapped.
void BibleScreen::_holdSpotAcrossInspectorOpen(const QString &key)
{
    // A panel already open gets no new hold, and a hold still running is dropped so that it does
    // not compete with the newly opened verse.
    if (!desktopLayout() || _inspector->isOpen() || !_model->book()) {
        _spotHold.drop();
        return;
    }
    // In "john", the key "word:john:3:16|4" yields chapter 3 and verse 16. The id is escaped to
    // match literally, and a key naming only another book does not match.
    const QRegularExpressionMatch found =
        QRegularExpression(
            QStringLiteral("(?:^|[:|])%1:(\\d+):(\\d+)(?:$|\\|)").arg(QRegularExpression::escape(*_model->book())))
            .match(key);
    // Without a match both captures are empty and turn into 0. When no mounted verse has the
    // number, the loop ends at the drop below it.
    const int chapter = found.captured(1).toInt();
    const int verse = found.captured(2).toInt();
    for (const MountedVerseTop &top : _inspectorVerseTops(chapter))
        if (top.verse == verse) {
            // With the offset at 1000 and the verse's top at 1240, into is -240: the verse sits
            // 240 below the top of the viewport.
            _holdInspectorSpot(ReadingSpot{.bookId = *_model->book(),
                                           .chapter = chapter,
                                           .verse = verse,
                                           .into = _scroll->offset() - top.top,
                                           .extent = top.height > 0 ? std::optional(top.height) : std::nullopt});
            return;
        }
    _spotHold.drop();
}

void BibleScreen::_holdSpotAcrossRelayout()
{
    // A hold already running (the panel opening or closing, a translation switch) keeps its own
    // spot; a scroll under way (a landing, the user's) is not stopped.
    if (_spotHold.spot || _switchHold.spot || _scroll->isScrolling() || !_model->book() || !_model->chapter() ||
        _scroll->viewportHeight() <= 0)
        return;
    const int chapter = _window.displayChapter.value_or(*_model->chapter());
    const double offset = _scroll->offset();
    // The top of the chapter stays its top.
    if (chapter == *_model->chapter() && offset <= kSpotCaptureTolerance)
        return;
    // The verse at the reading line, where a landing brings a verse, keeps its place on screen.
    const double line = offset + kReadingLine * _scroll->viewportHeight();
    // The last verse starting at or above the line wins, which relies on the tops being listed
    // from top to bottom. At offset 1000 with a viewport of 800 the line is 1240, so of tops 900,
    // 1200 and 1300 the second is taken, with into at -200.
    std::optional<MountedVerseTop> read;
    for (const MountedVerseTop &top : _mountedVerseTops(chapter))
        if (top.top <= line)
            read = top;
    if (!read)
        return;
    _holdInspectorSpot(
        ReadingSpot{.bookId = *_model->book(), .chapter = chapter, .verse = read->verse, .into = offset - read->top});
    // Nothing resizes after: the hold ends once the spot is back.
    _spotHold.active = false;
}

void BibleScreen::_dropSpotHeldElsewhere(const QString &book, int chapter)
{
    // A spot held while the panel moved in another passage would pull this one to its verse number.
    if (_spotHold.spot && (_spotHold.spot->bookId != book || _spotHold.spot->chapter != chapter))
        _spotHold.drop();
}

void BibleScreen::_holdInspectorSpot(std::optional<ReadingSpot> spot)
{
    _spotHold.spot = std::move(spot);
    // An empty spot ends the hold here, and no timer is started for it.
    _spotHold.active = _spotHold.spot.has_value();
    if (!_spotHold.spot)
        return;
    // Every hold gets a new generation, so a timer left from an earlier hold stops at its check
    // even when both holds have equal spots.
    const quint64 generation = ++_spotHold.generation;
    const ReadingSpot held = *_spotHold.spot;
    QPointer<BibleScreen> self = this;
    QTimer::singleShot(kSpotFrameMs, this, [self, held, generation] {
        if (self)
            self->_restoreInspectorSpot(held, generation, 0);
    });
}

// Needs a held spot, since it is dereferenced unchecked; both callers make sure of one. The result
// tells whether the restoring is finished.
bool BibleScreen::_applyInspectorSpotStep()
{
    const ReadingSpot spot = *_spotHold.spot;
    const InspectorRestoreStep step = inspectorRestoreStep(
        spot,
        {.tops = _inspectorVerseTops(spot.chapter),
         .estimate = _estimatedVerseOffset(spot.chapter, spot.verse),
         .offset = _scroll->offset(),
         .minOffset = _scroll->minOffset(),
         .maxOffset = _scroll->maxOffset(),
         .holdActive = _spotHold.active,
         .moreChaptersComing = [this] { return _model->chapter() && _window.moreChaptersComing(*_model->chapter()); }});
    if (step.jumpTo)
        _scroll->jumpTo(*step.jumpTo);
    return step.finished;
}

// The result is ignored on purpose: only the timed attempts of _restoreInspectorSpot decide when
// the hold ends.
void BibleScreen::_stepInspectorSpot()
{
    // Each width step re-flows the column: put the spot back before it is painted.
    if (_spotHold.spot && _scroll->viewportHeight() > 0)
        (void)_applyInspectorSpotStep();
}

void BibleScreen::_restoreInspectorSpot(ReadingSpot spot, quint64 generation, int attempt)
{
    // A dropped or replaced hold ends its chain of timers here, without touching the scroll
    // position or the newer hold.
    if (_spotHold.spot != spot || _spotHold.generation != generation)
        return;
    if (!_model->book() || spot.bookId != *_model->book()) {
        _spotHold.drop();
        return;
    }
    // Attempts count from 0, and each schedules the next. Reaching the limit still finishes the
    // hold normally, so the place arrived at is saved.
    if (attempt >= InspectorSpotHold::kRestoreFrames) {
        _finishInspectorSpotHold();
        return;
    }
    // While the viewport has no height no step is applied, yet the attempt counts, so a view that
    // never gets a size cannot keep the timers going.
    if (_scroll->viewportHeight() > 0 && _applyInspectorSpotStep()) {
        _finishInspectorSpotHold();
        return;
    }
    QPointer<BibleScreen> self = this;
    QTimer::singleShot(kSpotFrameMs, this, [self, spot, generation, attempt] {
        if (self)
            self->_restoreInspectorSpot(spot, generation, attempt + 1);
    });
}

void BibleScreen::_finishInspectorSpotHold()
{
    _spotHold.drop();
    // A hidden scroll view saves no location. For a visible one the displayed chapter is brought
    // up to date before the location is saved.
    if (_scroll->isVisible()) {
        _updateContinuousDisplayChapter();
        _saveScrollLocation();
    }
}

} // namespace lectorio
