/*
 * Keeps the now-playing card in step with the player. Each change reaches _onStore, which compares
 * a key of the track with the one last shown and rebuilds the body only when they differ.
 * _rebuildBody picks the body by kind, then has _showHymnScore fill a hymn's body with a loading
 * ring or the sheet. The score follower calls that step again when the score changes, while a new
 * verse only updates the sheet in place. These steps share _body, _sheet and _shown, so the order
 * in which they are set matters.
 */
#include "features/hymns/presentation/now_playing/desktop_now_playing_panel.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/application/hymn_score_sync.h"
#include "features/hymns/application/now_playing_labels.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_controls.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_transport_state.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {

namespace {

constexpr int kPanelArtSide = 160;

// The artwork cut to a rounded square of the panel's size.
QPixmap roundedNowPlayingArt(const QString &file)
{
    // A file that cannot be read as an image gives a null pixmap, which makes the queue body fall
    // back to an icon.
    const QPixmap source(file);
    if (source.isNull())
        return {};
    QPixmap out(kPanelArtSide, kPanelArtSide);
    out.fill(Qt::transparent);
    SmoothPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kPanelArtSide, kPanelArtSide), 16, 16);
    painter.setClipPath(clip);
    // Expanding fills the square and leaves the overhang to be cut: a 320 x 200 image becomes 256
    // x 160 and is drawn at x = -48, losing 48 px on each side.
    const QPixmap scaled = source.scaled(kPanelArtSide, kPanelArtSide, Qt::KeepAspectRatioByExpanding,
                                         Qt::SmoothTransformation);
    painter.drawPixmap((kPanelArtSide - scaled.width()) / 2, (kPanelArtSide - scaled.height()) / 2, scaled);
    return out;
}

BoxDecoration nowPlayingPanelDecoration()
{
    // A gradient theme gets a card with rounded corners and a translucent white border; otherwise
    // the radii keep their default and the border takes the theme's colour.
    const bool floating = AppColors::gradient().has_value();
    const QList<BoxShadow> shadow{{withAlpha(QColor(Qt::black), 0.12), QPointF(0, 8), 24, 0}};
    if (floating)
        return {.color = AppColors::surface(),
                .borderColor = QColor(255, 255, 255, 60),
                .radii = CornerRadii::all(28),
                .shadows = shadow};
    return {.color = AppColors::surface(), .borderColor = AppColors::border(), .shadows = shadow};
}

} // namespace

DesktopNowPlayingQueueBody::DesktopNowPlayingQueueBody(const HymnTrack &track, int queueIndex,
                                                       const std::optional<QString> &artworkFile, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DesktopNowPlayingQueueBody"));
    auto *column = paddedColumn(this, QMargins(24, 12, 24, 12), 14);
    // This stretch and the equal one at the end keep the content vertically centred.
    column->addStretch(1);
    // A missing file and an unreadable one both end as a null pixmap, so one check below covers
    // them.
    const QPixmap art = artworkFile ? roundedNowPlayingArt(*artworkFile) : QPixmap();
    if (!art.isNull()) {
        auto *picture = new QLabel;
        picture->setObjectName(QStringLiteral("NowPlayingArtwork"));
        picture->setPixmap(art);
        picture->setFixedSize(kPanelArtSide, kPanelArtSide);
        column->addWidget(picture, 0, Qt::AlignHCenter);
        _showsArtwork = true;
    } else {
        const QString icon = track.kind == QStringLiteral("bible")  ? QStringLiteral("menu_book")
                             : track.kind == QStringLiteral("hymn") ? QStringLiteral("music_note")
                                                                    : QStringLiteral("shield");
        auto *fallback = new KitIcon(icon, 48, &AppColors::textMuted);
        fallback->setObjectName(QStringLiteral("NowPlayingIconFallback"));
        fallback->setFixedSize(64, 64);
        column->addWidget(fallback, 0, Qt::AlignHCenter);
    }
    // Without a label _position stays null, which positionText() reports as an empty string.
    if (const std::optional<QString> label = nowPlayingPositionLabel(track, queueIndex)) {
        _position = new KitText(*label, {.font = kitFont(14, 600), .colour = &AppColors::textSecondary, .wrap = false,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop});
        column->addWidget(_position);
    }
    column->addStretch(1);
}

QString DesktopNowPlayingQueueBody::positionText() const { return _position ? _position->text() : QString(); }

// Members are initialised in declaration order, so _card must stay declared before _column, whose
// layout is installed on it.
DesktopNowPlayingPanel::DesktopNowPlayingPanel(HymnAudioPlaybackStore &player, ConnectivityStore &connectivity,
                                               ConfessionBody confessionBody, HymnPreferencesStore *preferences,
                                               QWidget *parent)
    : ShellAudioSurface(parent), _player(&player), _connectivity(connectivity), _confessionBody(std::move(confessionBody)),
      _preferences(preferences),
      _card(new DecoratedBox(&nowPlayingPanelDecoration)), _column(new QVBoxLayout(_card)),
      _stop(new PaintedIconButton(QSize(36, 36), {.icon = QStringLiteral("close"),
                                                  .iconSize = 20,
                                                  .iconColour = AppColors::textSecondary()}))
{
    setObjectName(QStringLiteral("DesktopNowPlayingPanel"));
    auto *outer = flushColumn(this);
    outer->addWidget(_card);
    _column->setContentsMargins(20, 16, 20, 20);
    _column->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new KitIcon(QStringLiteral("music_note"), 18, &AppColors::primary));
    header->addWidget(new KitText(QStringLiteral("NOW PLAYING"), {.font = kitFont(11, 700, 1.4),
                                                                 .colour = &AppColors::textSecondary,
                                                                 .wrap = false}),
                      1, Qt::AlignVCenter);
    header->addWidget(_stop);
    _column->addLayout(header);
    _stop->setTip(QStringLiteral("Stop"));
    // The action holds a guarded pointer, so a click after the store has been destroyed does
    // nothing.
    QPointer<HymnAudioPlaybackStore> target = _player;
    _stop->setAction([target] {
        if (target)
            startDetached(target->stopAndClear());
    });
    // Without a follower _rebuildBody gives hymns the queue body, and _showHymnScore returns at
    // once.
    if (preferences) {
        _follow = new HymnScoreSync(player, {}, {}, this);
        connect(_follow, &HymnScoreSync::scoreChanged, this, &DesktopNowPlayingPanel::_showHymnScore);
        // While the score is loading there is no sheet and the update is skipped; the sheet takes
        // the current verse and cursor when it is built.
        connect(_follow, &HymnScoreSync::verseChanged, this, [this] {
            if (_sheet)
                _sheet->setInputs({.svg = _follow->score().svg,
                                   .map = _follow->score().map,
                                   .lyrics = _follow->score().lyrics,
                                   .cursor = _follow->cursor(),
                                   .verse = _follow->verse(),
                                   .verseCount = _follow->verseCount()});
        });
    }
    // The direct call picks up a track that was already current before the connection. It must
    // come after the follower is made, or a hymn would get the queue body and the unchanged key
    // would keep it there.
    connect(&player, &HymnAudioPlaybackStore::changed, this, &DesktopNowPlayingPanel::_onStore);
    _onStore();
}

// Replaces the content of a hymn's body with what the follower holds now. It runs after each
// rebuild and on each scoreChanged, so it first checks that a hymn is current; the bodies of other
// kinds have layouts of their own that must not be emptied.
void DesktopNowPlayingPanel::_showHymnScore()
{
    const std::optional<HymnTrack> &track = _player ? _player->currentTrack() : std::nullopt;
    if (!_follow || !track || track->kind != QStringLiteral("hymn") || !_body)
        return;
    QLayout *column = _body->layout();
    discardLayoutItemsLater(column);
    // The old sheet was among the discarded items, so the pointer is dropped at once and a verse
    // change cannot reach it.
    _sheet = nullptr;
    if (_follow->loading()) {
        auto *ring = new LoadingRing();
        column->addWidget(ring);
        column->setAlignment(Qt::AlignCenter);
        showNowWithFocus(ring);
        return;
    }
    // Undoes the centring set for the ring, so that the sheet can fill the body.
    column->setAlignment({});
    _sheet = new HymnNowPlayingSheet(*_preferences, {.svg = _follow->score().svg,
                                                     .map = _follow->score().map,
                                                     .lyrics = _follow->score().lyrics,
                                                     .cursor = _follow->cursor(),
                                                     .verse = _follow->verse(),
                                                     .verseCount = _follow->verseCount()});
    column->addWidget(_sheet);
    showNowWithFocus(_sheet);
}

bool DesktopNowPlayingPanel::present() const { return _present; }

void DesktopNowPlayingPanel::_onStore()
{
    // The two branches differ in type, so the result is a temporary copy of the track that the
    // reference keeps alive. It stays valid here even if the store moves on.
    const std::optional<HymnTrack> &track = _player ? _player->currentTrack() : std::nullopt;
    const bool present = track.has_value();
    if (present) {
        // The artwork is part of the key, so a file that turns up later for the same track still
        // rebuilds the body. Changes that leave all four values alone, such as a new playing
        // position, do not.
        const std::tuple<QString, QString, int, std::optional<QString>> key{track->id, track->kind,
                                                                            _player->queueIndex(), nowPlayingArtworkFile(*_player)};
        if (_shown != key) {
            // Set before the rebuild, because _rebuildBody reads the artwork file back from
            // _shown.
            _shown = key;
            _rebuildBody(*track);
        }
    }
    // Without a track the body stays as it was while the shell fades the panel out.
    if (present != _present) {
        // Updated before the signal, so that a slot asking present() gets the new answer.
        _present = present;
        Q_EMIT presenceChanged();
    }
}

void DesktopNowPlayingPanel::_rebuildBody(const HymnTrack &track)
{
    // Read while the old body still exists, so that the new body can be shown with the same focus
    // place.
    const int focusPlace = focusPlaceWithin(_body);
    // A control of the old body may be the caller: it goes once that has returned.
    discardWidgetLater(std::exchange(_body, nullptr));
    _sheet = nullptr;
    const bool confession = track.kind == QStringLiteral("confession");
    // A confession with no body factory falls through to the queue body.
    if (confession && _confessionBody) {
        _body = _confessionBody(track.id, _card);
    } else if (track.kind == QStringLiteral("hymn") && _follow) {
        // Starts empty but needs its layout now, as _showHymnScore fills the body through it.
        _body = new QWidget(_card);
        _body->setObjectName(QStringLiteral("DesktopNowPlayingHymnBody"));
        auto *hymnColumn = new QVBoxLayout(_body);
        hymnColumn->setContentsMargins(0, 4, 0, 8);
    } else
        _body = new DesktopNowPlayingQueueBody(track, _player->queueIndex(), std::get<3>(*_shown), _card);
    // Index 1 is right below the header and above the controls; the stretch gives the body the
    // height they leave over.
    _column->insertWidget(1, _body, 1);
    showNowWithFocus(_body, focusPlace);
    // Called for every kind, since it returns by itself when the track is not a hymn.
    _showHymnScore();
    if (confession) {
        delete _controls;
        // The controls outlive a change of track and follow the player themselves. They are built
        // only when there are none, at first or after a confession removed them.
        _controls = nullptr;
    } else if (!_controls) {
        _controls = new HymnNowPlayingControls(_connectivity, _card);
        _column->addWidget(_controls);
        showNowWithFocus(_controls);
        followPlayer(*_controls, _player);
    }
}

} // namespace lectorio
