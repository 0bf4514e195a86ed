/*
 * Keeps a row of reader controls in step with shared stores and with the settings its owner passes
 * in. Store signals, setSettings, resizes and palette changes all lead to _rebuild, which reads
 * the state afresh and pushes faces, visibility and callbacks down to the child controls; the
 * children decide nothing themselves. Taps go the other way, through small counted handlers into
 * the stores, whose change signals then bring the next _rebuild. The services are optional, so
 * each is tested before use. The pointer mask is worked out later than the rest, once the layout
 * has placed the controls.
 */
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"

#include "constants/canon_divisions.h"
#include "features/listening/application/bible_audio_availability.h"
#include "features/listening/application/bible_audio_cursor_controller.h"
#include "features/listening/application/bible_listen_store.h"
#include "features/listening/application/bible_now_playing.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/listening/presentation/widgets/bible_now_playing_sheet.h"
#include "features/lexicon_text/presentation/widgets/lexicon_underline_pill.h"
#include "features/lexicon_text/presentation/widgets/reader_control_colors.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "platform/motion_preference.h"
#include "shared/navigation/app_router_transitions.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/reading_mode_store.h"
#include "shared/widgets/controls/scale_switch.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// Serves both as the scale controller's base duration and as the length of each press and release
// in pressChanged.
constexpr std::chrono::milliseconds kInsightsPress{110};

// Lives in this file alone, so the bar holds it as a ReaderControlPill and _rebuild casts it back
// to reach setActive.
class ReadingModePill final : public ReaderControlPill {
public:
    explicit ReadingModePill(std::function<void()> onTap) : ReaderControlPill(std::move(onTap))
    {
        setObjectName(QStringLiteral("reading-mode"));
        setActive(false);
    }
    // The face names what the next tap does, not the current state: while active it shows the
    // upward arrow and "Show bottom bar".
    void setActive(bool active)
    {
        setFace(active, {}, active ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                active ? QStringLiteral("Show bottom bar") : QStringLiteral("Hide bottom bar"));
    }
};

// The label of the listen pill: a tap opens the full player.
class ListenLabelArea final : public TapSurface {
public:
    // The label is created without a parent; adding it to this row makes it a child of the area,
    // which then owns it.
    ListenLabelArea(std::function<void()> onTap, KitText *label) : TapSurface(std::move(onTap))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 0, 6, 0);
        row->addWidget(label);
    }
};

// Built anew on each call because the look stores plain colour values. _rebuild asks for it again
// so that the button takes the colours of the current theme.
PaintedIconLook insightsLook()
{
    return {.icon = QStringLiteral("insights"),
            .iconSize = 24,
            .iconColour = AppColors::primary(),
            .fill = readerControlFill(false),
            .outline = readerControlBorder(false)};
}

// Asked for again in each ReaderListenPill::setState, for the same reason as insightsLook.
PaintedIconLook listenCloseLook()
{
    return {.icon = QStringLiteral("close"), .iconSize = 16, .iconColour = AppColors::textSecondary(),
            .fill = AppColors::surfaceLight()};
}

} // namespace

ReaderControlCircleButton::ReaderControlCircleButton(const QString &icon, QWidget *parent)
    : PaintedIconButton(QSize(44, 44), {}, {}, parent), _icon(icon)
{
    // Starts in the disabled look, since there is no action until the owner calls setState.
    setState({}, false, std::nullopt);
}

// The action alone decides whether the button counts as enabled: an empty function gives the muted
// look, whatever bookStyle says. Colours are resolved during the call, so it has to be repeated
// after a theme change.
void ReaderControlCircleButton::setState(std::function<void()> action, bool bookStyle,
                                         const std::optional<QString> &tooltip)
{
    // Read before the action is moved away further down; a moved-from function could no longer
    // tell.
    const bool enabled = bool(action);
    _bookStyle = enabled && bookStyle;
    PaintedIconLook look{.icon = _icon, .iconSize = 24};
    if (_bookStyle) {
        look.fill = readerControlBookFill();
        look.outline = readerControlBookBorder();
        // The icon colour is derived from the fill, so the fill must be set first.
        look.iconColour = legibleOn(*look.fill);
    } else if (enabled) {
        look.fill = readerControlFill(false);
        look.outline = readerControlBorder(false);
        look.iconColour = AppColors::primary();
    } else {
        look.fill = AppColors::surface();
        look.outline = AppColors::border();
        look.iconColour = withAlpha(AppColors::textMuted(), 0.5);
    }
    setLook(look);
    setAction(std::move(action));
    // No tooltip is passed on as an empty string, which also replaces the one from an earlier
    // state.
    setTip(tooltip.value_or(QString()));
}

ReaderInsightsButton::ReaderInsightsButton(QWidget *parent)
    : PaintedIconButton(QSize(44, 44), insightsLook(), {}, parent),
      _scale(new AnimationController(kInsightsPress, this, AnimationController::Bounds::unbounded))
{
    setObjectName(QStringLiteral("insights"));
    setSpokenLabel(QStringLiteral("Insights"));
    // Set before the signal is connected, so that the button starts at full size and construction
    // asks for no repaint.
    _scale->setValue(1.0);
    connect(_scale, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The action is installed once and looks up _insights at the time of the tap. setInsights can
    // therefore swap the callback without touching the action, and an empty one makes the tap do
    // nothing.
    setAction([this] {
        if (_insights)
            _insights(pushOriginRect(this));
    });
}

void ReaderInsightsButton::setInsights(std::function<void(std::optional<QRectF>)> insights)
{
    _insights = std::move(insights);
}

double ReaderInsightsButton::currentScale() const { return _scale->value(); }

// Only moves the scale's target, 0.88 on press and 1.0 on release. Each step of the controller
// triggers a repaint, and paintScale hands the current value to the painting.
void ReaderInsightsButton::pressChanged(bool pressed)
{
    _pressedFlag = pressed;
    _scale->animateTo(pressed ? 0.88 : 1.0, motionDuration(kInsightsPress), easeOutCurve());
}

ReaderListenPill::ReaderListenPill(QWidget *parent)
    : QWidget(parent),
      _close(new PaintedIconButton(QSize(28, 28), listenCloseLook())),
      _labelArea(nullptr),
      _label(new KitText({}, {.font = kitFont(14, 600), .colour = &AppColors::text, .wrap = false})),
      _playPause(new PaintedIconButton(QSize(32, 32), {}))
{
    setObjectName(QStringLiteral("listen-pill"));
    setFixedHeight(44);
    _close->setSpokenLabel(QStringLiteral("Stop listening"));
    // Created here and not in the initialiser list: _labelArea is declared before _label, so the
    // label would not exist yet at that point.
    _labelArea = new ListenLabelArea([this] { if (_open) _open(); }, _label);
    auto *row = paddedRow(this, QMargins(8, 6, 6, 6), 4);
    row->addWidget(_close);
    row->addWidget(_labelArea, 1);
    row->addWidget(_playPause);
}

// Replaces the text, the callbacks and the looks together. The bar calls it on each pass while a
// chapter is loaded, so it reuses the existing children.
void ReaderListenPill::setState(const QString &label, bool playing, std::function<void()> open,
                                std::function<void()> close, std::function<void()> playPause, int maxLabelWidth)
{
    // Must be stored before setSemantics below, because spokenLabel reads it.
    _labelText = label;
    _label->setText(label);
    const int natural = QFontMetrics(_label->style().font).horizontalAdvance(label) + 2;
    // The label may grow to its natural width or the given limit, whichever is less, and may
    // shrink to a third of the limit. With a natural width of 200 and a limit of 140 it ranges
    // from 46 to 140; a label 40 wide stays at 40. The floor of 24 keeps a tiny limit from closing
    // it up.
    _label->setMaximumWidth(std::max(24, std::min(natural, maxLabelWidth)));
    _label->setMinimumWidth(std::min(natural, std::max(24, maxLabelWidth / 3)));
    _open = std::move(open);
    setSemantics(_labelArea, spokenLabel(), true);
    _close->setLook(listenCloseLook());
    _close->setAction(std::move(close));
    _playPause->setAction(std::move(playPause));
    _playPause->setLook({.icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                         .iconSize = 20,
                         .iconColour = AppColors::surface(),
                         .fill = AppColors::text()});
    _playPause->setSpokenLabel(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
}

QString ReaderListenPill::spokenLabel() const { return _labelText + QStringLiteral(". Open full player"); }

void ReaderListenPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset puts the edge on pixel centres, from 0.5 to 43.5 over the height of 44,
    // so that a one-pixel outline is not cut off at the widget's border.
    paintPill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppColors::surface(), AppColors::border());
}

BibleReaderControlBar::BibleReaderControlBar(BibleListeningServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)),
      _hint(new LexiconUnderlineHintBand([this] {
          if (_services.underlines)
              startDetached(_services.underlines->dismissHint());
      })),
      _row(new QWidget), _previous(new ReaderControlCircleButton(QStringLiteral("chevron_left"))),
      _nextButton(new ReaderControlCircleButton(QStringLiteral("chevron_right"))),
      _lexicon(new LexiconUnderlinePill(false, [this] { _countedLexiconToggle(); }, QStringLiteral("α"))),
      _insights(new ReaderInsightsButton), _readingMode(new ReadingModePill([this] { _toggleReadingMode(); })),
      _listenSlot(new ScaleSwitch)
{
    setObjectName(QStringLiteral("ChapterControlBar"));
    _lexicon->setObjectName(QStringLiteral("lexicon-pill"));
    _previous->setObjectName(QStringLiteral("previous-chapter"));
    _nextButton->setObjectName(QStringLiteral("next-chapter"));
    _listenSlot->setObjectName(QStringLiteral("listen-slot"));
    auto *column = paddedColumn(this, QMargins(16, 0, 16, 0), 8);
    column->addWidget(_hint);
    column->addWidget(_row);
    _row->setFixedHeight(kRowHeight);
    // Equal stretches on both sides keep the middle group between the two chapter buttons; inside
    // that group only the listen slot takes spare width.
    auto *row = paddedRow(_row, QMargins(0, 6, 0, 6), 0);
    row->addWidget(_previous);
    row->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->addWidget(_lexicon);
    middle->addWidget(_insights);
    middle->addWidget(_readingMode);
    middle->addWidget(_listenSlot, 1);
    row->addLayout(middle, 0);
    row->addStretch(1);
    row->addWidget(_nextButton);
    // Hidden to agree with _hintShown, which starts as false. The first _rebuild shows the band if
    // the store wants it.
    _hint->hide();

    const auto rebuild = [this] { _rebuild(); };
    if (_services.player)
        connect(_services.player, &HymnAudioPlaybackStore::changed, this, rebuild);
    if (_services.availability)
        connect(_services.availability, &BibleAudioAvailability::changed, this, [this] {
            // Forgetting the translation makes _rebuild ask again; otherwise its check would see
            // the same id and keep the old answer.
            _askedTranslation.reset();
            _rebuild();
        });
    if (_services.readingMode)
        connect(_services.readingMode, &ReadingModeStore::changed, this, rebuild);
    if (_services.underlines)
        connect(_services.underlines, &LexiconUnderlineStore::changed, this, rebuild);
    // The cursor notifies only when the sounding verse changes.
    if (_services.cursor)
        connect(_services.cursor, &BibleAudioCursorController::changed, this, rebuild);
    // Runs last, as it needs the children, the layouts and the connections to be in place.
    _rebuild();
}

QString BibleReaderControlBar::glyphFor(const QString &bookId)
{
    return canonDivisionGroup(divisionForBookId(bookId)) == 0 ? QStringLiteral("א") : QStringLiteral("α");
}

// Takes the whole set at once: a field left at its default clears what was there before. A new
// translation id also makes _rebuild look up its audio.
void BibleReaderControlBar::setSettings(BibleReaderControlBarSettings settings)
{
    _settings = std::move(settings);
    _rebuild();
}

// The slot keeps its last view when it is hidden, so visibility has to be tested first.
QWidget *BibleReaderControlBar::listenControl() const { return _listenSlot->isHidden() ? nullptr : _listenSlot->view(); }

QStringList BibleReaderControlBar::middleItems() const
{
    QStringList items;
    // isHidden reports the control's own flag, so the answer is right even while the bar itself is
    // not on screen. The order matches that of the layout.
    for (QWidget *item : {static_cast<QWidget *>(_lexicon), static_cast<QWidget *>(_insights),
                          static_cast<QWidget *>(_readingMode)})
        if (!item->isHidden())
            items.append(item->objectName());
    if (QWidget *listen = listenControl())
        items.append(listen->objectName());
    return items;
}

// The single place where the bar's state is decided. It can be entered again from within itself,
// when a store it calls emits changed, so the guard values are written before those calls.
void BibleReaderControlBar::_rebuild()
{
    // Asked once per translation and again when the availability learns something:
    // a failed look-up is not retried on every tick of the player.
    if (_services.availability && _askedTranslation != _settings.translationId) {
        // Before the first question this is empty, which differs from any id, even an empty one.
        _askedTranslation = _settings.translationId;
        // Numbers the questions to detect a nested pass. If this one is 1 and the look-up emits
        // changed, the inner pass asks as 2 and stores its answer; back here 1 no longer equals 2,
        // so the older result is dropped.
        const int asked = ++_asks;
        // An answer not yet known counts as no audio, and the listen control stays hidden until
        // availability reports a change.
        const bool hasAudio = !_settings.translationId.isEmpty() &&
                              _services.availability->hasAudioIfKnown(_settings.translationId).value_or(false);
        // An answer learnt within the question rebuilt the bar already; its answer is the newer one.
        if (asked == _asks)
            _hasAudio = hasAudio;
    }
    const bool hasAudio = _hasAudio;
    // True only when there is a player, which lets _listen and _listenLabel dereference it without
    // a test of their own.
    const bool bibleTrack = _services.player && bibleNowPlaying(*_services.player).has_value();
    const bool readingModeAllowed = !useDesktopShell(ShellMetrics::of(this));
    // Underlines give way to the verse following of a playing chapter, and come back after it.
    if (_services.underlines && _audioActive != bibleTrack) {
        // Stored before the call, so that a pass started by the underline store finds the values
        // equal and does not call it again. Being empty at first, it makes the first pass always
        // tell the store.
        _audioActive = bibleTrack;
        _services.underlines->setAudioActive(bibleTrack);
    }

    _previous->setState(_settings.previous, _settings.previousCrossesBook, _settings.previousTooltip);
    _nextButton->setState(_settings.next, _settings.nextCrossesBook, _settings.nextTooltip);
    _lexicon->setOn(_services.underlines && _services.underlines->pinned(), glyphFor(_settings.bookId));
    // While a Bible track is loaded, playing or paused, the lexicon and insights controls make
    // room for the wider listen pill.
    _lexicon->setVisible(!bibleTrack);
    _insights->setLook(insightsLook());
    _insights->setInsights(_settings.insights);
    _insights->setVisible(!bibleTrack && bool(_settings.insights));
    static_cast<ReadingModePill *>(_readingMode)->setActive(_services.readingMode && _services.readingMode->active());
    _readingMode->setVisible(readingModeAllowed);
    _listen(bibleTrack, hasAudio);

    const bool hint = _services.underlines && _services.underlines->hintVisible();
    _hint->setVisible(hint);
    // Reports only a real change of the hint. The geometry is invalidated before the signal, so
    // that a listener asking for the size hint gets the new height.
    if (hint != std::exchange(_hintShown, hint)) {
        updateGeometry();
        Q_EMIT heightChanged();
    }
    _scheduleMask();
}

// Joins any number of requests into one update. The zero timer lets pending layout work run first;
// measured at once, controls just shown or hidden could still have their old rectangles.
void BibleReaderControlBar::_scheduleMask()
{
    if (std::exchange(_maskPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a request made during it schedules another.
        _maskPending = false;
        _updateMask();
    });
}

void BibleReaderControlBar::_updateMask()
{
    // The bar spans the reader's width over its text: only its controls take the pointer.
    QRegion controls;
    // Rectangles are mapped to the bar because most of these controls are children of _row and
    // have positions relative to it.
    for (QWidget *control : {static_cast<QWidget *>(_hint), static_cast<QWidget *>(_previous),
                             static_cast<QWidget *>(_nextButton), static_cast<QWidget *>(_lexicon),
                             static_cast<QWidget *>(_insights), static_cast<QWidget *>(_readingMode),
                             static_cast<QWidget *>(_listenSlot)})
        if (!control->isHidden())
            controls += QRect(control->mapTo(this, QPoint(0, 0)), control->size());
    if (controls.isEmpty())
        clearMask();
    else
        setMask(controls);
}

// Shows the pill for a loaded Bible track and the play button otherwise, or nothing when the
// translation has no audio.
void BibleReaderControlBar::_listen(bool bibleTrack, bool hasAudio)
{
    _listenSlot->setVisible(hasAudio);
    if (!hasAudio)
        return;
    const QString key = bibleTrack ? QStringLiteral("listen-pill") : QStringLiteral("listen-play");
    // The view is replaced only when its kind changes. _rebuild runs on each change of the player,
    // and a new widget every time would restart the switch and lose a press in progress.
    if (_listenSlot->key() != key || !_listenSlot->view()) {
        if (bibleTrack) {
            _listenSlot->setView(new ReaderListenPill, key);
        } else {
            auto *play = new ReaderControlCircleButton(QStringLiteral("play_arrow_rounded"));
            // The key doubles as the object name that middleItems reports; the pill sets the same
            // name in its own constructor.
            play->setObjectName(key);
            play->setSpokenLabel(QStringLiteral("Listen"));
            _listenSlot->setView(play, key);
        }
    }
    if (!bibleTrack) {
        // Set on every pass, so that its colours follow the theme.
        static_cast<ReaderControlCircleButton *>(_listenSlot->view())
            ->setState([this] { _countedListen(); }, false, std::nullopt);
        return;
    }
    auto *pill = static_cast<ReaderListenPill *>(_listenSlot->view());
    // The callback outlives this call, so it holds a guarded pointer and does nothing once the
    // player is destroyed.
    QPointer<HymnAudioPlaybackStore> player = _services.player;
    const BibleListeningServices services = _services;
    // The label's limit follows the window, not the bar: a window 390 wide gives 140.4, floored to
    // 140.
    const int windowWidth = window() ? window()->width() : width();
    pill->setState(
        _listenLabel(), _services.player->isPlaying(),
        [this, services] { startDetached(showBibleNowPlayingSheet(this, services)); }, [this] { _closeAudio(); },
        [player] { if (player) startDetached(player->togglePlayPause()); }, int(std::floor(windowWidth * 0.36)));
}

// Gives "John 3" for a title of "John" and chapter 3, and "John 3:16" once the cursor names verse
// 16. Without a cursor or an active verse the colon is left out too.
QString BibleReaderControlBar::_listenLabel() const
{
    const std::optional<BibleNowPlaying> playing = bibleNowPlaying(*_services.player);
    if (!playing)
        return {};
    QString label = playing->title + QLatin1Char(' ') + QString::number(playing->chapter);
    if (const std::optional<int> verse = _services.cursor ? _services.cursor->activeVerse() : std::nullopt)
        label += QLatin1Char(':') + QString::number(*verse);
    return label;
}

void BibleReaderControlBar::_count(const QString &action)
{
    if (_services.countAction)
        _services.countAction(action);
}

// A listen callback from the settings replaces the default entirely, so it has to start listening
// itself.
void BibleReaderControlBar::_countedListen()
{
    _count(QStringLiteral("listen"));
    if (_settings.listen)
        _settings.listen();
    else if (_services.listen)
        _services.listen->setListening(true);
}

// Turning listening off is not enough to bring the play button back: the choice between pill and
// button depends on the player's track, so that has to be cleared as well.
void BibleReaderControlBar::_closeAudio()
{
    if (_services.listen)
        _services.listen->setListening(false);
    if (_services.player)
        startDetached(_services.player->stopAndClear());
}

void BibleReaderControlBar::_toggleReadingMode()
{
    // The tap is counted even when there is no store to act on.
    _count(QStringLiteral("reading_mode"));
    if (!_services.readingMode)
        return;
    // Only the store is changed here; the pill's face follows in _rebuild, which reads the store.
    const bool on = !_services.readingMode->active();
    _services.readingMode->setActive(on);
    // The bottom bar is back when reading mode ends.
    if (on && _services.bottomNav)
        _services.bottomNav->setVisible(true);
}

void BibleReaderControlBar::_countedLexiconToggle()
{
    _count(QStringLiteral("lexicon_toggle"));
    if (_services.underlines)
        _services.underlines->toggle();
}

QSize BibleReaderControlBar::sizeHint() const
{
    int hint = 0;
    if (!_hint->isHidden()) {
        // The 32 is the column's two side margins of 16, and the 8 added below is its spacing. At
        // a width of 360 the band is measured at 328; if it needs 40, the bar asks for 56 + 40 + 8
        // = 104. The lower bound of 1 covers a bar that has no width yet.
        const int forWidth = _hint->heightForWidth(std::max(1, width() - 32));
        // heightForWidth gives -1 when a widget has no height tied to its width; the band's own
        // size hint is used then.
        hint = (forWidth > 0 ? forWidth : _hint->sizeHint().height()) + 8;
    }
    return {width(), kRowHeight + std::max(0, hint)};
}

void BibleReaderControlBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The controls hold the colours they were given: a new theme gives them its own.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        _rebuild();
}

void BibleReaderControlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The choice of shell, the limit of the label and the mask all depend on size, so a resize
    // needs a full pass.
    _rebuild();
}

bool BibleReaderControlBar::event(QEvent *event)
{
    // The base class handles the event first. A layout request can come from a child that changed
    // size without any _rebuild, and the mask would otherwise keep the old rectangles and cut the
    // control off.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        _scheduleMask();
    return handled;
}

} // namespace lectorio
