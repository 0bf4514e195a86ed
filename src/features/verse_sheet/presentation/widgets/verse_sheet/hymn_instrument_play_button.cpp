/*
 * Paints a play pill and keeps it in step with the shared player. The store's changed signal leads
 * to follow(), and label, icon and tooltip are worked out from the player's state each time, with
 * no playing flag kept here. A tap runs press(), which toggles playback if this pill's track is
 * current and otherwise leaves it to the subclass's start(). The instrument button supplies such a
 * track from its recordings and hides when it has none.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/hymn_instrument_play_button.h"

#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kPillHeight = 30;
constexpr double kPillPadX = 12;
constexpr double kPillIcon = 16;
constexpr double kPillGap = 5;
constexpr double kRobotIcon = 13;

QFont hymnPlayPillFont() { return kitFont(12.5, 700); }

} // namespace

QColor hymnPlayPillForeground(const QColor &fill)
{
    // Light colours carry near-black, as the toolkit's brightness estimate decides.
    const double lifted = relativeLuminance(fill) + 0.05;
    // The same as asking for a luminance above about 0.337. White gives 1.05 squared, 1.10, and
    // takes the dark ink; a luminance of 0.3 gives 0.1225 and takes white.
    return lifted * lifted > 0.15 ? QColor(0x1A, 0x1A, 0x1A) : QColor(Qt::white);
}

// The tap callback only captures this, so the base may receive it before _player is set. It must
// not run during construction, because press() can reach the pure virtual start().
HymnPlayPill::HymnPlayPill(HymnAudioPlaybackStore &player, QString trackId, bool aiChoir, QString idleTip,
                           QWidget *parent)
    : TapSurface([this] { press(); }, parent), _player(&player), _trackId(std::move(trackId)), _aiChoir(aiChoir),
      _idleTip(std::move(idleTip))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&player, &HymnAudioPlaybackStore::changed, this, &HymnPlayPill::follow);
    // Sets the tooltip and accessible name at once, as the track may already be playing when the
    // pill is made.
    follow();
}

// _player turns null when the store is destroyed; the pill then counts as not current and reads
// "Play".
bool HymnPlayPill::isCurrent() const { return _player && _player->isCurrentTrack(_trackId); }

bool HymnPlayPill::showsPause() const { return isCurrent() && _player->isPlaying(); }

QString HymnPlayPill::label() const { return showsPause() ? QStringLiteral("Pause") : QStringLiteral("Play"); }

QSize HymnPlayPill::sizeHint() const
{
    // Wide enough for "Pause", so the pill keeps its size as it toggles.
    static const double pause = QFontMetricsF(hymnPlayPillFont()).horizontalAdvance(QStringLiteral("Pause"));
    // With "Pause" 36 wide this is 24 + 16 + 5 + 36 = 81, and the choir icon adds 18 for 99. The 3
    // extra pixels of height below hold the half-pixel inset and the shadow, which ends at 32.
    double width = 2 * kPillPadX + kPillIcon + kPillGap + pause;
    if (_aiChoir)
        width += kPillGap + kRobotIcon;
    return {int(std::ceil(width)), int(kPillHeight) + 3};
}

void HymnPlayPill::press()
{
    if (!_player)
        return;
    // A paused track is still current, so a tap here resumes it instead of starting it over.
    if (isCurrent()) {
        startDetached(_player->togglePlayPause());
        return;
    }
    start(*_player);
}

void HymnPlayPill::follow()
{
    // A current but paused track shows the idle tip again, matching its "Play" label.
    setToolTip(showsPause() ? QStringLiteral("Pause") : _idleTip);
    setAccessibleName(label());
    update();
}

void HymnPlayPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor fill = AppColors::primary();
    const QColor ink = hymnPlayPillForeground(fill);
    const QRectF pill(0.5, 0.5, width() - 1.0, kPillHeight);
    // The raised look: a soft shadow under the pill.
    QPainterPath shadow;
    shadow.addRoundedRect(pill.translated(0, 1.5), pill.height() / 2, pill.height() / 2);
    painter.fillPath(shadow, withAlpha(Qt::black, 0.18));
    QPainterPath path;
    path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.fillPath(path, isPressed() ? fill.darker(112) : fill);

    const QFont font = hymnPlayPillFont();
    const QFontMetricsF metrics(font);
    const QString text = label();
    // Measured with the label now shown, not with "Pause", so the shorter "Play" stays centred in
    // the unchanged pill.
    double content = kPillIcon + kPillGap + metrics.horizontalAdvance(text);
    if (_aiChoir)
        content += kPillGap + kRobotIcon;
    double x = pill.center().x() - content / 2;
    const double midY = pill.center().y();
    paintIcon(painter, QRectF(x, midY - kPillIcon / 2, kPillIcon, kPillIcon),
              showsPause() ? QStringLiteral("pause") : QStringLiteral("play_arrow"), std::nullopt, ink, kPillIcon);
    x += kPillIcon + kPillGap;
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(x, pill.top(), metrics.horizontalAdvance(text) + 1, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    x += metrics.horizontalAdvance(text) + kPillGap;
    if (_aiChoir)
        paintIcon(painter, QRectF(x, midY - kRobotIcon / 2, kRobotIcon, kRobotIcon), QStringLiteral("smart_toy"),
                  std::nullopt, withAlpha(ink, 0.85), kRobotIcon);
}

// The base is initialised before the members, so hymnId is still intact for the track id when it
// is moved into _hymnId afterwards. The pill can show "Pause" only if the started track carries
// that same id.
HymnInstrumentPlayButton::HymnInstrumentPlayButton(QString hymnId, QString title, QString pianoUrl, QString organUrl,
                                                   std::optional<QString> authorLine, std::optional<QString> artwork,
                                                   HymnAudioPlaybackStore &player, QWidget *parent)
    : HymnPlayPill(player, hymnInstrumentTrackId(hymnId), false, QStringLiteral("Play hymn"), parent),
      _hymnId(std::move(hymnId)), _title(std::move(title)), _pianoUrl(std::move(pianoUrl)),
      _organUrl(std::move(organUrl)), _authorLine(std::move(authorLine)), _artwork(std::move(artwork))
{
    setObjectName(QStringLiteral("HymnInstrumentPlayButton"));
    // The recordings are fixed at construction, so this is decided once. An explicit hide() also
    // holds when the parent is shown later.
    if (_instruments().isEmpty())
        hide();
}

HymnTrack HymnInstrumentPlayButton::track() const
{
    return hymnInstrumentTrack(_hymnId, _title, _instruments(), _authorLine, _artwork);
}

void HymnInstrumentPlayButton::start(HymnAudioPlaybackStore &player)
{
    // Keeps a track without recordings from reaching the player, whatever route led here.
    if (_instruments().isEmpty())
        return;
    player.startTrack(track());
}

} // namespace lectorio
