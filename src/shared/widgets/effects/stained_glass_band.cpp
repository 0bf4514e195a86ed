/*
 * Paints a jittered grid of stained-glass panes from a seed and a palette, and keeps the result so
 * that it need not be drawn again at each use. paint() does the drawing; picture() wraps it in a
 * pixmap for a widget, _render() in a square image for the texture. Two process-wide caches serve
 * the texture, one for the square images and one for the overlays scaled and clipped from them, so
 * a missing overlay may first cause a render. The band keeps its own pixmap instead.
 */
#include "shared/widgets/effects/stained_glass_band.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "theme/colour_blend.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lectorio {

namespace {

constexpr QRgb kGlassLead = 0xFF0A0A0F;
constexpr double kGlassLeadWidth = 1.6;
constexpr QRgb kGlassTintShadow = 0xFF120A24;

// Counts the misses in image(). clearCache() leaves it alone, so a texture rendered again after
// clearing counts twice.
int &textureRenders()
{
    static int count = 0;
    return count;
}

// A plain static without a lock, like the overlay cache below, so calls that reach either must
// come from one thread.
QHash<StainedGlassTexture, QImage> &textureCache()
{
    static QHash<StainedGlassTexture, QImage> cache;
    return cache;
}

QHash<QString, QImage> &overlayCache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

} // namespace

StainedGlassPainter::StainedGlassPainter(int seed, std::optional<QColor> color, std::optional<QString> mixKind)
    : _seed(seed), _color(std::move(color)), _mixKind(std::move(mixKind))
{
}

bool StainedGlassPainter::shouldRepaint(const StainedGlassPainter &old) const
{
    // Compared as 8-bit RGBA, because QColor's own equality also tells apart the same colour given
    // in another colour model.
    const auto rgba = [](const std::optional<QColor> &c) { return c ? std::optional<QRgb>(c->rgba()) : std::nullopt; };
    return _seed != old._seed || rgba(_color) != rgba(old._color) || _mixKind != old._mixKind;
}

double StainedGlassPainter::noise(int n)
{
    // Neighbouring n land far apart once the sine is multiplied up, and subtracting the floor
    // keeps the result from going negative when the sine is. n = 0 gives exactly 0.
    const double x = std::sin(double(n) * 12.9898) * 43758.5453;
    return x - std::floor(x);
}

QRgb StainedGlassPainter::_scale(QRgb colour, double factor)
{
    // A channel of 230 at factor 1.12 gives 257.6, rounds to 258 and is held at 255, so it cannot
    // spill into the next channel.
    const auto channel = [factor](int byte) {
        return int(std::clamp<long>(std::lround(byte * factor), 0, 255));
    };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

QList<QRgb> StainedGlassPainter::_tintPalette(QRgb colour)
{
    // The first entry keeps the colour's alpha, but paint() passes every entry through _scale,
    // which makes it opaque.
    return {colour, _scale(colour, 0.8), _scale(colour, 1.12),
            lerpColor(QColor::fromRgba(colour), QColor::fromRgba(kGlassTintShadow), 0.4).rgba(), _scale(colour, 0.92)};
}

QList<QRgb> StainedGlassPainter::jewelPalette(const std::optional<QString> &mixKind)
{
    // A list added here must not be empty: paint() takes the pane number modulo the list's length.
    static const QHash<QString, QList<QRgb>> palettes{
        {QStringLiteral("royal"), {0xFF6A2E9E, 0xFFC9962B, 0xFFB3122B, 0xFF7A1E86, 0xFFD0547A, 0xFF2A3FB0}},
        {QStringLiteral("ocean"), {0xFF0E6E73, 0xFF1A4FB0, 0xFF1E9AA0, 0xFF1E7A4D, 0xFF2AB0B8, 0xFF14805E}},
        {QStringLiteral("eden"), {0xFF0FA36B, 0xFF00A884, 0xFF45B85C, 0xFF7CAE3A, 0xFFB9AE33, 0xFF97891F}},
        {QStringLiteral("fire"), {0xFFC0142A, 0xFFE85218, 0xFFF0A31C, 0xFFDE1E3A, 0xFFF3C233, 0xFFFF6A47}},
        {QStringLiteral("frost"), {0xFF6EC8F5, 0xFF8FB4DC, 0xFF8C9BF2, 0xFFB79AF0, 0xFF45D9E4, 0xFFCBE4F7}},
        {QStringLiteral("wine"), {0xFFA6316B, 0xFFA81E3C, 0xFF642DA0, 0xFF7E2755, 0xFF74142F, 0xFFCE9C2E}},
        {QStringLiteral("warm"), {0xFFD4AF37, 0xFFB3122B, 0xFFC9962B, 0xFF8A5A1B, 0xFF7A3B12, 0xFF5B2A86}},
    };
    static const QList<QRgb> cool{0xFFB3122B, 0xFF1A4FB0, 0xFF1E7A4D, 0xFF5B2A86, 0xFF0E6E73, 0xFFC9962B};
    if (!mixKind)
        return cool;
    return palettes.value(*mixKind, cool);
}

StainedGlassPainter::Grid StainedGlassPainter::gridFor(const QSizeF &size)
{
    // Panes are about 15 by 13 units until a limit applies: 200 by 60 gives 14 columns and 5 rows,
    // while a 360 square gives 24 columns and only 10 of the 28 rows it would need, so its panes
    // are taller.
    return {std::clamp(int(std::ceil(size.width() / 15.0)), 8, 48), std::clamp(int(std::ceil(size.height() / 13.0)), 3, 10)};
}

QList<QRgb> StainedGlassPainter::panePalette() const
{
    // A colour wins over the mix kind, which then has no effect on the picture.
    return _color ? _tintPalette(_color->rgba()) : jewelPalette(_mixKind);
}

void StainedGlassPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const Grid grid = gridFor(size);
    const double w = size.width() / grid.columns;
    const double h = size.height() / grid.rows;
    const int stride = grid.columns + 1;
    // Corners, not panes: 14 by 5 panes need 15 by 6 points. Neighbouring panes read the same
    // stored points, so no gap opens between them.
    std::vector<QPointF> points(size_t(stride * (grid.rows + 1)));
    for (int r = 0; r <= grid.rows; ++r) {
        for (int c = 0; c <= grid.columns; ++c) {
            double x = c * w;
            double y = r * h;
            // Edge points stay put so that the panes tile the area exactly.
            if (c > 0 && c < grid.columns && r > 0 && r < grid.rows) {
                // Moves a point by at most a quarter of a pane sideways and 0.225 of one
                // vertically, so two neighbours can never pass each other and fold a pane over.
                x += (noise(r * 97 + c * 13 + _seed) - 0.5) * w * 0.5;
                y += (noise(r * 31 + c * 57 + _seed) - 0.5) * h * 0.45;
            }
            points[size_t(r * stride + c)] = QPointF(x, y);
        }
    }
    const auto pt = [&](int r, int c) { return points[size_t(r * stride + c)]; };

    const QList<QRgb> palette = panePalette();
    const auto length = int(palette.size());
    QPen lead{QColor::fromRgba(kGlassLead)};
    lead.setWidthF(kGlassLeadWidth);
    lead.setJoinStyle(Qt::RoundJoin);
    painter.save();
    // The pane's running number, row by row. It depends on the column count, so a resize that adds
    // a column also changes the colours in the rows below the first.
    int k = 0;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c, ++k) {
            const QPolygonF pane{pt(r, c), pt(r, c + 1), pt(r + 1, c + 1), pt(r + 1, c)};
            // Steps through the palette with a random skip of 0 to 2: pane 7 with noise 0.5 gives
            // 1 + 7 = 8, which is entry 2 of a palette of six.
            const int index = ((int(std::floor(noise(_seed + k) * 3)) + k) % length + length) % length;
            const QRgb base = palette[index];
            // Between 0.82 and 1.10, and 0.14 brighter at the pane's centre. The factor 7 draws on
            // other noise values than the palette index does, so brightness does not follow
            // colour.
            const double tone = noise(_seed + 7 * k) * 0.28 + 0.82;
            const QRectF span = QRectF(pt(r, c), pt(r + 1, c + 1)).normalized();
            const double radius = std::min(span.width(), span.height()) / 2.0;
            // A pane without width or height has no radius for a gradient and takes the plain
            // tone.
            if (radius > 0) {
                QRadialGradient light(span.center(), radius);
                light.setColorAt(0, QColor::fromRgba(_scale(base, tone + 0.14)));
                light.setColorAt(1, QColor::fromRgba(_scale(base, tone)));
                painter.setBrush(light);
            } else {
                painter.setBrush(QColor::fromRgba(_scale(base, tone)));
            }
            // The pane's own lead covers its edge, so the fill needs no
            // smoothing (and, in one span a row, paints fastest).
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(pane);
            painter.setRenderHint(QPainter::Antialiasing, true);
            // Drawn right after each fill, because a later pane's fill covers the inner half of
            // the lead on the edge it shares with an earlier one.
            painter.setPen(lead);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(pane);
        }
    }
    // Laid over glass and lead alike: white at alpha 26 on top, nothing at mid-height, black at
    // alpha 51 at the bottom.
    QLinearGradient sheen(0, 0, 0, size.height());
    sheen.setColorAt(0, QColor(255, 255, 255, int(std::lround(0.1 * 255))));
    sheen.setColorAt(0.5, QColor(0, 0, 0, 0));
    sheen.setColorAt(1, QColor(0, 0, 0, int(std::lround(0.2 * 255))));
    painter.fillRect(QRectF(QPointF(0, 0), size), sheen);
    painter.restore();
}

QSize StainedGlassPainter::pixelSize(const QSize &size, double dpr)
{
    // Rounds up so that a partly covered pixel is included: 101 units at 1.25 give 127 pixels. The
    // widgets compare their stored picture with this size, so picture() must use the same rule.
    return {int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))};
}

QPixmap StainedGlassPainter::picture(const QSize &size, double dpr) const
{
    QPixmap pixmap(pixelSize(size, dpr));
    // Set before the painter starts, so that paint() can work in logical units. The size must not
    // be empty, as a painter cannot open a null pixmap.
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, size.toSizeF());
    return pixmap;
}

size_t qHash(const StainedGlassTexture &texture, size_t seed)
{
    // Hashes the colour by the same RGBA value that equality compares, so equal textures always
    // have equal hashes.
    return qHashMulti(seed, texture.color.rgba(), texture.seed, texture.size);
}

QImage StainedGlassTexture::_render() const
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    StainedGlassPainter(seed, color, std::nullopt).paint(painter, QSizeF(size, size));
    return image;
}

QImage StainedGlassTexture::image() const
{
    auto &cache = textureCache();
    if (auto it = cache.constFind(*this); it != cache.constEnd())
        return *it;
    ++textureRenders();
    return *cache.insert(*this, _render());
}

QImage StainedGlassTexture::overlay(const QSizeF &box, const CornerRadii &radii, double opacity, double dpr) const
{
    // Everything that changes the pixels has to be part of the key, or one box would be given
    // another's image.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6,%7,%8,%9|%10|%11")
                            .arg(color.rgba())
                            .arg(seed)
                            .arg(size)
                            .arg(box.width())
                            .arg(box.height())
                            .arg(radii.topLeft)
                            .arg(radii.topRight)
                            .arg(radii.bottomRight)
                            .arg(radii.bottomLeft)
                            .arg(opacity)
                            .arg(dpr);
    auto &cache = overlayCache();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // At least one pixel each way, so that an empty box still yields an image a painter can open.
    QImage result(qMax(1, int(std::ceil(box.width() * dpr))), qMax(1, int(std::ceil(box.height() * dpr))),
                  QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(dpr);
    result.fill(Qt::transparent);
    {
        SmoothPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(roundedPath(QRectF(QPointF(0, 0), box), radii));
        painter.setOpacity(opacity);
        // Cover: scale to the larger ratio, centred, the excess cropped.
        const double scale = std::max(box.width() / size, box.height() / size);
        // A 300 by 100 box with a 360 texture scales by 300/360 to a 300 square starting at y =
        // -100, so its middle third shows.
        const QSizeF drawn(size * scale, size * scale);
        painter.drawImage(QRectF(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn),
                          image());
    }
    // Empties the whole cache once it holds 513 overlays. Images already handed out stay valid,
    // since QImage shares its data by reference count.
    if (cache.size() > 512)
        cache.clear();
    return *cache.insert(key, result);
}

int StainedGlassTexture::renderCount() { return textureRenders(); }

void StainedGlassTexture::clearCache()
{
    textureCache().clear();
    overlayCache().clear();
}

StainedGlassBand::StainedGlassBand(int seed, std::optional<QColor> color, std::optional<QString> mixKind, QWidget *parent)
    : QWidget(parent), _painter(seed, std::move(color), std::move(mixKind))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StainedGlassBand::setPattern(int seed, std::optional<QColor> color, std::optional<QString> mixKind)
{
    StainedGlassPainter next(seed, std::move(color), std::move(mixKind));
    if (!next.shouldRepaint(_painter))
        return;
    _painter = std::move(next);
    // The paint event checks only the pixel size, so without this the old pattern would stay until
    // a resize.
    _picture = QPixmap();
    update();
}

void StainedGlassBand::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    const double dpr = devicePixelRatioF();
    // Also true for the null pixmap left by a new pattern, and after a move to a screen with
    // another pixel ratio.
    if (_picture.size() != StainedGlassPainter::pixelSize(size(), dpr)) {
        _picture = _painter.picture(size(), dpr);
        ++_patternPaints;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, _picture);
}

} // namespace lectorio
