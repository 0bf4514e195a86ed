/*
 * Paints the swatches and sense rows and translates mouse and drag events into callbacks. A press
 * on a swatch ends either as a tap or, once the pointer has moved far enough, as a drag that
 * carries the colour as hex text in its MIME data. A row reads that text back and asks its onDrop
 * callback twice, first while the drag enters and again when it is dropped. The widgets decide no
 * game rules: they draw the state given through setState() and setFace().
 */
#include "features/synthesis/presentation/widgets/synthesis_game_parts.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lectorio {
namespace {

constexpr auto kChangeMs = std::chrono::milliseconds(150);
constexpr double kUsedOpacity = 0.22;
constexpr double kDraggingOpacity = 0.30;
constexpr int kRowHeight = 52;
constexpr double kRowDot = 22;

// The pixmap is sized in device pixels but painted in logical ones: 48 + 8 gives 56, so a ratio of
// 2 makes 112 by 112 pixels. The ratio must be set before the painter is opened.
QPixmap dragFace(quint32 colour, qreal ratio)
{
    const int size = SynthesisPaletteSwatch::kDragDiameter + 8;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so it is cleared before the round face is painted on it.
    pixmap.fill(Qt::transparent);
    SmoothPainter painter(&pixmap);
    // The margin of 4 makes room for the halo: the circle covers 4 to 52 and the halo 0 to 56.
    const QRectF circle(4, 4, SynthesisPaletteSwatch::kDragDiameter, SynthesisPaletteSwatch::kDragDiameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(QColor::fromRgba(colour), 0.35));
    painter.drawEllipse(circle.adjusted(-4, -4, 4, 4));
    painter.setBrush(QColor::fromRgba(colour));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(circle);
    return pixmap;
}

// The tick's points are fractions of the box, so it scales with the dot. The painter's pen and
// brush stay changed afterwards.
void paintCheck(QPainter &painter, const QRectF &box)
{
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.27, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.44, box.top() + box.height() * 0.68);
    tick.lineTo(box.left() + box.width() * 0.74, box.top() + box.height() * 0.36);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

} // namespace

QString synthesisColourMimeType() { return QStringLiteral("application/x-lectorio-sense-colour"); }

// Gives nothing for a null mime, a foreign format, or text that is not a hex number fitting 32
// bits. The text "ff3366cc" gives 0xff3366cc.
std::optional<quint32> synthesisColourOf(const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(synthesisColourMimeType()))
        return std::nullopt;
    // toUInt() returns 0 on failure, so this flag is what tells bad text from a real colour 0.
    bool ok = false;
    const quint32 colour = QString::fromLatin1(mime->data(synthesisColourMimeType())).toUInt(&ok, 16);
    return ok ? std::optional<quint32>(colour) : std::nullopt;
}

SynthesisPaletteSwatch::SynthesisPaletteSwatch(quint32 colour, std::function<void(quint32)> onTap, QWidget *parent)
    : QWidget(parent), _colour(colour), _onTap(std::move(onTap)), _fade(new AnimationController(kChangeMs, this))
{
    // The colour is padded to 8 hex digits, so 0x00ff8800 is named "SynthesisSwatch:00ff8800".
    setObjectName(QStringLiteral("SynthesisSwatch:%1").arg(colour, 8, 16, QLatin1Char('0')));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // Starts at full opacity to agree with _used being false. setState(false, false) returns early
    // on a new swatch and would not set it.
    _fade->setValue(1);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// 6 free on each side of the circle, 52 in all; the halo of a selected swatch takes 5 of them.
QSize SynthesisPaletteSwatch::sizeHint() const { return {kDiameter + 12, kDiameter + 12}; }

void SynthesisPaletteSwatch::setState(bool selected, bool used)
{
    // The board calls this for each swatch on each refresh, so an unchanged one returns early and
    // leaves a running fade alone.
    if (selected == _selected && used == _used)
        return;
    _selected = selected;
    _used = used;
    setCursor(used ? Qt::ArrowCursor : Qt::PointingHandCursor);
    _fade->animateTo(used ? kUsedOpacity : 1.0, kChangeMs, QEasingCurve::OutCubic);
    // The selection ring is not part of the fade, so it needs its own repaint.
    update();
}

// A drag overrides the fade, whose value is kept and shows again when the drag ends.
double SynthesisPaletteSwatch::shownOpacity() const { return _dragging ? kDraggingOpacity : _fade->value(); }

void SynthesisPaletteSwatch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(shownOpacity());
    const QColor colour = QColor::fromRgba(_colour);
    const QRectF circle(QPointF(6, 6), QSizeF(kDiameter, kDiameter));
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(colour, 0.35));
        painter.drawEllipse(circle.adjusted(-5, -5, 5, 5));
    }
    painter.setBrush(colour);
    if (_selected)
        painter.setPen(QPen(Qt::white, 3.5));
    else
        painter.setPen(QPen(withAlpha(AppColors::text(), 0.18), 1));
    painter.drawEllipse(circle);
}

void SynthesisPaletteSwatch::mousePressEvent(QMouseEvent *event)
{
    // Arms both tap and drag. A used swatch leaves _pressAt empty, so neither the move nor the
    // release that follows does anything.
    if (event->button() == Qt::LeftButton && !_used)
        _pressAt = event->position().toPoint();
    event->accept();
}

void SynthesisPaletteSwatch::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: with a limit of 10, moving 6 across and 5 down makes
    // 11 and starts the drag.
    if (!_pressAt || (event->position().toPoint() - *_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed before the drag starts, so that a later release cannot count as a tap as well.
    _pressAt.reset();
    _startDrag();
}

void SynthesisPaletteSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = _pressAt && rect().contains(event->position().toPoint());
    // The outcome is already held in tapped, so the press is cleared before the callback runs and
    // no member is touched after it.
    _pressAt.reset();
    if (tapped && _onTap)
        _onTap(_colour);
}

void SynthesisPaletteSwatch::_startDrag()
{
    auto *mime = new QMimeData;
    // Plain base-16 text without a prefix, the form synthesisColourOf() parses.
    mime->setData(synthesisColourMimeType(), QByteArray::number(_colour, 16));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(dragFace(_colour, devicePixelRatioF()));
    // 48 / 2 + 4 = 28 is the centre of the 56-wide face, so the pointer holds it in the middle.
    drag->setHotSpot(QPoint(kDragDiameter / 2 + 4, kDragDiameter / 2 + 4));
    _dragging = true;
    update();
    // exec() returns only when the drag has ended, and the drop is handled meanwhile. That drop
    // can solve the game and lead the host to remove the board with this swatch, so self is
    // checked before any member is touched.
    QPointer<SynthesisPaletteSwatch> self(this);
    drag->exec(Qt::MoveAction);
    if (!self)
        return;
    _dragging = false;
    update();
}

SynthesisLabelRow::SynthesisLabelRow(QString key, std::function<void(const QString &)> onTap,
                                     std::function<bool(const QString &, quint32, bool)> onDrop, QWidget *parent)
    : QWidget(parent), _key(std::move(key)), _onTap(std::move(onTap)), _onDrop(std::move(onDrop))
{
    setObjectName(QStringLiteral("SynthesisRow:") + _key);
    // Without this Qt delivers no drag or drop events to the row.
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SynthesisLabelRow::sizeHint() const { return {280, kRowHeight}; }

// Locking changes the look and the cursor only. A locked row still reports taps and drops, and the
// callbacks decide what they mean.
void SynthesisLabelRow::setFace(SynthesisRowFace face)
{
    _face = std::move(face);
    setCursor(_face.locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void SynthesisLabelRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The inset of 1 is half of the widest pen, so the 2-wide edge is not clipped.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath path = roundedPath(frame, CornerRadii::all(14));
    const QColor own = QColor::fromRgba(_face.senseColour);
    QColor edge = AppColors::border();
    double edgeWidth = 1;
    painter.fillPath(path, AppColors::surface());
    // Hover wins over locked for the frame, while the dot below still shows the locked state.
    if (_hovered) {
        painter.fillPath(path, withAlpha(AppColors::primary(), 0.08));
        edge = AppColors::primary();
        edgeWidth = 2;
    } else if (_face.locked) {
        painter.fillPath(path, withAlpha(own, 0.08));
        edge = own;
        edgeWidth = 2;
    }
    painter.setPen(QPen(edge, edgeWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    const QRectF dot(16, (height() - kRowDot) / 2.0, kRowDot, kRowDot);
    // Locked paints the sense's own colour with a tick, assigned paints the colour the player
    // chose, and an open row gets an empty ring.
    if (_face.locked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(own);
        painter.drawEllipse(dot);
        paintCheck(painter, dot);
    } else if (_face.assigned) {
        painter.setPen(QPen(withAlpha(AppColors::text(), 0.18), 1));
        painter.setBrush(QColor::fromRgba(*_face.assigned));
        painter.drawEllipse(dot);
    } else {
        painter.setPen(QPen(AppColors::textMuted(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    }

    const QString percent = QString::number(_face.percent) + u'%';
    const QFont percentFont = kitFont(13, 600);
    // Measured before the label is drawn, because the label gets only the space that the
    // percentage leaves.
    const double percentWidth = kitTextAdvance(percent, percentFont);
    painter.setFont(percentFont);
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(width() - 16 - percentWidth, 0, percentWidth + 1, height()), Qt::AlignRight | Qt::AlignVCenter,
                     percent);
    const QFont labelFont = kitFont(15, 600);
    // The dot ends at 38, so the label starts at 50. In a 280-wide row with a 30-wide percentage
    // it gets 280 - 50 - 30 - 28 = 172 and ends at 222, 12 before the percentage.
    const double labelLeft = dot.right() + 12;
    painter.setFont(labelFont);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(labelLeft, 0, width() - labelLeft - percentWidth - 28, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     kitElidedText(_face.label, labelFont, width() - labelLeft - percentWidth - 28));
}

void SynthesisLabelRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap(_key);
}

void SynthesisLabelRow::dragEnterEvent(QDragEnterEvent *event)
{
    const std::optional<quint32> colour = synthesisColourOf(event->mimeData());
    // Passing false only asks. After a refusal the row is not highlighted and Qt sends it no drop.
    if (!colour || !_onDrop || !_onDrop(_key, *colour, false)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    _setHovered(true);
}

void SynthesisLabelRow::dragLeaveEvent(QDragLeaveEvent *event)
{
    _setHovered(false);
    event->accept();
}

void SynthesisLabelRow::dropEvent(QDropEvent *event)
{
    // Cleared first, since a drop brings no leave event and the highlight would stay. It also
    // keeps members untouched after _onDrop, which may have led to the board's removal.
    _setHovered(false);
    const std::optional<quint32> colour = synthesisColourOf(event->mimeData());
    if (!colour || !_onDrop || !_onDrop(_key, *colour, true)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void SynthesisLabelRow::_setHovered(bool hovered)
{
    if (_hovered == hovered)
        return;
    _hovered = hovered;
    update();
}

} // namespace lectorio
