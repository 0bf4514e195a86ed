/*
 * Paints a round palette preview in stacked layers: the widget fills the disc, a glass overlay
 * child sits over it, and a face child draws the ring and label on top. The layers take their
 * place from one helper, the largest centred square, so they line up at any widget size. The face
 * reads palette and selection back from its parent while painting, so a selection change needs no
 * more than a repaint of the face.
 */
#include "features/settings/presentation/widgets/theme_swatch.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/stained_glass_swatch.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

namespace {

QRectF themeSwatchCircle(const QWidget &widget)
{
    const double side = std::min(widget.width(), widget.height());
    return {(widget.width() - side) / 2, (widget.height() - side) / 2, side, side};
}

// The ring and the label, above the glass.
class ThemeSwatchFace final : public QWidget {
public:
    explicit ThemeSwatchFace(ThemeSwatch *swatch) : QWidget(swatch), _swatch(swatch)
    {
        // The face covers the whole swatch, so mouse events must pass through it to the tap
        // surface below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const BibleThemePalette &palette = _swatch->palette();
        const bool selected = _swatch->isSelected();
        const double ring = selected ? 3.0 : 1.0;
        painter.setPen(QPen(selected ? AppColors::primary() : AppColors::border(), ring));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its outline, so the circle shrinks by half the ring width: at 3 the
        // inset is 1.5 and the stroke's outer edge meets the disc's edge.
        painter.drawEllipse(themeSwatchCircle(*this).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        const QRectF inner = themeSwatchCircle(*this).adjusted(6, 6, -6, -6);
        // One fifth of the inner width, held to 8–12: 50 wide gives 10, below 40 stays at 8, above
        // 60 stays at 12.
        QFont font = kitFont(std::clamp(inner.width() / 5.0, 8.0, 12.0), 700);
        painter.setFont(font);
        const QString label = painter.fontMetrics().elidedText(palette.label, Qt::ElideRight, int(inner.width()));
        if (palette.isStainedGlass()) {
            // Drawn first and one unit lower, this dark copy becomes a shadow that keeps the label
            // readable over the glass.
            painter.setPen(QColor(0, 0, 0, 190));
            painter.drawText(inner.translated(0, 1), Qt::AlignCenter, label);
        }
        painter.setPen(palette.text);
        painter.drawText(inner, Qt::AlignCenter, label);
    }

private:
    ThemeSwatch *_swatch;
};

} // namespace

// The glass is created before the face, and later siblings stack higher, so the ring and label
// stay on top. The body reads _palette because the parameter has been moved from.
ThemeSwatch::ThemeSwatch(BibleThemePalette palette, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _palette(std::move(palette)), _selected(selected),
      _glass(new StainedGlassSwatchOverlay(_palette, this)), _face(new ThemeSwatchFace(this))
{
    setObjectName(QStringLiteral("ThemeSwatch:") + _palette.id);
    setSemantics(this, _palette.label, true);
}

void ThemeSwatch::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    _face->update();
}

bool ThemeSwatch::showsGlass() const { return _glass->showsGlass(); }

void ThemeSwatch::resizeEvent(QResizeEvent *event)
{
    // toAlignedRect rounds outwards, so a circle at a fractional position is still fully covered.
    if (_glass->showsGlass())
        _glass->setGeometry(themeSwatchCircle(*this).toAlignedRect());
    _face->setGeometry(rect());
    TapSurface::resizeEvent(event);
}

void ThemeSwatch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF circle = themeSwatchCircle(*this);
    painter.setBrush(_palette.fill(circle));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(circle);
}

} // namespace lectorio
