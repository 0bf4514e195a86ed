/*
 * Paints a wall of drifting cards by composing each frame off screen and then drawing it,
 * vertically centred, into the widget. While the ticker runs, each value change measures the
 * elapsed time, adds speed times seconds to the row offsets and requests a repaint. The paint
 * takes the offsets modulo a row's length, so they can grow without wrapping. Card pictures are
 * tinted once and cached per device pixel ratio, while opacity and edge fades are applied to the
 * whole frame and leave the cache valid. Show and hide events start and stop the drift through
 * syncDrift.
 */
#include "features/onboarding/presentation/widgets/library_wall.h"

#include "features/onboarding/presentation/widgets/library_wall_cards.h"
#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kWallCardGap = 10;
constexpr double kWallRowGap = 12;
// The share of the width over which each side fades out.
constexpr double kWallSideFade = 0.08;

// Each colour to its luminance L as (L, 0.85 L, 0.68 L), alpha kept.
void wallWarmMonochrome(QImage &image)
{
    // The cast to QRgb needs a 32-bit format, which card() ensures by converting first. An opaque
    // (200, 100, 50) has L = 117.65 and becomes (118, 100, 80). As the weights add up to 1 and the
    // factors do not exceed 1, no channel rises above alpha and the pixel stays valid
    // premultiplied.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const double l = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            // Premultiplied: the channels scale with alpha already, and so does L.
            const auto c = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            line[x] = qRgba(c(l), c(0.85 * l), c(0.68 * l), qAlpha(p));
        }
    }
}

} // namespace

LibraryWall::LibraryWall(double opacity, QWidget *parent)
    : QWidget(parent), _opacity(std::clamp(opacity, 0.0, 1.0)),
      _ticker(new AnimationController(std::chrono::milliseconds(1000), this))
{
    setObjectName(QStringLiteral("LibraryWall"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One offset per row, because advance() and paintFrame() index both lists together. The rows
    // start at 0, 140, 280 and so on, so equal card widths do not line up.
    for (int i = 0; i < wallRows().size(); ++i)
        _offsets.append(i * 140.0);
    // The ticker's own value is not read: it only paces the frames, and its 1000 ms has no effect
    // on the speed. A _previousUs of -1 means no frame has been timed yet, so the first one moves
    // nothing.
    connect(_ticker, &AnimationController::valueChanged, this, [this] {
        const qint64 now = _clock.isValid() ? _clock.nsecsElapsed() / 1000 : 0;
        if (_previousUs >= 0 && now > _previousUs)
            advance(double(now - _previousUs) / 1e6);
        _previousUs = now;
        update();
    });
    _syncTicker = repeatWhileAnimating(*_ticker, [this] { return isVisible(); });
}

double LibraryWall::_height() { return wallHeight(); }

void LibraryWall::setOpacity(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    update();
}

bool LibraryWall::isDrifting() const { return _ticker->isAnimating(); }

void LibraryWall::syncDrift()
{
    const bool was = _ticker->isAnimating();
    _syncTicker();
    // Only a change from stopped to running restarts the clock, so the next step is measured from
    // here and not from the last frame before hiding. Restarting it on a running ticker would lose
    // the time since the last frame.
    if (!was && _ticker->isAnimating()) {
        _clock.start();
        _previousUs = 0;
    }
}

void LibraryWall::showEvent(QShowEvent *) { syncDrift(); }

void LibraryWall::hideEvent(QHideEvent *) { syncDrift(); }

// Does not request a repaint; a caller other than the ticker must do so. At 9 pixels a second, a
// step of 1/60 s moves the first row by 0.15 pixels.
void LibraryWall::advance(double seconds)
{
    for (int i = 0; i < _offsets.size(); ++i)
        _offsets[i] += seconds * wallRows()[i].speed;
}

// The returned reference points into _cards, and a later insert or clear can invalidate it. Row
// and index share one key, the row in the upper 32 bits.
const QImage &LibraryWall::card(int row, int index)
{
    const double dpr = devicePixelRatioF();
    if (dpr != _cardsDpr) {
        _cards.clear();
        _cardsDpr = dpr;
    }
    const quint64 key = (quint64(row) << 32) | quint32(index);
    auto found = _cards.find(key);
    if (found == _cards.end()) {
        QImage image = wallRows()[row].card(index, dpr).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        wallWarmMonochrome(image);
        found = _cards.insert(key, image);
    }
    return *found;
}

void LibraryWall::paintFrame(QPainter &target)
{
    const double dpr = devicePixelRatioF();
    const double wallHeightPx = _height();
    const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(wallHeightPx * dpr)));
    if (_frame.size() != pixels) {
        _frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _frame.setDevicePixelRatio(dpr);
    }
    _frame.fill(Qt::transparent);
    QPainter painter(&_frame);
    double top = 0;
    // Measuring the widths fetches every card of the row, so the first frame renders them all and
    // the drawing below only hits the cache. A row needs at least one card, or the period and the
    // modulus would be zero.
    for (int r = 0; r < wallRows().size(); ++r) {
        const _WallRow &row = wallRows()[r];
        // The period of one pass over the row's distinct cards.
        double period = 0;
        QList<double> widths;
        for (int i = 0; i < row.count; ++i) {
            widths.append(card(r, i).width() / dpr);
            period += widths.back() + kWallCardGap;
        }
        // The start lies in [0, period). With a period of 500, an offset of 1140 gives 140; on
        // reaching 500 it falls back to 0, where the same cards stand in the same places, so no
        // jump shows.
        double start = std::fmod(_offsets[r], period);
        if (!row.reverse) {
            double x = -start;
            int k = 0;
            while (x < width()) {
                const int i = k % row.count;
                if (x + widths[i] > 0)
                    painter.drawImage(QPointF(x, top + (row.height - card(r, i).height() / dpr) / 2), card(r, i));
                x += widths[i] + kWallCardGap;
                ++k;
            }
        } else {
            // Laid out from the right edge; a growing offset drifts it rightwards.
            double right = width() + start;
            int k = 0;
            while (right > 0) {
                const int i = k % row.count;
                const double x = right - widths[i];
                if (x < width())
                    painter.drawImage(QPointF(x, top + (row.height - card(r, i).height() / dpr) / 2), card(r, i));
                right = x - kWallCardGap;
                ++k;
            }
        }
        top += row.height + kWallRowGap;
    }
    // Keep the destination where the mask is opaque: at most `opacity` of each pixel's alpha.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    // Both fills use DestinationIn, so their alphas multiply. At opacity 0.14, a point 4% in from
    // the side and halfway down keeps 0.14 × 0.5 = 0.07 of its alpha.
    QLinearGradient mask(0, 0, 0, wallHeightPx);
    mask.setColorAt(0, QColor(255, 255, 255, 0));
    mask.setColorAt(0.07, QColor::fromRgbF(1, 1, 1, float(_opacity)));
    mask.setColorAt(0.80, QColor::fromRgbF(1, 1, 1, float(_opacity)));
    mask.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, 0, width(), wallHeightPx), mask);
    // The sides fade too: in a window wider than its column, the wall ends softly, not at a hard edge.
    QLinearGradient sides(0, 0, width(), 0);
    sides.setColorAt(0, QColor(255, 255, 255, 0));
    sides.setColorAt(kWallSideFade, Qt::white);
    sides.setColorAt(1 - kWallSideFade, Qt::white);
    sides.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, 0, width(), wallHeightPx), sides);
    painter.end();
    // A widget lower than the wall cuts it equally at top and bottom: at height 400 the frame
    // starts at (400 - 478) / 2 = -39.
    target.save();
    target.setClipRect(rect());
    target.drawImage(QPointF(0, (height() - wallHeightPx) / 2), _frame);
    target.restore();
}

void LibraryWall::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter);
}

} // namespace lectorio
