#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/kept_shadow_pictures.h"
#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace lectorio {

namespace {

// Three box blurs approximate a Gaussian of the sigma.
std::array<int, 3> boxRadiiFor(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0);
    const int smaller = int(std::lround(m));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i)
        radii[size_t(i)] = ((i < smaller ? lower : upper) - 1) / 2;
    return radii;
}

void boxBlurLine(const uchar *in, uchar *out, int length, int stride, int radius)
{
    if (radius <= 0) {
        for (int i = 0; i < length; ++i)
            out[i * stride] = in[i * stride];
        return;
    }
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += (i >= 0 && i < length) ? in[i * stride] : 0;
    for (int i = 0; i < length; ++i) {
        out[i * stride] = uchar(sum / window);
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        sum -= (leaving >= 0 && leaving < length) ? in[leaving * stride] : 0;
        sum += (entering >= 0 && entering < length) ? in[entering * stride] : 0;
    }
}

void blurAlpha(std::vector<uchar> &alpha, int width, int height, double sigma)
{
    std::vector<uchar> scratch(alpha.size());
    for (int radius : boxRadiiFor(sigma)) {
        for (int y = 0; y < height; ++y)
            boxBlurLine(&alpha[size_t(y * width)], &scratch[size_t(y * width)], width, 1, radius);
        for (int x = 0; x < width; ++x)
            boxBlurLine(&scratch[size_t(x)], &alpha[size_t(x)], height, width, radius);
    }
}

QImage blurredShape(const QSizeF &shape, const CornerRadii &radii, double sigma, const QColor &colour, double dpr)
{
    const double margin = std::ceil(3.0 * sigma);
    const int width = int(std::ceil((shape.width() + 2 * margin) * dpr));
    const int height = int(std::ceil((shape.height() + 2 * margin) * dpr));
    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        SmoothPainter p(&mask);
        p.scale(dpr, dpr);
        p.fillPath(roundedPath(QRectF(QPointF(margin, margin), shape), radii), Qt::black);
    }
    std::vector<uchar> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(mask.constScanLine(y), width, &alpha[size_t(y * width)]);
    if (sigma > 0)
        blurAlpha(alpha, width, height, sigma * dpr);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const double a = colour.alphaF();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double k = a * alpha[size_t(y * width + x)] / 255.0;
            line[x] = qRgba(int(colour.red() * k + 0.5), int(colour.green() * k + 0.5), int(colour.blue() * k + 0.5),
                            int(255 * k + 0.5));
        }
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

// A shadow picture with its run of identical middle columns, and then of
// identical middle rows, kept once: a blurred box is the same all along its
// straight sides, so a large card's shadow is mostly copies of one column and
// one row. Drawn, it gives the pixels of the whole picture.
struct ShadowPicture {
    QImage image; // the kept pixels, at the picture's pixel ratio
    QSize whole; // the whole picture's pixels
    int column = 0; // the kept column that stands for the left-out ones after it
    int columnsLeftOut = 0;
    int row = 0;
    int rowsLeftOut = 0;

    [[nodiscard]] double dpr() const { return image.devicePixelRatio(); }
    [[nodiscard]] QSizeF deviceIndependentSize() const { return QSizeF(whole) / dpr(); }
};

// Shorter runs are kept whole: splitting them saves little.
constexpr int kShortestLeftOutRun = 8;
// Smaller pictures, in bytes at a pixel ratio of one, are kept whole: drawn
// in pieces they would take longer to paint for the little memory they give
// back.
constexpr qsizetype kSmallestSplitPictureBytes = 512 * 1024;

// The longest run of indices in [1, count) that repeat the one before them: [first, first + length).
template <typename Repeats> std::pair<int, int> longestRepeatRun(int count, Repeats repeats)
{
    int bestFirst = 0, bestLength = 0, first = 0, length = 0;
    for (int i = 1; i < count; ++i) {
        if (repeats(i)) {
            if (length == 0)
                first = i;
            ++length;
            if (length > bestLength)
                bestFirst = first, bestLength = length;
        } else {
            length = 0;
        }
    }
    return {bestFirst, bestLength};
}

// The longest run of columns equal to the one before them: [first, first + length).
std::pair<int, int> longestEqualColumns(const QImage &image)
{
    // Row by row, as the picture lies in memory.
    std::vector<uchar> differs(size_t(image.width()), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 1; x < image.width(); ++x)
            differs[size_t(x)] |= uchar(line[x] != line[x - 1]);
    }
    return longestRepeatRun(image.width(), [&differs](int x) { return !differs[size_t(x)]; });
}

std::pair<int, int> longestEqualRows(const QImage &image)
{
    const size_t bytes = size_t(image.width()) * sizeof(QRgb);
    return longestRepeatRun(image.height(), [&image, bytes](int y) {
        return std::memcmp(image.constScanLine(y), image.constScanLine(y - 1), bytes) == 0;
    });
}

// The picture without the columns [first, first + count).
QImage withoutColumns(const QImage &image, int first, int count)
{
    QImage kept(image.width() - count, image.height(), image.format());
    for (int y = 0; y < image.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(kept.scanLine(y));
        std::copy_n(from, first, to);
        std::copy(from + first + count, from + image.width(), to + first);
    }
    return kept;
}

QImage withoutRows(const QImage &image, int first, int count)
{
    QImage kept(image.width(), image.height() - count, image.format());
    const size_t bytes = size_t(image.width()) * sizeof(QRgb);
    for (int y = 0; y < kept.height(); ++y)
        std::memcpy(kept.scanLine(y), image.constScanLine(y < first ? y : y + count), bytes);
    return kept;
}

// Only pictures at whole pixel ratios are split: elsewhere a picture is drawn
// off the pixel grid, where only the whole picture gives its pixels.
ShadowPicture keptShadowPicture(const QImage &whole)
{
    ShadowPicture picture{.image = whole, .whole = whole.size()};
    const double dpr = whole.devicePixelRatio();
    if (dpr != std::round(dpr) || whole.format() != QImage::Format_ARGB32_Premultiplied
        || double(whole.sizeInBytes()) / (dpr * dpr) < double(kSmallestSplitPictureBytes))
        return picture;
    if (const auto [first, length] = longestEqualColumns(picture.image); length >= kShortestLeftOutRun) {
        picture.image = withoutColumns(picture.image, first, length);
        picture.column = first - 1;
        picture.columnsLeftOut = length;
    }
    if (const auto [first, length] = longestEqualRows(picture.image); length >= kShortestLeftOutRun) {
        picture.image = withoutRows(picture.image, first, length);
        picture.row = first - 1;
        picture.rowsLeftOut = length;
    }
    if (picture.image.sizeInBytes() > whole.sizeInBytes() / 2)
        return ShadowPicture{.image = whole, .whole = whole.size()};
    picture.image.setDevicePixelRatio(dpr);
    return picture;
}

// The whole picture again, for a paint off the pixel grid.
QImage wholeShadowPicture(const ShadowPicture &picture)
{
    if (picture.columnsLeftOut == 0 && picture.rowsLeftOut == 0)
        return picture.image;
    QImage whole(picture.whole, picture.image.format());
    const int keptWidth = picture.image.width();
    for (int y = 0; y < whole.height(); ++y) {
        const int from = y <= picture.row ? y : std::max(picture.row, y - picture.rowsLeftOut);
        const auto *in = reinterpret_cast<const QRgb *>(picture.image.constScanLine(
            picture.rowsLeftOut == 0 ? y : from));
        auto *out = reinterpret_cast<QRgb *>(whole.scanLine(y));
        if (picture.columnsLeftOut == 0) {
            std::copy_n(in, keptWidth, out);
            continue;
        }
        const int c = picture.column;
        std::copy_n(in, c + 1, out);
        std::fill_n(out + c + 1, picture.columnsLeftOut, in[c]);
        std::copy(in + c + 1, in + keptWidth, out + c + 1 + picture.columnsLeftOut);
    }
    whole.setDevicePixelRatio(picture.dpr());
    return whole;
}

// One axis of a part of the whole picture, cut where the left-out run starts
// and ends: each piece is [from, to) of the whole and where it is kept.
struct AxisPiece {
    int from = 0, to = 0; // in the whole picture's pixels
    int kept = 0; // the first kept pixel it comes from
    bool stretched = false; // one kept pixel repeated
};

QList<AxisPiece> axisPieces(int from, int to, int keptPixel, int leftOut)
{
    QList<AxisPiece> pieces;
    if (leftOut == 0) {
        pieces.append({from, to, from, false});
        return pieces;
    }
    const int runStart = keptPixel + 1, runEnd = keptPixel + 1 + leftOut;
    if (from < std::min(to, runStart))
        pieces.append({from, std::min(to, runStart), from, false});
    if (std::max(from, runStart) < std::min(to, runEnd))
        pieces.append({std::max(from, runStart), std::min(to, runEnd), keptPixel, true});
    if (std::max(from, runEnd) < to)
        pieces.append({std::max(from, runEnd), to, std::max(from, runEnd) - leftOut, false});
    return pieces;
}

// Draws the pixels [source] of the whole picture at the logical point, on
// whole device pixels: each piece is a plain copy or one kept column or row
// repeated, so the pixels are those of the whole picture.
void drawShadowPixels(QPainter &painter, const QPointF &at, const ShadowPicture &picture, const QRect &source)
{
    const double dpr = picture.dpr();
    if (picture.columnsLeftOut == 0 && picture.rowsLeftOut == 0) {
        painter.drawImage(QRectF(at, QSizeF(source.size()) / dpr), picture.image, QRectF(source));
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const AxisPiece &across : axisPieces(source.left(), source.right() + 1, picture.column, picture.columnsLeftOut))
        for (const AxisPiece &down : axisPieces(source.top(), source.bottom() + 1, picture.row, picture.rowsLeftOut)) {
            const QRectF target(at + QPointF(across.from - source.left(), down.from - source.top()) / dpr,
                                QSizeF(across.to - across.from, down.to - down.from) / dpr);
            const QRectF kept(across.kept, down.kept, across.stretched ? 1 : across.to - across.from,
                              down.stretched ? 1 : down.to - down.from);
            painter.drawImage(target, picture.image, kept);
        }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// True when a picture drawn at the logical point lands on whole device pixels.
bool onDevicePixels(const QPainter &painter, const QPointF &at, double dpr)
{
    const QTransform &transform = painter.worldTransform();
    const QPointF device = transform.map(at) * dpr;
    return transform.type() <= QTransform::TxTranslate && device == QPointF(std::round(device.x()), std::round(device.y()))
        && dpr == std::round(dpr);
}

// Draws the whole picture with its top left at the logical point.
void drawShadowPicture(QPainter &painter, const QPointF &at, const ShadowPicture &picture)
{
    if (picture.columnsLeftOut == 0 && picture.rowsLeftOut == 0) {
        painter.drawImage(at, picture.image);
        return;
    }
    if (!onDevicePixels(painter, at, picture.dpr())) {
        painter.drawImage(at, wholeShadowPicture(picture));
        return;
    }
    drawShadowPixels(painter, at, picture, QRect(QPoint(0, 0), picture.whole));
}

// A rounded shape at a pixel ratio, as the shadow caches key it: every paint
// looks its pictures up, so the key is hashed as numbers, never formatted.
struct RoundedShapeKey {
    QSizeF shape;
    CornerRadii radii;
    double dpr = 1;

    bool operator==(const RoundedShapeKey &) const = default;
};

size_t qHash(const RoundedShapeKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.shape.width(), key.shape.height(), key.radii.topLeft, key.radii.topRight,
                      key.radii.bottomRight, key.radii.bottomLeft, key.dpr);
}

struct BlurredShapeKey {
    RoundedShapeKey shape;
    double sigma = 0;
    QRgb colour = 0;

    bool operator==(const BlurredShapeKey &) const = default;
};

size_t qHash(const BlurredShapeKey &key, size_t seed = 0) { return qHashMulti(seed, key.shape, key.sigma, key.colour); }

// The pictures are kept by their bytes, the least recently used leaving
// first: the screens shown keep theirs, while a walk through every screen does
// not keep the picture of every card it met.
constexpr qsizetype kBlurredShapeBytes = 16 * 1024 * 1024;
constexpr qsizetype kCombinedShadowBytes = 8 * 1024 * 1024;

QCache<BlurredShapeKey, ShadowPicture> &shadowPieceCache()
{
    static QCache<BlurredShapeKey, ShadowPicture> cache(kBlurredShapeBytes);
    return cache;
}

ShadowPicture cachedShadow(const QSizeF &shape, const CornerRadii &radii, double sigma, const QColor &colour, double dpr)
{
    QCache<BlurredShapeKey, ShadowPicture> &cache = shadowPieceCache();
    const BlurredShapeKey key{{shape, radii, dpr}, sigma, colour.rgba()};
    if (const ShadowPicture *kept = cache.object(key))
        return *kept;
    const ShadowPicture picture = keptShadowPicture(blurredShape(shape, radii, sigma, colour, dpr));
    cache.insert(key, new ShadowPicture(picture), picture.image.sizeInBytes());
    return picture;
}

} // namespace

void blurImage(QImage &image, double sigma)
{
    if (sigma <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    std::vector<uchar> channel(size_t(width) * size_t(height));
    for (int shift : {0, 8, 16, 24}) {
        for (int y = 0; y < height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                channel[size_t(y * width + x)] = uchar((line[x] >> shift) & 0xFF);
        }
        blurAlpha(channel, width, height, sigma);
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = (line[x] & ~(QRgb(0xFF) << shift)) | (QRgb(channel[size_t(y * width + x)]) << shift);
        }
    }
}

CornerRadii CornerRadii::shrunk(double by) const
{
    const auto less = [by](double r) { return std::max(0.0, r - by); };
    return {less(topLeft), less(topRight), less(bottomRight), less(bottomLeft)};
}

bool CornerRadii::isUniform() const
{
    return topLeft == topRight && topRight == bottomRight && bottomRight == bottomLeft;
}

QPainterPath roundedPath(const QRectF &rect, const CornerRadii &radii)
{
    QPainterPath path;
    const double limit = std::min(rect.width(), rect.height()) / 2.0;
    const auto r = [limit](double value) { return std::clamp(value, 0.0, limit); };
    if (radii.isUniform()) {
        path.addRoundedRect(rect, r(radii.topLeft), r(radii.topLeft));
        return path;
    }
    const double tl = r(radii.topLeft), tr = r(radii.topRight), br = r(radii.bottomRight), bl = r(radii.bottomLeft);
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QList<BoxShadow> lerpShadows(const QList<BoxShadow> &a, const QList<BoxShadow> &b, double t)
{
    const auto scaled = [](const BoxShadow &s, double f) {
        return BoxShadow{s.color, s.offset * f, s.blurRadius * f, s.spread * f};
    };
    if (t <= 0.0)
        return a;
    if (t >= 1.0)
        return b;
    QList<BoxShadow> result;
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const BoxShadow &x = a[i];
        const BoxShadow &y = b[i];
        const auto mix = [t](double p, double q) { return p + (q - p) * t; };
        const auto channel = [&](int p, int q) { return std::clamp(int(std::lround(mix(p, q))), 0, 255); };
        result.append({QColor(channel(x.color.red(), y.color.red()), channel(x.color.green(), y.color.green()),
                              channel(x.color.blue(), y.color.blue()), channel(x.color.alpha(), y.color.alpha())),
                       x.offset + (y.offset - x.offset) * t, mix(x.blurRadius, y.blurRadius), mix(x.spread, y.spread)});
    }
    for (qsizetype i = common; i < a.size(); ++i)
        result.append(scaled(a[i], 1 - t));
    for (qsizetype i = common; i < b.size(); ++i)
        result.append(scaled(b[i], t));
    return result;
}

double blurSigma(double blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0; }

QMarginsF shadowExtent(const QList<BoxShadow> &shadows)
{
    QMarginsF extent;
    for (const BoxShadow &shadow : shadows) {
        const double reach = std::ceil(3.0 * blurSigma(shadow.blurRadius)) + shadow.spread;
        extent.setLeft(std::max(extent.left(), reach - shadow.offset.x()));
        extent.setRight(std::max(extent.right(), reach + shadow.offset.x()));
        extent.setTop(std::max(extent.top(), reach - shadow.offset.y()));
        extent.setBottom(std::max(extent.bottom(), reach + shadow.offset.y()));
    }
    return extent;
}

namespace {

struct PlacedShadow {
    ShadowPicture picture;
    QPointF at; // relative to the box's top left
};

// Where one shadow's blurred shape goes, before any picture of it is made.
struct ShadowShape {
    QSizeF size;
    CornerRadii radii;
    double sigma = 0;
    QColor colour;
    QPointF at; // relative to the box's top left
};

QList<ShadowShape> shadowShapes(const QSizeF &box, const CornerRadii &radii, const QList<BoxShadow> &shadows)
{
    QList<ShadowShape> shapes;
    for (const BoxShadow &shadow : shadows) {
        if (shadow.color.alpha() == 0)
            continue;
        const QRectF shape = QRectF(QPointF(0, 0), box)
                                 .adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread)
                                 .translated(shadow.offset);
        if (shape.width() <= 0 || shape.height() <= 0)
            continue;
        const CornerRadii shapeRadii = shadow.spread >= 0 ? CornerRadii{radii.topLeft + shadow.spread,
                                                                         radii.topRight + shadow.spread,
                                                                         radii.bottomRight + shadow.spread,
                                                                         radii.bottomLeft + shadow.spread}
                                                          : radii.shrunk(-shadow.spread);
        const double sigma = blurSigma(shadow.blurRadius);
        const double margin = std::ceil(3.0 * sigma);
        shapes.append({shape.size(), shapeRadii, sigma, shadow.color, shape.topLeft() - QPointF(margin, margin)});
    }
    return shapes;
}

QList<PlacedShadow> placedShadows(const QSizeF &box, const CornerRadii &radii, const QList<BoxShadow> &shadows, double dpr)
{
    QList<PlacedShadow> placed;
    for (const ShadowShape &shape : shadowShapes(box, radii, shadows))
        placed.append({cachedShadow(shape.size, shape.radii, shape.sigma, shape.colour, dpr), shape.at});
    return placed;
}

bool onWholePixels(const QList<ShadowShape> &shapes, double dpr)
{
    return std::all_of(shapes.begin(), shapes.end(), [dpr](const ShadowShape &s) {
        return s.at.x() * dpr == std::round(s.at.x() * dpr) && s.at.y() * dpr == std::round(s.at.y() * dpr);
    });
}

struct ShadowListKey {
    RoundedShapeKey box;
    QList<BoxShadow> shadows;

    bool operator==(const ShadowListKey &) const = default;
};

size_t qHash(const ShadowListKey &key, size_t seed = 0)
{
    seed = qHash(key.box, seed);
    for (const BoxShadow &s : key.shadows)
        seed = qHashMulti(seed, s.color.rgba(), s.offset.x(), s.offset.y(), s.blurRadius, s.spread);
    return seed;
}

// A box's shadows laid one over the other in one picture, so a paint blends
// one picture instead of one per shadow.
struct CombinedShadows {
    ShadowPicture picture;
    QPointF at;
};

QCache<ShadowListKey, CombinedShadows> &combinedShadowCache()
{
    static QCache<ShadowListKey, CombinedShadows> cache(kCombinedShadowBytes);
    return cache;
}

std::optional<CombinedShadows> combinedShadows(const QSizeF &box, const CornerRadii &radii, const QList<BoxShadow> &shadows,
                                               double dpr)
{
    QCache<ShadowListKey, CombinedShadows> &cache = combinedShadowCache();
    const ShadowListKey key{{box, radii, dpr}, shadows};
    if (const CombinedShadows *kept = cache.object(key))
        return *kept;
    const QList<ShadowShape> shapes = shadowShapes(box, radii, shadows);
    if (shapes.size() < 2 || !onWholePixels(shapes, dpr))
        return std::nullopt;
    // The pieces are blurred for this picture alone: kept in the shapes'
    // cache too, every combined box would be held twice.
    struct BlurredPiece {
        QImage image;
        QPointF at;
    };
    QList<BlurredPiece> placed;
    for (const ShadowShape &shape : shapes)
        placed.append({blurredShape(shape.size, shape.radii, shape.sigma, shape.colour, dpr), shape.at});
    QRectF bounds;
    for (const BlurredPiece &p : placed)
        bounds |= QRectF(p.at, p.image.deviceIndependentSize());
    QImage image(int(std::round(bounds.width() * dpr)), int(std::round(bounds.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        for (const BlurredPiece &p : placed)
            painter.drawImage(((p.at - bounds.topLeft()) * dpr).toPoint(), p.image);
    }
    image.setDevicePixelRatio(dpr);
    const CombinedShadows combined{keptShadowPicture(image), bounds.topLeft()};
    cache.insert(key, new CombinedShadows(combined), combined.picture.image.sizeInBytes());
    return combined;
}

} // namespace

qsizetype keptShadowPictureBytes() { return shadowPieceCache().totalCost() + combinedShadowCache().totalCost(); }

namespace {

// The whole pixels inside a rectangle.
QRect pixelsInside(const QRectF &rect)
{
    const QPoint topLeft(int(std::ceil(rect.left())), int(std::ceil(rect.top())));
    const QPoint end(int(std::floor(rect.right())), int(std::floor(rect.bottom())));
    return end.x() > topLeft.x() && end.y() > topLeft.y() ? QRect(topLeft, end - QPoint(1, 1)) : QRect();
}

// Draws a shadow picture but for the pixels the box, opaque and drawn next,
// surely hides: the box less its corners. Whole pixels only; anything else is
// drawn whole.
void drawShadowAround(QPainter &painter, const QPointF &at, const ShadowPicture &image, const QRectF &box,
                      const CornerRadii &radii)
{
    const double dpr = image.dpr();
    const QRectF picture(at, image.deviceIndependentSize());
    const QTransform &transform = painter.worldTransform();
    const QPointF device = transform.map(picture.topLeft()) * dpr;
    if (transform.type() > QTransform::TxTranslate || device != QPointF(std::round(device.x()), std::round(device.y()))
        || picture.topLeft() != picture.topLeft().toPoint() || dpr != std::round(dpr)) {
        drawShadowPicture(painter, at, image);
        return;
    }
    const double corner = std::max({radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft});
    const QRegion hidden = QRegion(pixelsInside(box.adjusted(corner, 0, -corner, 0)))
                               .united(pixelsInside(box.adjusted(0, corner, 0, -corner)));
    const QRect whole(picture.topLeft().toPoint(), image.deviceIndependentSize().toSize());
    for (const QRect &part : QRegion(whole).subtracted(hidden)) {
        const QPoint from = (part.topLeft() - whole.topLeft()) * dpr;
        drawShadowPixels(painter, QPointF(part.topLeft()), image, QRect(from, part.size() * int(dpr)));
    }
}

} // namespace

void filterPicturesOffPixelGrid(QPainter &painter)
{
    const QTransform &transform = painter.worldTransform();
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const bool onGrid = transform.type() <= QTransform::TxTranslate
        && transform.dx() * dpr == std::round(transform.dx() * dpr)
        && transform.dy() * dpr == std::round(transform.dy() * dpr);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !onGrid);
}

void paintBoxShadowsUnder(QPainter &painter, const QRectF &box, const CornerRadii &radii, const QList<BoxShadow> &shadows)
{
    if (shadows.isEmpty())
        return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (const std::optional<CombinedShadows> combined = combinedShadows(box.size(), radii, shadows, dpr)) {
        drawShadowAround(painter, box.topLeft() + combined->at, combined->picture, box, radii);
        return;
    }
    for (const PlacedShadow &p : placedShadows(box.size(), radii, shadows, dpr))
        drawShadowAround(painter, box.topLeft() + p.at, p.picture, box, radii);
}

void paintBoxShadows(QPainter &painter, const QRectF &box, const CornerRadii &radii, const QList<BoxShadow> &shadows)
{
    if (shadows.isEmpty())
        return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (const std::optional<CombinedShadows> combined = combinedShadows(box.size(), radii, shadows, dpr)) {
        drawShadowPicture(painter, box.topLeft() + combined->at, combined->picture);
        return;
    }
    for (const PlacedShadow &p : placedShadows(box.size(), radii, shadows, dpr))
        drawShadowPicture(painter, box.topLeft() + p.at, p.picture);
}

} // namespace lectorio
