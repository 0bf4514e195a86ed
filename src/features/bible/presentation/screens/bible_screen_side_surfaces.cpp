// Around the text: press highlights, the docked concordance trail and the
// chronology rail's hooks.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/reader_side_surfaces.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "services/chronology/chronology_index.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/router.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/shell/shell_layout.h"
#include "utils/async.h"

#include <QTimer>

#include <cmath>

namespace lectorio {

// Gives the press logic its clock and the scroll and pinch state as hooks. One single-shot timer
// serves all presses, and starting it again replaces a pending timeout. The connections below use
// _pressFeedback unchecked, so it has to be created before them.
void BibleScreen::_installPressFeedback()
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    _pressFeedback = std::make_unique<ReaderPressFeedback>(ReaderPressFeedback::Hooks{
        .startTimer = [timer](int ms) { timer->start(ms); },
        .cancelTimer = [timer] { timer->stop(); },
        .scrolling = [this] { return _scroll->isScrolling(); },
        .pinching = [] { return ReaderPinchSignal::instance().multiTouch(); },
    });
    // A press whose delay ends after the screen has been hidden is cancelled instead of lighting
    // up.
    connect(timer, &QTimer::timeout, this, [this] {
        if (isVisible())
            _pressFeedback->fired();
        else
            _pressFeedback->cancel();
    });
    // The scrolling hook answers only when asked; this connection also ends a press that was
    // already under way when the scroll began.
    connect(_scroll, &ReaderScrollView::scrollStarted, this, [this] { _pressFeedback->cancel(); });
}

bool BibleScreen::_trailDocked() const
{
    // The trail can use only what the inspector leaves: a section 1400 wide with an inspector of
    // 360.4 gives 1400 - 360 = 1040. Outside the desktop layout nothing is taken off.
    const int area = _section->width() - (_inspector && desktopLayout() ? int(std::lround(_inspector->boxWidth())) : 0);
    return trailDocks(_hooks.concordanceTrailActive && _hooks.concordanceTrailActive(), desktopLayout(), area);
}

void BibleScreen::concordanceTrailChanged()
{
    _placeReadingColumn();
    _layoutChildren();
}

// Makes the panel on the first docking and removes it on undocking, so each new docking builds a
// fresh one. The bar's visibility is compared with its wanted height, and the children are laid
// out again only when the two disagree.
void BibleScreen::_placeTrailDock(const QRect &column)
{
    const bool docked = _trailDocked();
    if (docked && !_trailPanel && _hooks.buildConcordanceTrailPanel) {
        _trailPanel = _hooks.buildConcordanceTrailPanel(_section);
        // Qt keeps a child hidden if it is added to a parent that is already visible, so it has to
        // be shown explicitly.
        _trailPanel->show();
    }
    // Docking or undocking on a resize moves the bar too.
    if (_trailBar && _trailBar->isVisible() != (_trailBar->sizeHint().height() > 0))
        _layoutChildren();
    if (!_trailPanel)
        return;
    if (!docked) {
        // Deletion waits for the event loop, because the panel's own event may have led here. The
        // pointer is cleared at once so that the panel is not placed again in the meantime.
        _trailPanel->deleteLater();
        _trailPanel = nullptr;
        return;
    }
    _trailPanel->setGeometry(0, 0, int(kTrailPanelWidth), column.height());
}

void BibleScreen::_ensureTrailBar()
{
    if (_trailBar || !_hooks.buildConcordanceTrailBar)
        return;
    // The bar keeps both callbacks, so they hold a guard instead of the bare screen. With the
    // screen gone, the trail counts as not docked.
    QPointer<BibleScreen> self = this;
    _trailBar = _hooks.buildConcordanceTrailBar(
        this, [self] { return self && self->_trailDocked(); },
        [self] {
            if (self)
                self->concordanceTrailChanged();
        });
}

// A hook, if set, decides alone. Otherwise the height follows from the reader's preference, the
// loaded chronology and whether the book has dated passages. A height of 0 means no rail, and
// currentChronologyPassage then gives no passage either.
double BibleScreen::_chronologyRailHeight(const QString &bookId) const
{
    if (_hooks.chronologyRailHeight)
        return _hooks.chronologyRailHeight(bookId);
    const ReaderChronologyLookup &chronology = *_sources.chronology;
    return chronologyRailHeight(_services.readingPreferencesStore().chronologyRail(), chronology.isLoaded(),
                                chronology.hasDatedPassages(bookId));
}

// Creates the rail when it is first needed and afterwards only hides or shows it. The children are
// laid out again just when that changes, so repeated builds with the rail in place merely update
// its passage.
void BibleScreen::_buildChronologyRail()
{
    const bool shown = _model->book() && _model->chapter() && _chronologyRailHeight(*_model->book()) > 0;
    if (!shown) {
        // isHidden tells whether the rail itself was hidden. isVisible would also be false while
        // the whole screen is hidden, and the rail would then be left as it is.
        if (_chronologyRail && !_chronologyRail->isHidden()) {
            _chronologyRail->hide();
            _layoutChildren();
        }
        return;
    }
    if (!_chronologyRail) {
        QPointer<BibleScreen> self = this;
        _chronologyRail = new ChronologyRail(
            ChronologyIndex::instance(),
            {.onSeek =
                 [self](double fraction) {
                     if (self)
                         self->seekChronology(self->_translationId, fraction);
                 },
             .onMeanwhile = [self] {
                 if (self)
                     self->_openMeanwhile();
             }},
            this);
    }
    _chronologyRail->setPericope(currentChronologyPassage());
    // A newly made widget counts as hidden until it is shown, so the first build passes through
    // here too, with the passage already set.
    if (_chronologyRail->isHidden()) {
        _chronologyRail->show();
        _chronologyRail->raise();
        _layoutChildren();
    }
}

void BibleScreen::_openMeanwhile()
{
    const std::optional<Pericope> current = currentChronologyPassage();
    if (!current)
        return;
    QPointer<BibleScreen> self = this;
    startDetached(MeanwhileSheet::open(this, _services.readingPreferencesStore(), *current,
                                       meanwhileSheetHeightFor(window()->height()), [self](const Pericope &pericope) {
                                           // The translation is read when a passage is chosen, not
                                           // when the sheet opens, so a change in between is
                                           // respected.
                                           if (self)
                                               self->openChronologyTarget(pericope, self->_translationId);
                                       }));
}

std::optional<Pericope> BibleScreen::currentChronologyPassage() const
{
    if (!_model->book() || !_model->chapter() || _chronologyRailHeight(*_model->book()) <= 0)
        return std::nullopt;
    // Takes the chapter on show and the topmost visible verse in it, or verse 1 if none is known:
    // with chapter 5 on show and verse 12 at the top, the passage is looked up for 5:12.
    const int chapter = shownChapter();
    const int verse = topVisibleVerse(chapter).value_or(1);
    return _sources.chronology->datedPassageFor(*_model->book(), chapter, verse);
}

void BibleScreen::seekChronology(const QString &translationId, double fraction)
{
    if (!_model->book())
        return;
    if (const std::optional<Pericope> pericope = _sources.chronology->pericopeAtRailFraction(*_model->book(), fraction))
        openChronologyTarget(*pericope, translationId);
}

// A passage that starts in the loaded chapter is reached by scrolling, which keeps the window as
// it is; others go through the route.
void BibleScreen::openChronologyTarget(const Pericope &pericope, const QString &translationId)
{
    if (_scrollWindowToPericope(pericope))
        return;
    _router.go(chronologyTargetLocation(pericope, translationId));
}

bool BibleScreen::_scrollWindowToPericope(const Pericope &pericope)
{
    // Only the loaded chapter counts, even if the window holds the passage's chapter as well. With
    // nothing loaded the optionals compare unequal and the caller takes the route. True means that
    // the scroll was asked for, not that it arrived.
    if (pericope.book != _model->book() || pericope.startChapter != _model->chapter())
        return false;
    _scrollWindowToVerse(pericope.startChapter, pericope.startVerse, 0);
    return true;
}

double BibleScreen::meanwhileSheetHeightFor(double screenHeight) const
{
    // The verses section's top, or below the app bar while it is not laid out.
    const double ceiling = _section->isVisible() ? _section->mapTo(window(), QPoint(0, 0)).y()
                                                 : ShellMetrics::of(this).padding.top() + 56.0;
    return meanwhileSheetHeight(screenHeight, ceiling);
}

} // namespace lectorio
