/*
 * Shows one letter with its references, narration marks and floating reading aids, in a wide or a
 * narrow frame. _load fetches the data once, and each later change of frame or reading preferences
 * goes through _rebuild, which makes content, frame and aids in that order because each step uses
 * what the one before left in the members. Player changes do not rebuild: they move the narrated
 * mark and may scroll the page to the paragraph being read. That follow yields to the reader's own
 * scrolling for a while, and the letter's audio is stopped when the page is left.
 */
#include "features/letters/presentation/screens/letter_reader_screen.h"

#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "shared/widgets/gestures/pinch_font_size_gesture.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/letters/presentation/widgets/reader/letter_anchor_links.h"
#include "features/letters/presentation/widgets/reader/letter_narration_controls.h"
#include "features/letters/presentation/widgets/reader/letter_reader_body.h"
#include "features/letters/presentation/widgets/reader/letter_reader_masthead.h"
#include "features/letters/presentation/widgets/reader/letter_reader_references.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/navigation/page_leave.h"
#include "shared/navigation/router.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/contents/letter_index_rail.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"
#include "shared/widgets/navigation/read_to_end_watcher.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/drawer_utility_empty_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

const QString kLetterNotFound = QStringLiteral("Letter not found in the catalog.");
const QString kLetterBodyMissing =
    QStringLiteral("Letter body could not be loaded. Check your connection and try again.");
// Used in three places that must agree: the bar's height, the page's top margin (56 + 12 = 68) and
// the distance the bar can float away.
constexpr int kLetterTitleBarHeight = 56;

// The narrow frame's title bar: it floats over the page and comes back on any upward scroll.
QWidget *letterReaderTitleBar(QPointer<Router> router, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("LetterReaderTitleBar"));
    fillBackground(*bar, AppColors::scaffold());
    bar->setFixedHeight(kLetterTitleBarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    // Asked when the bar is built and again on the tap, because the navigation stack can change in
    // between.
    if (router && router->canPop()) {
        auto *back = new PaintedIconButton(QSize(44, 44), {.icon = QStringLiteral("arrow_back"), .iconSize = 24,
                                                           .iconColour = AppColors::text()},
                                           [router] {
                                               if (router && router->canPop())
                                                   router->pop();
                                           });
        back->setTip(QStringLiteral("Back"));
        row->addWidget(back);
    } else {
        // With the row's margin of 8 this makes 20, so the title lines up with the page's side
        // inset when there is no back button.
        row->addSpacing(12);
    }
    row->addWidget(new KitText(QStringLiteral("Letter"), {.font = kitFont(20, 700), .wrap = false}), 1);
    return bar;
}

} // namespace

LetterReaderScreen::LetterReaderScreen(QString id, LetterReaderDeps deps, QWidget *parent)
    : QWidget(parent), _id(std::move(id)), _deps(std::move(deps))
{
    setObjectName(QStringLiteral("LetterReaderScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (HymnAudioPlaybackStore *player = _deps.context.player) {
        // Remembers where the player stands on opening, so a change notice that moves neither
        // track nor queue index is not taken for a new paragraph. The key has the form id|index,
        // with an empty id when nothing is loaded.
        _lastPlayerKey = (player->currentTrack() ? player->currentTrack()->id : QString()) + QLatin1Char('|') +
                         QString::number(player->queueIndex());
        connect(player, &HymnAudioPlaybackStore::changed, this, &LetterReaderScreen::_onPlayerChanged);
    }
    whenPageLeaves(this, [this] { _stopLetterAudioOnLeave(); });
    // Until a body is shown there is no letter text to restyle, so earlier preference changes are
    // left to the build that follows the load.
    if (_deps.context.reading)
        connect(_deps.context.reading, &ReadingPreferencesStore::changed, this, [this] {
            if (_data && _data->body)
                _rebuild();
        });
    // Puts the loading ring in place first; _load calls _rebuild again when it has an answer.
    _rebuild();
    startDetached(_load(QPointer<LetterReaderScreen>(this)));
}

LetterReaderScreen::~LetterReaderScreen()
{
    // The aids follow the player: they go before it is stopped.
    delete _listen;
    delete _rail;
    // Cut before the audio is stopped, so a change notice from the player cannot call into a
    // screen that is being destroyed.
    if (_deps.context.player)
        disconnect(_deps.context.player, nullptr, this, nullptr);
    _stopLetterAudioOnLeave();
    // Brings the bottom navigation back in case scrolling had hidden it. The timer is tied to the
    // store, not to this screen, so it still fires after the destructor.
    if (QPointer<BottomNavVisibilityStore> nav = _deps.bottomNav)
        QTimer::singleShot(0, nav, [nav] {
            if (nav)
                nav->setVisible(true);
        });
}

QCoro::Task<> LetterReaderScreen::_load(QPointer<LetterReaderScreen> self)
{
    const QString id = self->_id;
    const LetterReaderStores stores{self->_deps.context.letterRefs, self->_deps.context.letterTopics};
    // This copy keeps the loader alive in the coroutine's frame: if it is a lambda coroutine, its
    // captures are read until it has finished.
    std::function<QCoro::Task<LetterReaderData>(QString)> load = self->_deps.load;
    std::optional<LetterReaderData> loaded;
    try {
        QCoro::Task<LetterReaderData> loading = load ? load(id) : loadLetterReaderData(id, stores);
        loaded = co_await std::move(loading);
    } catch (...) {
        // A failure is only logged here; loaded stays empty and the page ends up with the
        // not-found text.
        qWarning().noquote() << QStringLiteral("[Letters] %1 not loaded: %2")
                                    .arg(id, describeException(std::current_exception()));
    }
    if (!self)
        co_return;
    // Set after a failure as well, otherwise the loading ring would turn for good.
    self->_done = true;
    // A result without a letter is dropped and shows the same text as a failed load.
    if (loaded && loaded->letter)
        self->_data = std::move(loaded);
    self->_rebuild();
}

qint64 LetterReaderScreen::_now() const { return _deps.now ? _deps.now() : QDateTime::currentMSecsSinceEpoch(); }

bool LetterReaderScreen::_decideWide() const { return useDesktopShell(ShellMetrics::of(this)); }

// Valid only after _buildContent, which fills _anchors; _rebuild empties the list first.
bool LetterReaderScreen::_hasAnchors() const { return _done && _data && _data->body && !_anchors.isEmpty(); }

void LetterReaderScreen::_rebuild()
{
    // Read before the old scroll area goes, so a change of font or frame keeps the reader's place.
    const int scrolled = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    // The aids are deleted at once, before the frame, because they work on its scroll area.
    // Members that are merely set to null below belong to the content or frame being replaced, or
    // to the rail.
    for (QWidget *aid : std::initializer_list<QWidget *>{_rail, _quick, _fab, _listen, _toTop})
        delete aid;
    _rail = nullptr;
    _railPlayer = nullptr;
    _quick = nullptr;
    _fab = nullptr;
    _listen = nullptr;
    _toTop = nullptr;
    _body = nullptr;
    _references = nullptr;
    _titleBar = nullptr;
    _anchors.clear();
    _emptyText.clear();
    if (_frame) {
        layout()->removeWidget(_frame);
        // Not deleted on the spot: the rebuild can be set off by a control inside this very frame,
        // whose handler is then still running.
        discardWidgetLater(_frame);
    }
    _frame = nullptr;
    _scroll = nullptr;
    // Has to be settled before anything is built, since the content margins, the frame and the
    // aids all depend on it.
    _wide = _decideWide();
    _buildFrame(_buildContent());
    _buildAids();
    _showNarration();
    fitPageToViewportWidth(*_scroll);
    _scroll->verticalScrollBar()->setValue(scrolled);
    // The new page may not have its full height yet, and then the first setValue is clamped. With
    // 400 wanted and only 250 reached, this pass sets 400; if the page has meanwhile moved on to
    // 520, the larger value stays. A running scroll animation is left alone.
    QTimer::singleShot(0, this, [self = QPointer<LetterReaderScreen>(this), scrolled] {
        if (!self || !self->_scroll || readerScrollAnimating(*self->_scroll))
            return;
        fitPageToViewportWidth(*self->_scroll);
        self->_scroll->verticalScrollBar()->setValue(std::max(scrolled, self->_scroll->verticalScrollBar()->value()));
        self->_placeAids();
    });
}

QWidget *LetterReaderScreen::_buildContent()
{
    QWidget *content = nullptr;
    if (!_done) {
        content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 40, 0, 40);
        column->addWidget(new LoadingRing, 0, Qt::AlignHCenter);
    } else if (!_data || !_data->letter) {
        _emptyText = kLetterNotFound;
        content = new DrawerUtilityEmptyState(kLetterNotFound);
    } else {
        content = _buildReader(*_data);
    }
    if (!_deps.context.reading)
        return content;
    // The limits of the pinch match the clamp on the font size in _buildReader; change both
    // together.
    return new PinchFontSizeGesture(content, *_deps.context.reading, 12, 36);
}

QWidget *LetterReaderScreen::_buildReader(const LetterReaderData &data)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("LetterReaderColumn"));
    // In the wide frame the right margin keeps the text clear of the index rail, which floats over
    // the body area.
    auto *column = paddedColumn(page, QMargins(0, 0, _wide ? kRailRoom : 0, 0), 0);
    column->addWidget(new LetterReaderMasthead(*data.letter, data.portraitUrl, _deps.context.connectivity));
    column->addWidget(new CouncilBacklink);
    if (!data.refs.isEmpty() || !data.topicIds.isEmpty()) {
        column->addSpacing(12);
        _references = new LetterReaderReferences(data.refs, data.topicIds, _deps.context);
        column->addWidget(_references);
    }
    column->addSpacing(16);
    // A letter without its body still gets masthead, references and footer; just the text is
    // replaced by the notice.
    if (!data.body) {
        _emptyText = kLetterBodyMissing;
        column->addWidget(new DrawerUtilityEmptyState(kLetterBodyMissing));
    } else {
        column->addWidget(new LetterAnnotationsToggle(_deps.context));
        column->addSpacing(12);
        const ReadingPreferencesStore *reading = _deps.context.reading;
        // Without a preferences store the look falls back to size 17, weight 400 and no links. A
        // stored size of 40 is shown as 36, one of 8 as 12.
        const LetterReaderBodyLook look{.fontSize = reading ? std::clamp(reading->fontSize(), 12.0, 36.0) : 17.0,
                                        .fontFamily = reading ? reading->fontFamily() : QString(),
                                        .fontWeight = reading ? reading->fontWeight() : 400,
                                        .showLinks = reading && reading->showLetterLinks()};
        const LetterReaderAnchors anchors = data.anchors.value_or(LetterReaderAnchors{});
        _body = new LetterReaderBody(*data.body, data.letter->id, data.refs, anchors, look, _deps.context);
        column->addWidget(_body);
        QPointer<HymnAudioPlaybackStore> player = _deps.context.player;
        const LetterBody body = *data.body;
        // Runs after the body exists because the targets are widgets inside it. Each tap closure
        // has its own copy of the letter body and a guarded player, so it depends on neither _data
        // nor the player's lifetime.
        for (int i = 0; i < anchors.anchors.size(); ++i)
            _anchors.append({.target = _body->target(anchors.anchors[i].key),
                             .label = anchors.anchors[i].label,
                             .onTap = [player, body, i] { seekLetterAudioToAnchor(player.data(), body, i); }});
    }
    column->addSpacing(24);
    column->addWidget(new LetterReaderFooter(*data.letter));
    // Extra room at the end, so the footer can be scrolled clear of the buttons floating over the
    // narrow frame.
    if (!_wide && data.body)
        column->addSpacing(96);
    column->addStretch(1);
    return page;
}

void LetterReaderScreen::_buildFrame(QWidget *content)
{
    // The wide scaffold brings its own title and scroll area, and its body area is watched for
    // resizes alone. The narrow frame is put together here and also watches the viewport for user
    // input.
    if (_wide) {
        auto *scaffold = new DrawerUtilityScaffold({.title = QStringLiteral("Letter"), .child = content,
                                                    .router = _deps.context.router});
        _frame = scaffold;
        _scroll = scaffold->scrollArea();
        scaffold->bodyArea()->installEventFilter(this);
    } else {
        _frame = new QWidget;
        _frame->setObjectName(QStringLiteral("LetterReaderMobileScaffold"));
        auto *frameLayout = flushColumn(_frame);
        _scroll = new QScrollArea;
        makePlainVerticalScroll(*_scroll);
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(20, kLetterTitleBarHeight + 12, 20, 28);
        pageLayout->addWidget(content);
        _scroll->setWidget(page);
        frameLayout->addWidget(_scroll);
        // A child of the frame but not part of its layout, which is what lets _onScrolled move it
        // freely.
        _titleBar = letterReaderTitleBar(_deps.context.router, _frame);
        _frame->installEventFilter(this);
        // User input, never our own scrolls, holds the narration follow.
        _scroll->viewport()->installEventFilter(this);
        // A press on the scroll bar sends no event to the viewport, so the event filter would miss
        // it.
        connect(_scroll->verticalScrollBar(), &QScrollBar::sliderPressed, this,
                &LetterReaderScreen::_noteUserParagraphScroll);
    }
    // The new scroll area starts at 0, and an offset left from the old one would give a false
    // first delta.
    _lastScroll = 0;
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LetterReaderScreen::_onScrolled);
    layout()->addWidget(_frame);
    // Only with a body: the end of a loading or not-found page must not count as a letter read.
    if (_data && _data->body)
        watchReadToEnd(_scroll, AppReviewTrigger::letterReadToEnd);
}

void LetterReaderScreen::_buildAids()
{
    const bool withBody = _done && _data && _data->body;
    HymnAudioPlaybackStore *player = _deps.context.player;
    if (_wide) {
        if (!_hasAnchors() && !withBody)
            return;
        if (withBody && player)
            _railPlayer = letterRailPlayer(*_data->body, _data->portraitUrl, _data->letter->tradition, *player);
        // The rail is worth its place with anchors or with a player; it is left out when there is
        // neither.
        if (!_hasAnchors() && !_railPlayer)
            return;
        // The cast holds because _buildFrame makes a DrawerUtilityScaffold whenever _wide is set,
        // and _rebuild sets _wide for both.
        auto *host = static_cast<DrawerUtilityScaffold *>(_frame)->bodyArea();
        _rail = new LetterIndexRail(*_scroll, _hasAnchors() ? _anchors : QList<LetterAnchorRef>{}, _railPlayer, host);
        _rail->show();
    } else {
        if (_hasAnchors()) {
            _quick = new LetterQuickScroller(*_scroll, _anchors, _frame);
            connect(_quick, &LetterQuickScroller::userScrolled, this, &LetterReaderScreen::_noteUserParagraphScroll);
            _quick->show();
            // An index of one entry offers no choice, so a single anchor gets the quick scroller
            // but no index button.
            if (_anchors.size() > 1) {
                _fab = new LetterIndexFab(*_scroll, _anchors, _frame);
                _fab->show();
            }
        }
        if (withBody && player) {
            _listen = new LetterListenButton(*_data->body, _data->portraitUrl, *player, _frame);
            // The button's size changes with its state, and its position is computed from its
            // height, so it is placed again.
            connect(_listen, &LetterListenButton::reshaped, this, &LetterReaderScreen::_placeAids);
            _listen->show();
        }
        _toTop = new LetterBackToTopFab(*_scroll, _frame);
        _toTop->show();
    }
    _placeAids();
}

void LetterReaderScreen::_placeAids()
{
    if (_rail && _frame)
        _rail->placeIn(static_cast<DrawerUtilityScaffold *>(_frame)->bodyArea()->size());
    // The rail is all the wide frame has to place; what follows floats over the narrow one and is
    // positioned by hand.
    if (_wide || !_frame)
        return;
    const QSize size = _frame->size();
    if (_titleBar) {
        _titleBar->setFixedWidth(size.width());
        _titleBar->raise();
    }
    if (_quick) {
        _quick->setGeometry(0, 0, size.width(), size.height());
        _quick->raise();
    }
    if (_fab) {
        _fab->move(16, size.height() - LetterIndexFab::kHeight - kListenBottom);
        _fab->raise();
    }
    if (_listen) {
        // With more than one anchor the index button stands at the left edge, so this one moves
        // right to 138. In a frame 390 wide that leaves it at most 390 - 138 - 100 = 152, or 274
        // without the index button; the 100 keeps the right side free for the back-to-top button.
        const int inset = _anchors.size() > 1 ? 138 : 16;
        _listen->setMaximumWidth(std::max(0, size.width() - inset - 100));
        _listen->adjustSize();
        _listen->move(inset, size.height() - _listen->height() - kListenBottom);
        _listen->raise();
    }
    // The + 8 cancels the shadow margin, so the disc itself, not its widget, ends 44 from the
    // right edge and 16 from the bottom.
    if (_toTop) {
        // The button's widget keeps 8 px around its disc for the shadow.
        _toTop->move(size.width() - 44 - _toTop->width() + 8, size.height() - 16 - _toTop->height() + 8);
        _toTop->raise();
    }
}

void LetterReaderScreen::_onScrolled(int value)
{
    // The offset is stored before any early return, so a scroll that is skipped does not add to
    // the next delta.
    const int delta = value - _lastScroll;
    _lastScroll = value;
    // A relayout that moves the range is not the reader scrolling.
    const int maximum = _scroll->verticalScrollBar()->maximum();
    // Compares with the previous maximum and stores the new one in the same step, so just the
    // first scroll after a change of range is ignored.
    const bool relaid = maximum != std::exchange(_lastMaximum, maximum);
    if (_wide || delta == 0 || relaid || readerScrollAnimating(*_scroll))
        return;
    if (_titleBar) {
        // Floats away going down, snaps back on any upward scroll.
        const int top = delta > 0 ? std::max(-kLetterTitleBarHeight, _titleBar->y() - delta) : 0;
        // Near the top of the page the bar rises no further than the page has scrolled: at value
        // 30 a computed -56 becomes -30, so no gap opens above the content. Further down, a bar at
        // 0 goes to -20 after 20 pixels and stops at -56.
        _titleBar->move(0, value <= kLetterTitleBarHeight ? std::max(top, -value) : top);
    }
    // A delta of 0 has returned above, so this hides the navigation going down and shows it going
    // up.
    if (_deps.bottomNav)
        _deps.bottomNav->setVisible(delta < 0);
}

bool LetterReaderScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The placement waits for the next turn, when the resize under way has been dealt with, and
    // then reads the final size.
    if (event->type() == QEvent::Resize && _frame &&
        (watched == _frame || (_wide && watched == static_cast<DrawerUtilityScaffold *>(_frame)->bodyArea())))
        QTimer::singleShot(0, this, [self = QPointer<LetterReaderScreen>(this)] {
            if (self)
                self->_placeAids();
        });
    if (_scroll && watched == _scroll->viewport()) {
        const QEvent::Type type = event->type();
        // Plain mouse movement does not count; a move with the left button held does, being a
        // drag.
        if (type == QEvent::Wheel || type == QEvent::TouchBegin || type == QEvent::TouchUpdate ||
            (type == QEvent::MouseMove && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)))
            _noteUserParagraphScroll();
    }
    // Input is only noted, never consumed, so the viewport still scrolls as usual.
    return QWidget::eventFilter(watched, event);
}

void LetterReaderScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Crossing the width where the shell changes needs the other frame; within one frame moving
    // the aids is enough.
    if (_decideWide() != _wide)
        _rebuild();
    else
        _placeAids();
}

void LetterReaderScreen::_noteUserParagraphScroll()
{
    // Each input sets the deadline anew, so the pause is measured from the last one and not from
    // the first.
    _followPauseUntil = _now() + kFollowPauseMs;
    // The reader's hand wins over a follow under way.
    if (_scroll)
        stopReaderScroll(*_scroll);
}

void LetterReaderScreen::_onPlayerChanged()
{
    HymnAudioPlaybackStore *player = _deps.context.player;
    const QString key = (player->currentTrack() ? player->currentTrack()->id : QString()) + QLatin1Char('|') +
                        QString::number(player->queueIndex());
    // The player also emits changed when neither the track nor the queue index has moved; those
    // notices end here.
    if (key == _lastPlayerKey)
        return;
    _lastPlayerKey = key;
    // The mark moves in any case, while the scroll after it may be held back by the reader's own
    // scrolling.
    _showNarration();
    _followNarratedParagraph();
}

// Called on player changes and at the end of _rebuild, since a new body and rail know nothing of
// the current position.
void LetterReaderScreen::_showNarration()
{
    HymnAudioPlaybackStore *player = _deps.context.player;
    if (!player || !_data || !_data->body)
        return;
    const std::optional<QString> trackId =
        player->currentTrack() ? std::optional<QString>(player->currentTrack()->id) : std::nullopt;
    const auto position = letterNarratedPosition(*_data->body, trackId, player->queueIndex());
    // An empty position is passed on too, so no paragraph of this letter keeps its mark when the
    // player has moved elsewhere.
    if (_body)
        _body->setNarrated(position ? std::optional(letterParagraphKey(position->first, position->second)) : std::nullopt);
    if (_rail && _hasAnchors())
        _rail->setNarratedIndex(letterNarratedAnchor(*_data->body, trackId, player->queueIndex()));
}

void LetterReaderScreen::_followNarratedParagraph()
{
    HymnAudioPlaybackStore *player = _deps.context.player;
    // The anchors are required because they hold the map from a paragraph's key to the key of the
    // widget to scroll to.
    if (!_data || !_data->body || !_data->anchors || !_body || !player)
        return;
    const std::optional<QString> trackId =
        player->currentTrack() ? std::optional<QString>(player->currentTrack()->id) : std::nullopt;
    const auto position = letterNarratedPosition(*_data->body, trackId, player->queueIndex());
    if (!position)
        return;
    const QString key = letterParagraphKey(position->first, position->second);
    // Several queue entries can belong to one paragraph; the page scrolls to it once and then
    // leaves the reader in peace.
    if (key == _lastFollowedKey)
        return;
    if (_now() < _followPauseUntil)
        return;
    // Stored only after the pause check. A paragraph passed over during the pause is thus not
    // taken as followed, and a later player change within it can still bring it into view.
    _lastFollowedKey = key;
    QTimer::singleShot(0, this, [self = QPointer<LetterReaderScreen>(this), key] {
        // A rebuild can come between the request and this turn, so the body, scroll area and
        // anchors are looked up anew and checked.
        if (!self || !self->_body || !self->_scroll || !self->_data || !self->_data->anchors)
            return;
        QWidget *paragraph = self->_body->target(self->_data->anchors->paragraphKeys.value(key));
        QWidget *page = self->_scroll->widget();
        // mapTo needs the page to be an ancestor of the paragraph, which a missing or detached
        // target would not satisfy.
        if (!paragraph || !page || !page->isAncestorOf(paragraph))
            return;
        const int top = paragraph->mapTo(page, QPoint(0, 0)).y();
        // Puts the paragraph's top a fixed share of the viewport below its upper edge. For a
        // paragraph near the start the difference can be negative and becomes 0; near the end it
        // is held to the scroll range.
        const int target = std::clamp(top - int(std::lround(self->_scroll->viewport()->height() * kFollowAlignment)), 0,
                                      self->_scroll->verticalScrollBar()->maximum());
        animateReaderScroll(*self->_scroll, target, std::chrono::milliseconds(480), QEasingCurve::OutCubic);
    });
}

// Runs when the page is left and again from the destructor; if the first call has already cleared
// the track, the second returns at once.
void LetterReaderScreen::_stopLetterAudioOnLeave()
{
    HymnAudioPlaybackStore *player = _deps.context.player;
    if (!player || !player->currentTrack())
        return;
    const QString &trackId = player->currentTrack()->id;
    // Hymns and other audio that is not a letter keep playing after the page is left.
    if (!trackId.startsWith(QStringLiteral("letter:")))
        return;
    // 7 is the length of the prefix, so letter:abc gives abc.
    const QString rest = trackId.mid(7);
    // Another letter's narration is left running. The body's id is compared as well, since it can
    // differ from the id the page was opened with.
    if (rest == _id || (_data && _data->body && rest == _data->body->id))
        startDetached(player->stopAndClear());
}

} // namespace lectorio
