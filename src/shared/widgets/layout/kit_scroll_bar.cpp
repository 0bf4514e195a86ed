/*
 * Gives scroll bars their own look through a proxy style. An event filter on the application sets
 * that style on a bar when it is polished; from then on the style computes where the bar's parts
 * lie, and painting takes the thumb's rectangle from that same computation. Thumb pictures are
 * made in device pixels and cached, so a repaint while scrolling usually just draws a stored
 * picture. The style and the filter exist once each and belong to the application object.
 */
#include "shared/widgets/layout/kit_scroll_bar.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lectorio {

namespace {

constexpr int kThumbThickness = 6;
// Left free at both ends of the slider when it is painted: a slider of the minimum 32 px shows a
// thumb 28 px long.
constexpr int kThumbEndInset = 2;
constexpr int kThumbMinLength = 32;
constexpr double kThumbIdleAlpha = 0.45;
constexpr double kThumbBarHoveredAlpha = 0.6;
constexpr double kThumbHoveredAlpha = 0.75;
constexpr double kThumbPressedAlpha = 0.9;

// A thumb's picture in device pixels: its thickness, its length along the bar.
struct PillKey {
    int thickness;
    int length;
    QRgb colour;
    bool vertical;
    bool operator==(const PillKey &) const = default;
};

// Covers the same fields as operator==, as QHash needs: equal keys must hash alike.
size_t qHash(const PillKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.thickness, key.length, key.colour, key.vertical);
}

// A vertical pill of the given device size, written row by row: its straight
// middle is copied, not rasterised, so a tall thumb costs no more than a short one.
QImage verticalPill(int width, int height, const QColor &colour)
{
    QImage pill(width, height, QImage::Format_ARGB32_Premultiplied);
    pill.fill(Qt::transparent);
    if (width <= 0 || height <= 0)
        return pill;
    // Too short for two round ends of this width, so the shape is drawn whole, its corner radius
    // taken from the height.
    if (height < width) {
        SmoothPainter painter(&pill);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const double radius = height / 2.0;
        painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius);
        return pill;
    }
    // A full circle as wide as the pill: its upper rows become the top end, its lower rows the
    // bottom end.
    QImage ends(width, width, QImage::Format_ARGB32_Premultiplied);
    ends.fill(Qt::transparent);
    {
        SmoothPainter painter(&ends);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(0, 0, width, width));
    }
    // With width 6 and height 40 the cap is 3: rows 0 to 2 copy circle rows 0 to 2, rows 37 to 39
    // copy circle rows 3 to 5, and the 34 between are solid. An odd width skips the circle's
    // middle row, which a solid row stands in for.
    const int cap = width / 2;
    // The rows are written as raw pixels into a premultiplied image, so the colour has to be
    // premultiplied by hand; QPainter does this itself for the ends.
    const QRgb solid = qPremultiply(colour.rgba());
    const size_t rowBytes = size_t(width) * sizeof(QRgb);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(pill.scanLine(y));
        if (y < cap)
            std::memcpy(row, ends.constScanLine(y), rowBytes);
        else if (y >= height - cap)
            std::memcpy(row, ends.constScanLine(width - (height - y)), rowBytes);
        else
            std::fill(row, row + width, solid);
    }
    return pill;
}

// Thumbs are painted at every scroll step: their pictures are kept per size, colour and direction.
QImage pillPicture(const PillKey &key)
{
    static QHash<PillKey, QImage> pictures;
    if (auto it = pictures.constFind(key); it != pictures.constEnd())
        return *it;
    // Resizing a window or loading more content changes the thumb's length, and each length is a
    // new key. Emptying the whole cache past 64 pictures bounds it; those still in use are simply
    // made again.
    if (pictures.size() > 64)
        pictures.clear();
    QImage pill = verticalPill(key.thickness, key.length, QColor::fromRgba(key.colour));
    // Only upright pills are rasterised; a horizontal one is the same picture turned, with
    // thickness and length still given along the bar.
    if (!key.vertical)
        pill = pill.transformed(QTransform().rotate(90));
    return *pictures.insert(key, pill);
}

// The pressed state is tested before the hover state, so a thumb being dragged stays at its
// strongest even when the pointer has strayed off the bar.
double thumbAlpha(const QStyleOptionSlider &bar)
{
    const bool onThumb = bar.activeSubControls & QStyle::SC_ScrollBarSlider;
    if (onThumb && (bar.state & QStyle::State_Sunken))
        return kThumbPressedAlpha;
    if (!(bar.state & QStyle::State_MouseOver))
        return kThumbIdleAlpha;
    return onThumb ? kThumbHoveredAlpha : kThumbBarHoveredAlpha;
}

// Takes over the geometry and painting of scroll bars and passes other controls on to the base
// style. The bar's extent is not overridden, so it keeps the base style's width.
class KitScrollBarStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // The same minimum that scrollBarPart applies, for callers that ask the style for the
        // number and not for the slider's rectangle.
        if (metric == PM_ScrollBarSliderMin)
            return kThumbMinLength;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);
        // The parts are computed left to right; visualRect mirrors them inside the bar when the
        // layout runs right to left.
        return visualRect(bar->direction, bar->rect, scrollBarPart(*bar, part));
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        if (bar->maximum <= bar->minimum)
            return;
        const QRect slider = subControlRect(control, bar, SC_ScrollBarSlider, widget);
        const bool vertical = bar->orientation == Qt::Vertical;
        const int across = vertical ? slider.width() : slider.height();
        // Centres the thin thumb across the bar: in a bar 14 px wide it starts 4 px in.
        const int offset = (across - kThumbThickness) / 2;
        const QRect thumb = vertical ? QRect(slider.x() + offset, slider.y() + kThumbEndInset, kThumbThickness,
                                             slider.height() - 2 * kThumbEndInset)
                                     : QRect(slider.x() + kThumbEndInset, slider.y() + offset,
                                             slider.width() - 2 * kThumbEndInset, kThumbThickness);
        if (thumb.isEmpty())
            return;
        const double dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The picture is sized in device pixels so that it is not scaled when drawn: at a ratio of
        // 1.5, the 6 px thickness becomes 9 pixels.
        const int thickness = int(std::lround(kThumbThickness * dpr));
        const int length = int(std::lround((vertical ? thumb.height() : thumb.width()) * dpr));
        const QColor colour = withAlpha(AppColors::textMuted(), thumbAlpha(*bar));
        QImage picture = pillPicture({thickness, length, colour.rgba(), vertical});
        // The picture shares its pixels with the cached one; setting the ratio detaches this copy
        // and leaves the cache as it was.
        picture.setDevicePixelRatio(dpr);
        painter->drawImage(thumb.topLeft(), picture);
    }

private:
    // The bar is all groove: no arrow buttons, the thumb sized by the page's share of the range.
    QRect scrollBarPart(const QStyleOptionSlider &bar, SubControl part) const
    {
        const QRect whole(QPoint(0, 0), bar.rect.size());
        const bool vertical = bar.orientation == Qt::Vertical;
        const int length = vertical ? whole.height() : whole.width();
        // Widened to 64 bits before subtracting: a bar running from a large negative minimum to a
        // large maximum would overflow an int.
        const qint64 range = qint64(bar.maximum) - bar.minimum;
        int thumb = length;
        if (range > 0)
            thumb = int(std::clamp<qint64>(qint64(length) * bar.pageStep / (range + bar.pageStep), kThumbMinLength,
                                           length));
        // The thumb can travel the length it does not cover itself. For a 400 px bar with range
        // 1200 and page step 400, the thumb is 400 * 400 / 1600 = 100 px and travels 300; at
        // position 600 it starts at 150, leaving 150 px of groove on either side.
        const int start = sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - thumb,
                                                  bar.upsideDown);
        const auto along = [&](int from, int size) {
            const QRect part = vertical ? QRect(0, from, whole.width(), size) : QRect(from, 0, size, whole.height());
            return part.translated(bar.rect.topLeft());
        };
        switch (part) {
        case SC_ScrollBarGroove: return bar.rect;
        case SC_ScrollBarSlider: return along(start, thumb);
        case SC_ScrollBarSubPage: return along(0, start);
        case SC_ScrollBarAddPage: return along(start + thumb, length - start - thumb);
        // Arrow buttons and the other parts get an empty rectangle, so they take no room.
        default: return {};
        }
    }
};

QStyle *kitScrollBarStyle()
{
    // Made once, over the style the application has then; it goes with the application.
    static QPointer<KitScrollBarStyle> style;
    if (!style) {
        // A proxy style takes ownership of its base, so it is given a fresh instance of the same
        // named style and not the application's own object.
        style = new KitScrollBarStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

// Catches each scroll bar as it is first polished, before its first paint.
class KitScrollBarInstaller final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An application filter hears the events of every object in its thread, so the cheap type
        // test comes first. A bar that already reports this style is left alone.
        if (event->type() == QEvent::Polish)
            if (auto *bar = qobject_cast<QScrollBar *>(watched); bar && bar->style() != kitScrollBarStyle())
                bar->setStyle(kitScrollBarStyle());
        // The event is only observed: the bar must still receive its own Polish.
        return false;
    }
};

} // namespace

void installKitScrollBars()
{
    static QPointer<KitScrollBarInstaller> installer;
    // A second call would add a second filter, and without an application there is nothing to
    // install on.
    if (installer || !qApp)
        return;
    // Made now, over the application's style, before a style sheet wraps it.
    kitScrollBarStyle();
    installer = new KitScrollBarInstaller(qApp);
    qApp->installEventFilter(installer);
}

} // namespace lectorio
