/*
 * Draws a hub card at the left, a card for each spoke and a moving edge between them, and reports
 * clicks on the spoke cards. Each paint draws the edges afresh at the positions from mrHubLayout,
 * then lays the cards over them from a cached pixmap, so an animation tick does not repeat the
 * text and shadows. satelliteRect serves both painting and hit testing, which keeps the clickable
 * area on the drawn card. Whatever changes the look of the cards must also reset _cardLayer, or
 * the old picture stays.
 */
#include "features/analysis/presentation/widgets/mr_hub_graph.h"

#include "features/analysis/application/multi_reference_request.h"
#include "shared/widgets/effects/reference_flow.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/reference_format.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lectorio {
namespace {

QColor mrHubAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

void mrArrowHead(QPainter &painter, QPointF satellite, QPointF hub, const QColor &colour)
{
    const std::optional<QPointF> tip = mrArrowTip(satellite, hub);
    if (!tip)
        return;
    // u points from the satellite to the hub. The base lies 10 further along u than the tip, so
    // the head points at the satellite. With the satellite at (100, 0) and the hub at (0, 0), u is
    // (-1, 0) and the base is 10 to the left of the tip and 11 wide.
    const QPointF d = hub - satellite;
    const QPointF u = d / std::hypot(d.x(), d.y());
    const QPointF n(-u.y(), u.x());
    QPainterPath path;
    path.moveTo(*tip);
    path.lineTo(*tip + 10 * u + 5.5 * n);
    path.lineTo(*tip + 10 * u - 5.5 * n);
    path.closeSubpath();
    painter.fillPath(path, colour);
}

// A soft shadow of a few widening layers under a rounded card.
void mrCardShadow(QPainter &painter, const QRectF &card, double radius, const QColor &colour, double opacity,
                  double dy, double blur)
{
    painter.setPen(Qt::NoPen);
    const int layers = 4;
    for (int i = layers; i >= 1; --i) {
        // With blur 10 the layers grow by 5, 3.75, 2.5 and 1.25. At opacity 0.22 each has alpha
        // 0.044; close to the card all four overlap to about 0.165, and further out fewer do,
        // which gives the soft edge.
        const double grow = blur / 2 * i / layers;
        painter.setBrush(mrHubAlpha(colour, opacity / (layers + 1)));
        painter.drawRoundedRect(card.translated(0, dy).adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}

void mrCardLabel(QPainter &painter, const QRectF &card, const QString &label, const QFont &font, const QColor &colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    const QRectF inner = card.adjusted(8, 0, -8, 0);
    // The label is abbreviated first and elided only if it still exceeds the card width less 8 on
    // each side.
    painter.drawText(inner, Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(abbreviateReferenceLabel(label), Qt::ElideRight, inner.width()));
}

} // namespace

void paintMrHubEdges(QPainter &painter, QPointF hub, const QList<QPointF> &satellites, const QList<QColor> &colors,
                     double t, int selected)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < satellites.size(); ++i) {
        // colors may be shorter than satellites; the remaining edges use the primary colour.
        const QColor colour = i < colors.size() ? colors[i] : AppColors::primary();
        const bool marked = i == selected;
        QPen line(mrHubAlpha(colour, marked ? 0.7 : 0.45), marked ? 1.8 : 1.4);
        painter.setPen(line);
        painter.drawLine(satellites[i], hub);
        drawReferenceFlowDot(painter, colour, satellites[i], hub, t, i * 0.28, marked ? 1.3 : 1.0);
        mrArrowHead(painter, satellites[i], hub, colour);
    }
    painter.restore();
}

MrHubGraph::MrHubGraph(QString label, QList<MrSpoke> spokes, int selected, std::function<void(int)> onSelect,
                       QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _spokes(std::move(spokes)), _selected(selected),
      _onSelect(std::move(onSelect)), _flow(new AnimationController(std::chrono::milliseconds(kFlowMs), this))
{
    setObjectName(QStringLiteral("MrHubGraph"));
    setFixedHeight(int(mrHubBoxHeight(int(_spokes.size()))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    repeatWhileAnimating(*_flow);
    connect(_flow, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // flowValue depends on this setting as well as on _flow, so a change needs its own repaint.
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            qOverload<>(&QWidget::update));
}

double MrHubGraph::flowValue() const
{
    return MotionPreference::instance().animationsDisabled() ? 0.5 : _flow->value();
}

QRectF MrHubGraph::satelliteRect(int index) const
{
    const MrHubLayout layout = mrHubLayout(width(), height(), int(_spokes.size()));
    // value() gives (0, 0) for an index without a satellite, where operator[] would be out of
    // range.
    const QPointF centre = layout.satellites.value(index);
    return {centre.x() - kMrSatCardWidth / 2, centre.y() - kMrSatCardHeight / 2, kMrSatCardWidth, kMrSatCardHeight};
}

QSize MrHubGraph::sizeHint() const { return {320, int(mrHubBoxHeight(int(_spokes.size())))}; }

void MrHubGraph::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const MrHubLayout layout = mrHubLayout(width(), height(), int(_spokes.size()));
    QList<QColor> colours;
    for (const MrSpoke &spoke : _spokes)
        colours.push_back(spoke.color);
    paintMrHubEdges(painter, layout.hub, layout.satellites, colours, flowValue(), _selected);

    const qreal ratio = devicePixelRatioF();
    // The ratio is part of the test, so moving to a screen with another scale rebuilds the layer
    // even if the widget keeps its size. At ratio 2, a widget of 320 by 200 needs 640 by 400
    // pixels.
    if (_cardLayer.isNull() || _cardLayer.size() != size() * ratio) {
        _cardLayer = QPixmap(size() * ratio);
        // Set before painting, so that paintCards can work in widget coordinates. The fill is
        // needed because a new pixmap starts with undefined content.
        _cardLayer.setDevicePixelRatio(ratio);
        _cardLayer.fill(Qt::transparent);
        SmoothPainter cards(&_cardLayer);
        paintCards(cards);
    }
    painter.drawPixmap(0, 0, _cardLayer);
}

void MrHubGraph::paintCards(QPainter &painter) const
{
    const QRectF hub(6, height() / 2.0 - kMrHubCardHeight / 2, kMrHubCardWidth, kMrHubCardHeight);
    mrCardShadow(painter, hub, 12, AppColors::accent(), 0.22, 0, 10);
    painter.setPen(QPen(AppColors::accent(), 1.6));
    painter.setBrush(AppColors::surface());
    // A stroke is centred on its path, so the inset of half the 1.6 pen keeps the border inside
    // the card. The spoke cards do the same with border / 2.
    painter.drawRoundedRect(hub.adjusted(0.8, 0.8, -0.8, -0.8), 12, 12);
    mrCardLabel(painter, hub, _label, kitFont(11, 800), AppColors::accent());

    for (int i = 0; i < _spokes.size(); ++i) {
        const MrSpoke &spoke = _spokes[i];
        const bool marked = i == _selected;
        const QRectF card = satelliteRect(i);
        mrCardShadow(painter, card, 9, Qt::black, 0.4, 2, 8);
        const double border = marked ? 1.8 : 1.0;
        painter.setPen(QPen(mrHubAlpha(spoke.color, marked ? 0.95 : 0.55), border));
        painter.setBrush(AppColors::surface());
        painter.drawRoundedRect(card.adjusted(border / 2, border / 2, -border / 2, -border / 2), 9, 9);
        mrCardLabel(painter, card, spoke.label, kitFont(11, 800, 0.3), spoke.color);
    }
}

void MrHubGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _cardLayer = QPixmap();
}

void MrHubGraph::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The colours are baked into the pixmap and its size has not changed, so without this
        // reset paintEvent would keep drawing the old one.
        _cardLayer = QPixmap();
        update();
    }
}

void MrHubGraph::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_onSelect)
        return;
    // Runs against the paint order, so where cards overlap, the one drawn last and on top gets the
    // click.
    for (int i = int(_spokes.size()) - 1; i >= 0; --i)
        if (satelliteRect(i).contains(event->position())) {
            _onSelect(i);
            return;
        }
}

} // namespace lectorio
