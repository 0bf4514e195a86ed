/*
 * Lays a palette's glass pattern over a round swatch. The constructor settles whether there is a
 * pattern at all, and size hint and painting both follow from that. The picture is kept between
 * paints and made again when its pixel size no longer fits.
 */
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/stained_glass_swatch.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace lectorio {

namespace {

int codeUnitSum(const QString &text)
{
    // The order of the characters does not count: "AB" and "BA" both give 65 + 66 = 131 and so the
    // same seed.
    int sum = 0;
    for (const QChar unit : text)
        sum += unit.unicode();
    return sum;
}

} // namespace

StainedGlassSwatchOverlay::StainedGlassSwatchOverlay(const BibleThemePalette &palette, QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!palette.isStainedGlass()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    _painter.emplace(codeUnitSum(palette.id),
                     palette.isStainedGlassMixed() ? std::nullopt : std::optional<QColor>(palette.primary),
                     palette.stainedGlassMixKind());
}

QSize StainedGlassSwatchOverlay::sizeHint() const { return _painter ? QSize(40, 40) : QSize(0, 0); }

void StainedGlassSwatchOverlay::paintEvent(QPaintEvent *)
{
    if (!_painter || width() <= 0 || height() <= 0)
        return;
    const double dpr = devicePixelRatioF();
    if (_picture.size() != StainedGlassPainter::pixelSize(size(), dpr))
        _picture = _painter->picture(size(), dpr);
    SmoothPainter painter(this);
    const QRectF area = rect().toRectF();
    QPainterPath oval;
    oval.addEllipse(area);
    // Keeps the clip and the 0.9 opacity to the glass, so the shade below is drawn at full
    // strength with a smooth edge.
    painter.save();
    painter.setClipPath(oval);
    painter.setOpacity(0.9);
    painter.drawPixmap(0, 0, _picture);
    painter.restore();
    QRadialGradient shade(area.center(), std::min(area.width(), area.height()) / 2.0);
    // Alpha 97 at the centre, fading to nothing at 85 % of the radius.
    shade.setColorAt(0, QColor(0, 0, 0, int(std::lround(0.38 * 255))));
    shade.setColorAt(0.85, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(area);
}

} // namespace lectorio
