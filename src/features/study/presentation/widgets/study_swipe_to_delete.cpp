/*
 * Slides a child sideways over a red background, following the pointer through an application-wide
 * event filter that is installed while the widget is shown. A left press inside the child arms it,
 * the moves decide between a swipe and a rejected drag, and the release sends the child back or
 * fully out. Once it is out, askThenSettle() awaits the answer and then reports the dismissal or
 * slides the child back. Drag, animation and reset all go through setOffset(), which keeps _offset
 * and the child's position in step.
 */
#include "features/study/presentation/widgets/study_swipe_to_delete.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "utils/async.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kSettleMs = 200;
const QColor kDeleteRed = QColor(0xD3, 0x2F, 0x2F);

} // namespace

StudySwipeToDelete::StudySwipeToDelete(QWidget *child, Confirm confirm, std::function<void()> onDismissed,
                                       QWidget *parent)
    : QWidget(parent), _child(child), _confirm(std::move(confirm)), _onDismissed(std::move(onDismissed)),
      _settle(new QVariantAnimation(this))
{
    _child->setParent(this);
    _settle->setDuration(kSettleMs);
    _settle->setEasingCurve(QEasingCurve::OutCubic);
    connect(_settle, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setOffset(value.toDouble()); });
}

StudySwipeToDelete::~StudySwipeToDelete() { qApp->removeEventFilter(this); }

// No layout is installed, so the size questions are passed to the child here.
QSize StudySwipeToDelete::sizeHint() const { return _child->sizeHint(); }
QSize StudySwipeToDelete::minimumSizeHint() const { return _child->minimumSizeHint(); }
bool StudySwipeToDelete::hasHeightForWidth() const { return _child->hasHeightForWidth(); }
int StudySwipeToDelete::heightForWidth(int width) const { return _child->heightForWidth(width); }

bool StudySwipeToDelete::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // The child is placed by hand: its size changes reach the list through here.
        updateGeometry();
        break;
    case QEvent::Show:
        // The child keeps every hit; this only watches the pointer over it, and
        // only while shown: a long list keeps many entries hidden.
        qApp->installEventFilter(this);
        break;
    case QEvent::Hide:
        qApp->removeEventFilter(this);
        _pressed = false;
        _swiping = false;
        // While a question is open the entry keeps its offset until the answer comes. Otherwise it
        // returns at once, and stopping the animation early emits no finished(), so a pending
        // question is not asked.
        if (!_asking && _offset != 0) {
            _settle->stop();
            setOffset(0);
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool StudySwipeToDelete::inside(QObject *watched) const
{
    // The application filter also sees objects that are no widgets, for which the cast gives null.
    // isAncestorOf() is false for the child itself, hence the separate comparison.
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && (widget == _child || _child->isAncestorOf(widget));
}

bool StudySwipeToDelete::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonPress) {
        // Presses are ignored while the question is open, so a second one can't start for the same
        // entry.
        if (!inside(watched) || mouse->button() != Qt::LeftButton || _asking)
            return false;
        _pressed = true;
        _swiping = false;
        _rejected = false;
        // Global coordinates, because the child moves under the pointer and its local ones would
        // shift with it.
        _pressAt = mouse->globalPosition();
        _pressedWidget = qobject_cast<QWidget *>(watched);
        _settle->stop();
        return false;
    }
    if (!_pressed || !inside(watched))
        return false;
    const QPointF moved = mouse->globalPosition() - _pressAt;
    if (type == QEvent::MouseMove) {
        if (_rejected)
            return false;
        // The direction is decided once per press. With a distance of 18, a move of (-10, 5) stays
        // undecided, (-20, 6) becomes a swipe and (-20, 25) is rejected until the next press.
        if (!_swiping) {
            if (std::abs(moved.x()) < kDecideDistance && std::abs(moved.y()) < kDecideDistance)
                return false;
            // Rightward drags open the drawer, vertical ones scroll: neither is ours.
            if (moved.x() > -kDecideDistance || std::abs(moved.y()) > std::abs(moved.x())) {
                _rejected = true;
                return false;
            }
            _swiping = true;
            // From here on moves and the release are withheld from the child, so the pressed
            // widget is told that it has lost the mouse and doesn't wait for a release.
            if (_pressedWidget) {
                QEvent ungrab(QEvent::UngrabMouse);
                QCoreApplication::sendEvent(_pressedWidget, &ungrab);
            }
        }
        // Once swiping, a drag back past the starting point stops at 0, so the child never moves
        // to the right.
        setOffset(std::min(0.0, moved.x()));
        return true;
    }
    _pressed = false;
    // Without a swipe the release passes on to the child, which keeps ordinary clicks working.
    if (!_swiping)
        return false;
    _swiping = false;
    release();
    return true;
}

void StudySwipeToDelete::release()
{
    // In an entry 400 wide the limit is 160: released at -150 it slides back, at -170 it goes on
    // to -400 and the question follows.
    if (-_offset < width() * kDismissShare) {
        settleTo(0);
        return;
    }
    QPointer<StudySwipeToDelete> self(this);
    settleTo(-width(), [self] {
        if (self)
            startDetached(askThenSettle(self));
    });
}

QCoro::Task<> StudySwipeToDelete::askThenSettle(QPointer<StudySwipeToDelete> self)
{
    // The coroutine is static and holds a QPointer because the widget may be destroyed while the
    // answer is awaited; the pointer is checked again after the wait.
    if (!self)
        co_return;
    self->_asking = true;
    // Without a confirm callback the swipe counts as confirmed.
    bool confirmed = true;
    if (self->_confirm) {
        QCoro::Task<bool> asking = self->_confirm();
        confirmed = co_await std::move(asking);
    }
    if (!self)
        co_return;
    self->_asking = false;
    // A confirmed entry stays swiped out; taking it out of the list is left to the callback.
    if (confirmed) {
        if (self->_onDismissed)
            self->_onDismissed();
        co_return;
    }
    self->settleTo(0);
}

void StudySwipeToDelete::settleTo(double offset, std::function<void()> then)
{
    _settle->stop();
    // An interrupted slide leaves its finished handler connected. Without this line a later slide
    // back to 0 could run it and ask the question.
    disconnect(_settle, &QVariantAnimation::finished, this, nullptr);
    if (then)
        connect(_settle, &QVariantAnimation::finished, this, std::move(then), Qt::SingleShotConnection);
    _settle->setStartValue(_offset);
    _settle->setEndValue(offset);
    _settle->start();
}

void StudySwipeToDelete::setOffset(double offset)
{
    // The exact offset is kept, and only the child's position is rounded to whole pixels.
    _offset = offset;
    _child->move(int(std::lround(offset)), 0);
    update();
}

void StudySwipeToDelete::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _child->setGeometry(int(std::lround(_offset)), 0, width(), height());
}

void StudySwipeToDelete::paintEvent(QPaintEvent *)
{
    if (_offset >= 0)
        return;
    SmoothPainter painter(this);
    painter.fillPath(roundedPath(QRectF(rect()), CornerRadii::all(12)), kDeleteRed);
    const QFont font = kitFont(14, 700);
    // Laid out from the right edge: with a width of 400 and a label 45 wide, the text starts at
    // 335 and the icon at 335 - 8 - 22 = 305.
    const double label = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Delete"));
    const double right = width() - 20;
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(right - label, 0, label, height()), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Delete"));
    paintIcon(painter, QRectF(right - label - 8 - 22, height() / 2.0 - 11, 22, 22), QStringLiteral("delete"), std::nullopt,
              Qt::white, 22);
}

} // namespace lectorio
