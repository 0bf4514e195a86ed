/*
 * Joins a ScorePlayerController, a zoomable score view and an optional transport into one widget.
 * Taps travel through the header and transport callbacks into this widget or the controller; the
 * controller's changed signal brings state back through _sync, which hands it to the header,
 * content and transport. The header has to exist before the first _sync, which uses it unchecked.
 * Full-screen and lyrics changes replace the header with a newly built one, while a verse change
 * updates the existing one.
 */
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"

#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/score_player_controller.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_transport.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "platform/audio_queue_player.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kScorePlayerMinZoom = 0.6;

// Outside full screen the ceiling is 1.0, so the score can shrink to 0.6 but not grow past its
// normal size; full screen raises the ceiling to 3.0.
double scorePlayerMaxZoom(bool fullscreen) { return fullscreen ? 3.0 : 1.0; }

BoxDecoration scorePlayerCardLook()
{
    return {.color = AppColors::surface(), .borderColor = AppColors::border(), .radii = CornerRadii::all(14)};
}

} // namespace

// Members initialise in the order the class declares them: inputs is moved into _inputs first, so
// later initialisers must read _inputs, and _controller has to exist before _content asks for its
// fraction.
HymnScorePlayerNative::HymnScorePlayerNative(HymnScorePlayerInputs inputs, HymnPreferencesStore &preferences,
                                             std::unique_ptr<AudioQueuePlayer> player, PreferenceStore *store,
                                             QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _preferences(&preferences),
      _controller(new ScorePlayerController({.map = _inputs.map,
                                             .sources = _inputs.sources,
                                             .passes = _inputs.passes,
                                             .autoplay = _inputs.autoplay,
                                             .onListened = _inputs.onListened},
                                            std::move(player), store, this)),
      _card(new DecoratedBox(scorePlayerCardLook)), _cardColumn(new QVBoxLayout(_card)),
      _content(new HymnScorePlayerContent(_inputs.svg, _inputs.map, _inputs.lyrics, _controller->fraction(), 1,
                                          _inputs.lyricsShown, &preferences)),
      _showLyrics(_inputs.lyricsShown)
{
    setObjectName(QStringLiteral("HymnScorePlayerNative"));
    auto *column = flushColumn(this, 8);
    _cardColumn->setContentsMargins(1, 1, 1, 8);
    _cardColumn->setSpacing(0);
    column->addWidget(_card, 1);
    _rebuildHeader();
    _zoom = new PinchHymnScoreZoomGesture(_content, preferences, kScorePlayerMinZoom,
                                          scorePlayerMaxZoom(_inputs.fullscreen));
    _cardColumn->addWidget(_zoom, 1);
    // Without audio _transport stays null, and _sync relies on that to skip the transport state.
    if (_controller->_hasAudio()) {
        // The callbacks hold a guarded pointer because controller and transport are separate
        // children of this widget; a callback that runs after the controller is gone does nothing.
        const QPointer<ScorePlayerController> controller(_controller);
        _transport = new HymnScoreTransport(
            {}, {.onToggle = [controller] { if (controller) controller->_togglePlay(); },
                 .onSeek = [controller](qint64 ms) { if (controller) controller->_seek(ms); },
                 .onSelectInstrument = [controller](QString label) { if (controller) controller->_selectInstrument(label); },
                 .onSetRate = [controller](double rate) { if (controller) controller->_setRate(rate); }});
        column->addWidget(_transport);
    }
    connect(_controller, &ScorePlayerController::changed, this, &HymnScorePlayerNative::_sync);
    // The transport was built with an empty state, so this call fills it in without waiting for
    // the first changed signal.
    _sync();
}

HymnScorePlayerNative::~HymnScorePlayerNative() = default;

// A false result makes the header show one verse, whatever number of passes the controller
// reports, and withholds the lyrics toggle.
bool HymnScorePlayerNative::_hasScore() const { return hymnScoreIsFollowable(_inputs.svg, _inputs.map); }

void HymnScorePlayerNative::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Tied to showing rather than to construction, and reached on every show event, so also when
    // the widget is shown again after being hidden.
    _controller->start();
}

void HymnScorePlayerNative::setFullscreen(bool fullscreen)
{
    if (fullscreen == _inputs.fullscreen)
        return;
    // Stored before _rebuildHeader runs, because that method reads the flag from _inputs. The zoom
    // gesture stays in place and just receives new bounds.
    _inputs.fullscreen = fullscreen;
    _zoom->setZoomBounds(kScorePlayerMinZoom, scorePlayerMaxZoom(fullscreen));
    _rebuildHeader();
}

void HymnScorePlayerNative::toggleLyrics()
{
    // _showLyrics carries the toggled state; _inputs.lyricsShown keeps its initial value, which
    // _rebuildHeader still needs.
    _showLyrics = !_showLyrics;
    _content->setLyricsShown(_showLyrics);
    _rebuildHeader();
}

void HymnScorePlayerNative::_rebuildHeader()
{
    const bool hasScore = _hasScore();
    const QPointer<HymnScorePlayerNative> self(this);
    HymnScoreHeaderInputs header{.verse = _controller->verse(),
                                 .verseCount = hasScore ? _controller->_passes() : 1,
                                 .lyricsShown = _showLyrics,
                                 .fullscreen = _inputs.fullscreen};
    // Tests the initial lyricsShown rather than _showLyrics, so the toggle remains available after
    // the words have been hidden.
    if (hasScore && _inputs.lyricsShown && _inputs.lyricsToggle)
        header.onToggleLyrics = [self] {
            if (self)
                self->toggleLyrics();
        };
    header.onToggleFullscreen = _inputs.onToggleFullscreen;
    auto *next = new HymnScoreHeader(std::move(header));
    if (_header) {
        // replaceWidget returns the old layout item and leaves its ownership to the caller, hence
        // the delete. That frees the item, not the old header widget.
        delete _cardColumn->replaceWidget(_header, next);
        // Later: the old header may be the sender of the tap that got here.
        _header->hide();
        // Until the event loop deletes it, the old header is still a child of the card, so the
        // hide above keeps it from being drawn over the new one.
        _header->deleteLater();
    } else {
        _cardColumn->insertWidget(0, next);
    }
    _header = next;
}

void HymnScorePlayerNative::_sync()
{
    const int verse = _controller->verse();
    _header->setVerse(verse, _hasScore() ? _controller->_passes() : 1);
    // _shownVerse starts at 1, the same number the constructor gives _content, so starting on
    // verse 1 makes no setVerse call. Position updates within one verse are filtered out the same
    // way.
    if (verse != _shownVerse) {
        _shownVerse = verse;
        _content->setVerse(verse);
    }
    if (!_transport)
        return;
    // The first label stands in when the controller has no current instrument; on an empty list
    // value(0) gives an empty string instead of failing.
    const QStringList labels = _controller->instruments();
    _transport->setState({.playing = _controller->playing(),
                          .positionMs = _controller->positionMs(),
                          .durationMs = _controller->durationMs(),
                          .instruments = QSet<QString>(labels.begin(), labels.end()),
                          .currentInstrument = _controller->currentInstrument().value_or(labels.value(0)),
                          .rate = _controller->rate()});
}

} // namespace lectorio
