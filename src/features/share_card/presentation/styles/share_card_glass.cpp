/*
 * Builds window patterns as lists of closed paths, each with a tone, and paints them in list order
 * as a tinted fill under a dark outline. The painter picks one pattern by variant and clips it to
 * the requested size, so the pattern builders may run past the edges. The chip widget wraps such a
 * painter in a cached layer and lays it over a plain background.
 */
#include "features/share_card/presentation/styles/share_card_glass.h"

#include "features/share_card/presentation/styles/share_card_trim.h"
#include "shared/widgets/effects/box_shadow.h"
#include "theme/colour_blend.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

// Pen width of the outlines; the stroke is centred on the pane's edge, so 0.7 falls on either
// side.
constexpr double kGlassLeading = 1.4;

// Remainder in [0, modulus) for a positive modulus. std::fmod keeps the sign of the value, so -64
// over 96 gives -64 and is lifted to 32.
double glassRemainder(double value, double modulus)
{
    const double r = std::fmod(value, modulus);
    return r < 0 ? r + modulus : r;
}

QList<ShareCardGlassPane> rosePanes(QSizeF size)
{
    QList<ShareCardGlassPane> panes;
    const QPointF centre(size.width() / 2, 0.42 * size.height());
    const double longer = std::max(size.width(), size.height());
    // Rings go from the largest to the smallest, because each wedge reaches the centre and the
    // next ring has to cover its inner part. A 360 square gets radii of 223.2, 148.8 and 74.4 with
    // 18, 12 and 6 wedges.
    for (int n = 3; n >= 1; --n) {
        const double radius = longer * 0.62 * n / 3;
        const int wedges = 6 * n;
        const double sweep = 360.0 / wedges;
        const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        for (int i = 0; i < wedges; ++i) {
            const double start = 2 * std::numbers::pi * i / wedges;
            QPainterPath path(centre);
            path.lineTo(centre + radius * QPointF(std::cos(start), std::sin(start)));
            // Qt counts angles counter-clockwise on screen; ours grow clockwise.
            path.arcTo(circle, -sweep * i, -sweep);
            path.closeSubpath();
            // The wedge count is a multiple of 3, so the three tones also alternate where the last
            // wedge meets the first.
            panes.push_back({path, double(i % 3) / 3});
        }
    }
    return panes;
}

QList<ShareCardGlassPane> lancetPanes(QSizeF size)
{
    QList<ShareCardGlassPane> panes;
    const double pitch = size.width() / 5;
    for (int i = 0; i < 5; ++i) {
        // Odd windows start higher than even ones: at a height of 360 their tops lie at 36 and
        // 57.6. Each window is 6 narrower than its pitch, which leaves the background showing
        // between them.
        const double top = (i % 2 ? 0.10 : 0.16) * size.height();
        const QRectF window(QPointF(i * pitch + 3, top), QPointF((i + 1) * pitch - 3, size.height()));
        panes.push_back({roundedPath(window, CornerRadii::top(pitch / 2)), double(i) / 5});
    }
    return panes;
}

QList<ShareCardGlassPane> quatrefoilPanes(QSizeF size)
{
    QList<ShareCardGlassPane> panes;
    for (double y = -32; y < size.height() + 64; y += 64) {
        for (double x = -32; x < size.width() + 64; x += 64) {
            QPainterPath path;
            // The four circles overlap, and all of them cover the centre. Winding fill joins them
            // into one shape; the default odd-even rule would leave holes where an even number
            // overlap.
            path.setFillRule(Qt::WindingFill);
            for (const QPointF offset : {QPointF(14, 0), QPointF(0, 14), QPointF(-14, 0), QPointF(0, -14)})
                path.addEllipse(QPointF(x, y) + offset, 16, 16);
            // The grid starts at -32, so x + y can be negative and needs glassRemainder(). Sums of
            // -64, 0 and 64 give tones of 1/3, 0 and 2/3.
            panes.push_back({path, glassRemainder(x + y, 96) / 96});
        }
    }
    return panes;
}

QList<ShareCardGlassPane> chevronPanes(QSizeF size)
{
    QList<ShareCardGlassPane> panes;
    const double w = size.width();
    for (int j = 0; 34.0 * j < size.height() + w; ++j) {
        const double y0 = 34.0 * j;
        QPainterPath path(QPointF(0, y0));
        // The lower edge repeats the upper one 34 further down (-23.8 + 34 = 10.2), so
        // neighbouring bands meet without a gap. Change these offsets together with the step of
        // 34.
        path.lineTo(w / 2, y0 - 23.8);
        path.lineTo(w, y0);
        path.lineTo(w, y0 + 34);
        path.lineTo(w / 2, y0 + 10.2);
        path.lineTo(0, y0 + 34);
        path.closeSubpath();
        panes.push_back({path, double(j % 4) / 4});
    }
    return panes;
}

QList<ShareCardGlassPane> diamondPanes(QSizeF size)
{
    QList<ShareCardGlassPane> panes;
    int r = 0;
    for (double y = -40; y < size.height() + 40; y += 20, ++r) {
        int c = 0;
        for (double x = -40; x < size.width() + 40; x += 40, ++c) {
            // Odd rows shift by half a diamond. With rows 20 apart and diamonds 40 wide and high,
            // they fill the notches of the rows around them.
            const QPointF centre = r % 2 ? QPointF(x + 20, y) : QPointF(x, y);
            QPainterPath path(centre + QPointF(0, -20));
            path.lineTo(centre + QPointF(20, 0));
            path.lineTo(centre + QPointF(0, 20));
            path.lineTo(centre + QPointF(-20, 0));
            path.closeSubpath();
            panes.push_back({path, double((r + c) % 3) / 3});
        }
    }
    return panes;
}

} // namespace

QList<ShareCardGlassPane> ShareCardGlassPainter::panes(QSizeF size) const
{
    switch (_variant) {
    case 0: return rosePanes(size);
    case 1: return lancetPanes(size);
    case 2: return quatrefoilPanes(size);
    case 3: return chevronPanes(size);
    default: return diamondPanes(size);
    }
}

QColor ShareCardGlassPainter::tint(double tone) const
{
    // Tone 0 still takes 0.12 of the blend and a tone of 2/3 takes 0.4; as tones stay below 1, the
    // share stays below 0.54.
    return lerpColor(QColor::fromRgba(_swatch.background), QColor::fromRgba(_swatch.accent), 0.12 + 0.42 * tone);
}

void ShareCardGlassPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setClipRect(QRectF(QPointF(), size));
    const QPen leading(shareCardColour(_swatch.background, 0.85), kGlassLeading);
    for (const ShareCardGlassPane &pane : panes(size)) {
        painter.fillPath(pane.path, tint(pane.tone));
        painter.strokePath(pane.path, leading);
    }
    painter.restore();
}

bool ShareCardGlassPainter::shouldRepaint(const ShareCardGroundPainter &old) const
{
    const auto *previous = dynamic_cast<const ShareCardGlassPainter *>(&old);
    // Swatches are compared by id alone, so a colour changed under the same id would keep the
    // earlier drawing. A painter of another type fails the cast and asks for a repaint.
    return !previous || previous->_variant != _variant || previous->_swatch.id != _swatch.id;
}

ShareCardGlassChip::ShareCardGlassChip(const ShareCardSwatch &swatch, int variant, QWidget *parent)
    : QWidget(parent), _swatch(swatch)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _glass.setPainter(std::make_unique<ShareCardGlassPainter>(swatch, variant));
}

void ShareCardGlassChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background goes first because some patterns leave it bare, such as the corners outside
    // the rose and the space above the lancets.
    painter.fillRect(rect(), QColor::fromRgba(_swatch.background));
    _glass.paint(painter, QRectF(rect()));
}

QWidget *shareCardGlassChip(const ShareCardSwatch &swatch, int variant, QWidget *parent)
{
    // Ownership follows Qt's parent rule: with a null parent the caller must delete the chip.
    return new ShareCardGlassChip(swatch, variant, parent);
}

} // namespace lectorio
