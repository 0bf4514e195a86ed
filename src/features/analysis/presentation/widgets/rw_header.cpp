/*
 * Draws the head of the reference analysis: a row with back, optional save and the type chip, a
 * title, and two labelled nodes joined by a pulsing edge. One repeating controller drives the
 * edge's dots and also gives the header a tick on which to move its toast. The toast is lifted out
 * of the header into the window, so the header itself has to place, hide and delete it. The first
 * show starts the pulse and queues the toast; a tap on the chip brings the toast back.
 */
#include "features/analysis/presentation/widgets/rw_header.h"

#include "features/analysis/application/reference_weight_request.h"
#include "features/analysis/presentation/widgets/analysis_back_button.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "services/bible/reader/reference_selection.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/reference_format.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kRwChipPadX = 12;
constexpr double kRwChipPadY = 4;
constexpr double kRwToastPadX = 12;
constexpr double kRwToastPadY = 6;
constexpr double kRwCaretW = 14;
constexpr double kRwCaretH = 7;
constexpr double kRwCaretInset = 28;
// The total for both sides: the bubble keeps half of it, 6 pixels, free at its right edge, and
// placeToast adds the same half back when it aligns the bubble.
constexpr double kRwToastShadowRoom = 12;

QFont rwChipFont() { return kitFont(12, 700); }
QFont rwNodeFont() { return kitFont(13, 700); }

// Replaces the colour's alpha rather than scaling it, so an already translucent colour does not
// get fainter.
QColor rwWithAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The direction must have length 1, since the head's length of 7 and its half width of 4 are
// multiples of it. The fill is whatever brush the painter holds at the call.
void rwArrowhead(QPainter &painter, QPointF tip, QPointF direction)
{
    const QPointF base = tip - direction * 7;
    const QPointF normal(-direction.y(), direction.x());
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(base + normal * 4);
    path.lineTo(base - normal * 4);
    path.closeSubpath();
    painter.fillPath(path, painter.brush());
}

} // namespace

// A colour name that yields no value falls back to the theme's primary colour.
QColor rwRefTypeColor(const QString &colour)
{
    const std::optional<quint32> argb = argbOfTypeColour(colour);
    return argb ? QColor::fromRgba(*argb) : AppColors::primary();
}

// The opacity rises to the middle of the cycle and falls back: 0.3 at t = 0, 0.6 at 0.25, 0.9 at
// 0.5 and 0.3 again at 1. Equal ends let the controller repeat without a flicker.
double rwEdgeDotOpacity(double t)
{
    const double p = std::clamp(t < 0.5 ? 2 * t : 2 * (1 - t), 0.0, 1.0);
    return std::clamp(QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(p) * 0.6 + 0.3, 0.0, 1.0);
}

void paintRwEdge(QPainter &painter, QPointF from, QPointF to, const QColor &colour, double t)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // Ends closer than one pixel draw nothing, which also keeps the division below away from zero.
    if (length < 1)
        return;
    const QPointF u = d / length;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen line(rwWithAlpha(colour, 0.3), 2);
    line.setCapStyle(Qt::RoundCap);
    painter.setPen(line);
    painter.drawLine(from, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rwWithAlpha(colour, rwEdgeDotOpacity(t)));
    // The dots stand still at a quarter, half and three quarters of the edge, at 25, 50 and 75 for
    // a length of 100; t changes only their opacity, which they share.
    for (int i = 1; i <= 3; ++i)
        painter.drawEllipse(from + d * (i / 4.0), 2.8, 2.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Both heads point outwards, so the edge reads in either direction. They use the full colour,
    // set just before, rather than the dots' pulsing one.
    rwArrowhead(painter, to, u);
    rwArrowhead(painter, from, -u);
    painter.restore();
}

RwTypeChip::RwTypeChip(QString label, QColor colour, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _colour(std::move(colour)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("RwTypeChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QSize RwTypeChip::sizeHint() const
{
    const QFontMetricsF metrics(rwChipFont());
    return {int(std::ceil(metrics.horizontalAdvance(_label) + 2 * kRwChipPadX)),
            int(std::ceil(metrics.height() + 2 * kRwChipPadY))};
}

void RwTypeChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(rwWithAlpha(_colour, 0.6), 1));
    painter.setBrush(rwWithAlpha(_colour, 0.12));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(rwChipFont());
    painter.setPen(_colour);
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

// The tap counts on release, and only inside the chip, so dragging off it before letting go
// cancels the tap.
void RwTypeChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

ReferenceTypeToast::ReferenceTypeToast(bool caretUp, QWidget *parent) : QWidget(parent), _caretUp(caretUp)
{
    setObjectName(QStringLiteral("ReferenceTypeToast"));
    // The toast lies over other widgets of the window and stays there at opacity 0 after fading,
    // so mouse events must pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ReferenceTypeToast::sizeHint() const
{
    const QFontMetricsF metrics(rwChipFont());
    return {int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Reference Type")) + 2 * kRwToastPadX
                          + kRwToastShadowRoom)),
            int(std::ceil(metrics.height() + 2 * kRwToastPadY + kRwCaretH + kRwToastShadowRoom))};
}

void ReferenceTypeToast::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QFontMetricsF metrics(rwChipFont());
    const QString text = QStringLiteral("Reference Type");
    const double bubbleW = metrics.horizontalAdvance(text) + 2 * kRwToastPadX;
    const double bubbleH = metrics.height() + 2 * kRwToastPadY;
    const double right = width() - kRwToastShadowRoom / 2;
    const double bubbleTop = _caretUp ? kRwCaretH : 0;
    const QRectF bubble(right - bubbleW, bubbleTop, bubbleW, bubbleH);
    const QColor fill = rwWithAlpha(AppColors::text(), 0.92);
    // The shadow: 0x40000000, 3 down, blurred by 10 (a few soft layers).
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 0x40 / (i + 1)));
        painter.drawRoundedRect(bubble.translated(0, 3).adjusted(-i, -i, i, i), 10 + i, 10 + i);
    }
    painter.setBrush(fill);
    painter.drawRoundedRect(bubble, 10, 10);
    // The caret's right corner sits 28 pixels in from the bubble's right edge. Its base lies on
    // the bubble's edge without overlapping, since both fills are slightly translucent and an
    // overlap would show as a darker patch.
    const double caretLeft = right - kRwCaretInset - kRwCaretW;
    QPainterPath caret;
    if (_caretUp) {
        caret.moveTo(caretLeft + kRwCaretW / 2, 0);
        caret.lineTo(caretLeft + kRwCaretW, kRwCaretH);
        caret.lineTo(caretLeft, kRwCaretH);
    } else {
        const double top = bubble.bottom();
        caret.moveTo(caretLeft, top);
        caret.lineTo(caretLeft + kRwCaretW, top);
        caret.lineTo(caretLeft + kRwCaretW / 2, top + kRwCaretH);
    }
    caret.closeSubpath();
    painter.fillPath(caret, fill);
    painter.setFont(rwChipFont());
    painter.setPen(AppColors::background());
    painter.drawText(bubble, Qt::AlignCenter, text);
}

// The controller is borrowed: the graph listens to its value but does not start or stop it. The
// header creates it and sets it going on its first show.
RwTwoNodeGraph::RwTwoNodeGraph(QString sourceLabel, QString targetLabel, QColor colour, AnimationController *flow,
                               QWidget *parent)
    : QWidget(parent), _source(std::move(sourceLabel)), _target(std::move(targetLabel)), _colour(std::move(colour)),
      _flow(flow)
{
    setObjectName(QStringLiteral("RwTwoNodeGraph"));
    setFixedHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the edge's dots follow the pulse.
    connect(flow, &AnimationController::valueChanged, this, [this] {
        const RwTwoNodeLayout layout = rwTwoNodeLayout(width(), height());
        // The strip reaches 8 pixels past both ends of the edge and is rounded outwards to whole
        // pixels, so no part of a dot is left unpainted.
        update(QRectF(layout.from - 8, 0, layout.to - layout.from + 16, height()).toAlignedRect());
    });
}

void RwTwoNodeGraph::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const RwTwoNodeLayout layout = rwTwoNodeLayout(width(), height());
    const double mid = height() / 2.0;
    // The edge goes first, so the nodes' background fill covers anything of it that reaches under
    // them.
    paintRwEdge(painter, {layout.from, mid}, {layout.to, mid}, _colour, _flow->value());
    painter.setFont(rwNodeFont());
    const QFontMetricsF metrics(rwNodeFont());
    for (const auto &[x, label] : {std::pair{layout.sourceX, _source}, std::pair{layout.targetX, _target}}) {
        const QRectF node(x, layout.top, layout.nodeWidth, kRwNodeHeight);
        painter.setPen(QPen(_colour, 1.4));
        painter.setBrush(AppColors::background());
        painter.drawRoundedRect(node.adjusted(0.7, 0.7, -0.7, -0.7), 10, 10);
        painter.setPen(AppColors::text());
        const QRectF inner = node.adjusted(8, 0, -8, 0);
        painter.drawText(inner, Qt::AlignCenter,
                         metrics.elidedText(abbreviateReferenceLabel(label), Qt::ElideRight, inner.width()));
    }
}

// Builds the toast as a hidden-by-opacity child; placeToast moves it into the window later. The
// save button exists only when a save callback was given.
RwHeader::RwHeader(RwHeaderParts parts, QWidget *parent)
    : QWidget(parent), _parts(std::move(parts)), _flow(new AnimationController(kFlowMs, this)),
      _toastFade(new AnimationController(std::chrono::milliseconds(250), this)), _toastTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("RwHeader"));
    _toastTimer->setSingleShot(true);
    _toastTimer->setInterval(kToastShown);
    // The flag drops before the fade starts, so from then on the flow ticks no longer move the
    // toast while it disappears.
    connect(_toastTimer, &QTimer::timeout, this, [this] {
        _toastShown = false;
        _toastFade->animateTo(0, std::chrono::milliseconds(250), QEasingCurve::OutCubic);
    });

    auto *column = flushColumn(this, 0);
    column->addSpacing(2);
    auto *row = flushRow(nullptr, 0);
    _back = analysisBackButton(_parts.onBack, QStringLiteral("RwBack"));
    row->addWidget(_back);
    row->addStretch(1);
    if (_parts.onSave) {
        _save = new AnalysisSaveButton(_parts.saved, _parts.onSave);
        row->addWidget(_save);
        row->addSpacing(8);
    }
    _chip = new RwTypeChip(_parts.typeLabel, _parts.typeColour, [this] { showTypeToast(); });
    row->addWidget(_chip);
    column->addLayout(row);
    column->addSpacing(6);
    column->addWidget(new KitText(QStringLiteral("Analyze Reference"),
                                  {.font = kitFont(16, 700), .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(12);
    column->addWidget(new RwTwoNodeGraph(_parts.sourceLabel, _parts.targetLabel, _parts.typeColour, _flow));

    // The same flag picks the caret's side here and the toast's offset in placeToast, and the two
    // must agree: caret up for a toast below the chip, caret down for one above it.
    _toast = new ReferenceTypeToast(_parts.desktopShell, this);
    auto *fade = new QGraphicsOpacityEffect(_toast);
    fade->setOpacity(0);
    _toast->setGraphicsEffect(fade);
    // The effect is also the context object, so the connection ends with it when the toast is
    // destroyed.
    connect(_toastFade, &AnimationController::valueChanged, fade, [fade](double value) { fade->setOpacity(value); });
    // The sheet around may still be moving: the toast follows while shown.
    connect(_flow, &AnimationController::valueChanged, this, [this] {
        if (_toastShown)
            placeToast();
    });
}

// Restarting the timer gives a repeated tap the full showing time instead of letting the earlier
// timeout cut it short.
void RwHeader::showTypeToast()
{
    _toastTimer->stop();
    _toastShown = true;
    _toastFade->animateTo(1, std::chrono::milliseconds(250), QEasingCurve::OutCubic);
    _toastTimer->start();
    placeToast();
}

// Once placeToast has moved the toast into the window, it is no longer the header's child and
// would outlive it, so it is removed by hand.
RwHeader::~RwHeader()
{
    // Later, not now: whoever is tearing the window down may hold it in a list of its children.
    if (_toast) {
        _toast->hide();
        _toast->deleteLater();
    }
}

void RwHeader::placeToast()
{
    if (!_toast)
        return;
    // The toast stands over the window so that it can reach above the header.
    QWidget *host = window();
    // The window is looked up at each call because the header may have been moved into another
    // one. Changing the parent hides a widget, hence the show.
    if (_toast->parentWidget() != host) {
        _toast->setParent(host);
        _toast->show();
    }
    const QSize size = _toast->sizeHint();
    const int top = _parts.desktopShell ? 32 : -28;
    // Adding 6 cancels the free room at the toast's right, so the bubble ends flush with the
    // header: with a header 400 wide and a toast 120 wide, x is 286 and the bubble's right edge
    // 286 + 120 - 6 = 400. The top is then held at 0 or more, so the toast is not cut off by the
    // window's upper edge.
    const QPoint at = mapTo(host, QPoint(width() - size.width() + int(kRwToastShadowRoom / 2), top));
    const QRect wanted(QPoint(at.x(), std::max(0, at.y())), size);
    // This runs on each flow tick while the toast is shown, so an unchanged geometry is not set
    // again.
    if (_toast->geometry() != wanted)
        _toast->setGeometry(wanted);
    _toast->setVisible(isVisible());
    _toast->raise();
}

// As a child of the window the toast does not vanish with the header, so it is hidden here.
void RwHeader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (_toast)
        _toast->hide();
}

void RwHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeToast();
}

void RwHeader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeToast();
    // Later shows only put the toast back in place; the pulse and the automatic toast start once
    // per header.
    if (_firstShown)
        return;
    _firstShown = true;
    _flow->repeat();
    // Just after the first frame.
    QTimer::singleShot(0, this, [this] { showTypeToast(); });
}

} // namespace lectorio
