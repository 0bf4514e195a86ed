/*
 * Paints a card's look in a fixed order: shadows, fill or gradient, glass, border. All but the
 * shadows form the body, which is either painted directly or taken from a picture kept per look,
 * size and pixel ratio. The widget holds a function rather than a look and calls it whenever a
 * look is needed, so painting and shadow casting follow the same source. Its own paint leaves the
 * shadows out, as the caster is given them.
 */
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/painted_list_card.h"

#include "shared/widgets/effects/shadow_caster.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

#include <cmath>

namespace lectorio {

namespace {

// Leaves its pen and brush set on the painter, so a caller must save the painter's state or pass
// one it is done with afterwards.
void paintDecorationBody(QPainter &painter, const QRectF &box, const BoxDecoration &decoration)
{
    const QPainterPath shape = roundedPath(box, decoration.radii);
    // A gradient without colours counts as none, and the plain fill is used instead.
    if (decoration.gradient && !decoration.gradient->colors.isEmpty()) {
        const BoxGradient &g = *decoration.gradient;
        // Fractions become points of the box: with a left edge at 10, a width of 200 and a begin x
        // of 0.25, the gradient starts at 60.
        QLinearGradient gradient(box.left() + box.width() * g.begin.x(), box.top() + box.height() * g.begin.y(),
                                 box.left() + box.width() * g.end.x(), box.top() + box.height() * g.end.y());
        const auto count = g.colors.size();
        // Stops are spread evenly, three colours landing at 0, 0.5 and 1. A single colour goes to
        // 0, which avoids dividing by zero.
        for (qsizetype i = 0; i < count; ++i)
            gradient.setColorAt(count == 1 ? 0.0 : double(i) / double(count - 1), g.colors[i]);
        painter.fillPath(shape, gradient);
    } else if (decoration.color) {
        painter.fillPath(shape, *decoration.color);
    }
    if (decoration.image && box.width() > 0 && box.height() > 0) {
        const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawImage(box.topLeft(),
                          decoration.image->texture.overlay(box.size(), decoration.radii, decoration.image->opacity, dpr));
    }
    if (decoration.borderColor && decoration.borderWidth > 0) {
        // A stroke lies half on each side of its path, so the path moves in by half the width to
        // keep the border inside the box. A border of 2 on a radius of 12 is drawn along a radius
        // of 11, and its outer edge meets the fill's corner.
        const double half = decoration.borderWidth / 2.0;
        QPen pen(*decoration.borderColor);
        pen.setWidthF(decoration.borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(box.adjusted(half, half, -half, -half), decoration.radii.shrunk(half)));
    }
}

// A picture's look and size as values: hashed and compared without making a
// text of every number at each paint.
struct DecorationPictureKey {
    double width = 0;
    double height = 0;
    double dpr = 1;
    BoxDecoration look; // its shadows left out: the picture has none
    friend bool operator==(const DecorationPictureKey &, const DecorationPictureKey &) = default;
};

// No colour and fully transparent black both hash to 0; the key's equality still tells them apart.
size_t optionalColourHash(const std::optional<QColor> &colour) { return colour ? colour->rgba() : 0u; }

// Must use only values that equality compares, so that equal keys hash alike. A field added to the
// look is compared automatically but is not hashed until it is added here; shadows are left out
// because the key holds none.
size_t qHash(const DecorationPictureKey &key, size_t seed = 0)
{
    const BoxDecoration &d = key.look;
    seed = qHashMulti(seed, key.width, key.height, key.dpr, optionalColourHash(d.color), optionalColourHash(d.borderColor),
                      d.borderWidth, d.radii.topLeft, d.radii.topRight, d.radii.bottomRight, d.radii.bottomLeft);
    if (d.image)
        seed = qHashMulti(seed, d.image->texture, d.image->opacity);
    if (d.gradient) {
        seed = qHashMulti(seed, d.gradient->begin.x(), d.gradient->begin.y(), d.gradient->end.x(), d.gradient->end.y());
        for (const QColor &stop : d.gradient->colors)
            seed = qHashMulti(seed, stop.rgba());
    }
    return seed;
}

// A card under stained glass, or one painted often, is drawn from one picture
// of its fill, glass and border, made once per look and size.
QImage decorationPicture(const QSizeF &size, const BoxDecoration &decoration, double dpr)
{
    // Kept for the life of the program and shared by every caller.
    static QHash<DecorationPictureKey, QImage> pictures;
    DecorationPictureKey key{size.width(), size.height(), dpr, decoration};
    // Cleared before the lookup, so looks that differ only in their shadows share one picture.
    key.look.shadows.clear();
    if (auto it = pictures.constFind(key); it != pictures.constEnd())
        return *it;
    // Rounded up so a fractional size keeps its last partial pixel: 100.3 at a ratio of 2 gives
    // 201 pixels.
    QImage picture(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
        SmoothPainter painter(&picture);
        paintDecorationBody(painter, QRectF(QPointF(0, 0), size), decoration);
    }
    // The limit is on the number of pictures, not their bytes. Once 257 are held, the next miss
    // drops them all and starts again with its own.
    if (pictures.size() > 256)
        pictures.clear();
    // The returned image shares its pixels by reference count, so it stays valid when a later call
    // clears the table.
    return *pictures.insert(key, picture);
}

} // namespace

// Draws the body through the picture table even without glass, and never the shadows.
void paintBoxDecorationPicture(QPainter &painter, const QRectF &box, const BoxDecoration &decoration)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawImage(box.topLeft(), decorationPicture(box.size(), decoration, dpr));
}

// Follows the same choice as the painting: when a gradient has colours, the fill is not asked, so
// one translucent stop gives false even over an opaque fill. Glass and border are not considered,
// nor are the rounded corners, which callers must allow for themselves.
bool decorationCoversItsBox(const BoxDecoration &decoration)
{
    if (decoration.gradient && !decoration.gradient->colors.isEmpty())
        return std::all_of(decoration.gradient->colors.cbegin(), decoration.gradient->colors.cend(),
                           [](const QColor &stop) { return stop.alpha() == 255; });
    return decoration.color && decoration.color->alpha() == 255;
}

void paintBoxDecoration(QPainter &painter, const QRectF &box, const BoxDecoration &decoration, bool withShadows)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (withShadows)
        paintBoxShadows(painter, box, decoration.radii, decoration.shadows);
    // Only a look with glass goes through the kept picture; a plain one is painted straight onto
    // the painter.
    if (decoration.image && box.width() > 0 && box.height() > 0) {
        const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawImage(box.topLeft(), decorationPicture(box.size(), decoration, dpr));
    } else {
        paintDecorationBody(painter, box, decoration);
    }
    painter.restore();
}

DecoratedBox::DecoratedBox(DecorationSource decoration, QWidget *parent)
    : QWidget(parent), _decoration(std::move(decoration))
{
    // Both functions given out here capture this box and call its source afresh, so they see a
    // replaced source without being set up again.
    _caster = new ShadowCaster(*this, [this] {
        const BoxDecoration look = _decoration();
        if (look.shadows.isEmpty())
            return QList<CastShape>{};
        return QList<CastShape>{{.face = QRectF(rect()), .radii = look.radii, .shadows = look.shadows,
                                 .sparesFace = decorationCoversItsBox(look)}};
    });
    // Shadows cast inside an opaque box end at its rounded edge.
    ShadowCaster::markGround(*this, [this]() -> std::optional<QPainterPath> {
        const BoxDecoration look = _decoration();
        if (!decorationCoversItsBox(look))
            return std::nullopt;
        return roundedPath(QRectF(rect()), look.radii);
    });
}

// The new source must be callable, since an empty function throws when called. It is stored before
// the refresh, so whatever the caster reads from then on comes from it.
void DecoratedBox::setDecoration(DecorationSource decoration)
{
    _decoration = std::move(decoration);
    _caster->refresh();
    update();
}

void DecoratedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Shadows are switched off because a widget's painting is clipped to its own rectangle, while
    // they reach beyond it.
    paintBoxDecoration(painter, rect().toRectF(), _decoration(), false);
}

void DecoratedBox::changeEvent(QEvent *event)
{
    // The source may return other shadows under a new palette or style although no setter was
    // called, so the caster is told here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        _caster->refresh();
    QWidget::changeEvent(event);
}

} // namespace lectorio
