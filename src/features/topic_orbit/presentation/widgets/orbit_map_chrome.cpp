/*
 * Draws the glass pills and arranges four of them in a row over the map: back on one side, zoom
 * in, zoom out and recenter on the other. The pills hold no map state; taps go straight to the
 * callbacks given to the chrome, and back and recenter share the same one. The owner reports graph
 * and focus through setState(), which rewrites the back pill's look, the spoken labels and the
 * back pill's visibility. A pill's measuring and painting use the same constants and font, so they
 * must change together.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_chrome.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kGlassPillHeight = 36;
constexpr double kGlassIcon = 18;
constexpr double kGlassDot = 8;
constexpr double kGlassPadding = 12;
constexpr double kGlassGap = 6;
constexpr double kGlassFillOpacity = 0.92;
constexpr int kChromeMargin = 10;
constexpr int kChromeSpacing = 8;

QFont glassLabelFont() { return kitFont(13, 600); }

// Everything but the label: padding, icon, and the dot with its gaps.
double glassFixedWidth(const OrbitGlassPill::Look &look)
{
    // With a dot and a label this comes to 24 + 18 + 14 + 6 = 62, to which sizeHint() adds the
    // width of the text.
    double width = kGlassPadding * 2 + kGlassIcon;
    if (look.dot)
        width += kGlassGap + kGlassDot;
    if (!look.label.isEmpty())
        width += kGlassGap;
    return width;
}

} // namespace

OrbitGlassPill::OrbitGlassPill(Look look, QString spokenLabel, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setLook(std::move(look), spokenLabel);
}

void OrbitGlassPill::setLook(Look look, const QString &spokenLabel)
{
    // The look arrives by value, so a pill can be handed its own current look to change only the
    // spoken label, as setState() does with recenter.
    _look = std::move(look);
    setSemantics(this, spokenLabel, true);
    // A round pill keeps its exact size. A labelled one may shrink below its hint but does not
    // grow past it, so spare room goes to the row's stretch.
    setSizePolicy(_look.label.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Maximum, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

QSize OrbitGlassPill::sizeHint() const
{
    if (_look.label.isEmpty())
        return {kGlassPillHeight, kGlassPillHeight};
    const double label = QFontMetricsF(glassLabelFont()).horizontalAdvance(_look.label);
    // Rounded up, because a pill even a fraction too narrow would make paintEvent() cut a label
    // that should fit.
    return {int(std::ceil(glassFixedWidth(_look) + label)), kGlassPillHeight};
}

QSize OrbitGlassPill::minimumSizeHint() const
{
    // A labelled pill may shrink until its label is an ellipsis.
    const double least = _look.label.isEmpty() ? kGlassPillHeight : glassFixedWidth(_look) + 24;
    return {int(std::ceil(least)), kGlassPillHeight};
}

void OrbitGlassPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel in on each side, so that the one-pixel border, centred on the outline, stays
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintPill(painter, box, withAlpha(AppColors::surface(), kGlassFillOpacity), AppColors::border(), 1.0);
    if (isPressed())
        paintPill(painter, box, withAlpha(AppColors::text(), 0.08));
    const double mid = height() / 2.0;
    // A lone icon is centred, at (36 - 18) / 2 = 9 in a round pill; beside a label it starts after
    // the padding, at 12. From here x moves right past each part drawn.
    double x = _look.label.isEmpty() ? (width() - kGlassIcon) / 2.0 : kGlassPadding;
    paintIcon(painter, QRectF(x, mid - kGlassIcon / 2, kGlassIcon, kGlassIcon), _look.icon, std::nullopt,
              AppColors::text(), kGlassIcon);
    x += kGlassIcon;
    if (_look.dot) {
        x += kGlassGap;
        painter.setPen(Qt::NoPen);
        painter.setBrush(*_look.dot);
        painter.drawEllipse(QRectF(x, mid - kGlassDot / 2, kGlassDot, kGlassDot));
        x += kGlassDot;
    }
    if (_look.label.isEmpty())
        return;
    x += kGlassGap;
    const QFont font = glassLabelFont();
    const double room = width() - x - kGlassPadding;
    painter.setFont(font);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(_look.label, Qt::ElideRight, room));
}

OrbitMapChrome::OrbitMapChrome(std::function<void()> onHome, std::function<void(double factor)> onZoom,
                               QWidget *parent)
    : QWidget(parent)
{
    auto *row = paddedRow(this, QMargins(kChromeMargin, kChromeMargin, kChromeMargin, 0), kChromeSpacing);
    _back = new OrbitGlassPill({.icon = QStringLiteral("chevron_left")}, {}, onHome, this);
    _zoomIn = new OrbitGlassPill({.icon = QStringLiteral("add")}, QStringLiteral("Zoom in"),
                                 [onZoom] { onZoom(zoomInFactor); }, this);
    _zoomOut = new OrbitGlassPill({.icon = QStringLiteral("remove")}, QStringLiteral("Zoom out"),
                                  [onZoom] { onZoom(zoomOutFactor); }, this);
    _recenter = new OrbitGlassPill({.icon = QStringLiteral("center_focus_strong")}, {}, onHome, this);
    row->addWidget(_back);
    row->addStretch(1);
    row->addWidget(_zoomIn);
    row->addWidget(_zoomOut);
    row->addWidget(_recenter);
    // Gives back and recenter their first proper state: the back pill hidden and recenter with a
    // spoken label, which it was created without.
    setState(nullptr, std::nullopt);
}

void OrbitMapChrome::setState(const OrbitGraphPtr &graph, const std::optional<QString> &focusedId)
{
    const OrbitNode *root = graph ? graph->root() : nullptr;
    // Needs both a root and a focused node. With no focus the map counts as being at home, and the
    // back pill stays hidden.
    const bool away = root && focusedId && *focusedId != root->id;
    if (root) {
        _back->setLook({.icon = QStringLiteral("chevron_left"), .dot = orbitNodeColor(*root), .label = root->label},
                       QStringLiteral("Back to ") + root->label);
        _recenter->setLook(_recenter->look(), QStringLiteral("Recenter on ") + root->label);
    } else {
        _recenter->setLook(_recenter->look(), QStringLiteral("Recenter"));
    }
    // Without a root the back pill keeps its former look, which does not show because it is hidden
    // here.
    _back->setVisible(away);
}

} // namespace lectorio
