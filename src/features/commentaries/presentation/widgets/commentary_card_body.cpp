/*
 * Watches the wheel and pointer events of a card's scroll area and turns them into requests to
 * expand or collapse. An event filter sits on the scroll area and its descendant widgets and lets
 * each event through. While collapsed, pulls feed an overscroll sum in pull; while expanded,
 * queued calls to pointerDown, pointerMove and pointerUp decide whether a press was a plain tap.
 * Both paths end in _onToggleExpanded, which only asks: the state itself changes when setExpanded
 * is called.
 */
#include "features/commentaries/presentation/widgets/commentary_card_body.h"

#include "features/commentaries/presentation/widgets/commentary_text_view.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QChildEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace lectorio {
namespace {

constexpr int kFooterGap = 14;

bool fromTouch(const QMouseEvent *event)
{
    const QPointingDevice *device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

CommentaryCardBody::CommentaryCardBody(std::function<void()> onToggleExpanded, OneShotTimers timers, QWidget *parent)
    : QWidget(parent), _onToggleExpanded(std::move(onToggleExpanded)), _collapseTimer(timers()),
      _scroll(new QScrollArea(this)), _column(nullptr), _text(new CommentaryTextView)
{
    auto *outer = flushColumn(this);
    outer->addWidget(_scroll);
    makeFramelessVerticalScroll(*_scroll);
    _scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    _column = flushColumn(content, kFooterGap);
    _column->addWidget(_text);
    _column->addStretch(1);
    _scroll->setWidget(content);
    // setWidget turns on the content's own (light) fill: the card's colours show through instead.
    content->setAutoFillBackground(false);
    _text->setClaim([this] { runClaim(); });
    // The signal also comes when a selection is cleared, which must not cancel a collapse.
    connect(_text, &QTextEdit::selectionChanged, this, [this] {
        if (!_text->hasSelectedText())
            return;
        _collapseTimer->stop();
    });
    watch(_scroll);
    // The text view starts out selectable, so the collapsed state has to be applied once here.
    setExpanded(false);
}

// Index 1 is the place between the text and the closing stretch. Null just removes the old footer,
// whose deletion waits for the event loop so that a handler running inside it can finish.
void CommentaryCardBody::setFooter(QWidget *footer)
{
    if (_footer)
        _footer->deleteLater();
    _footer = footer;
    if (footer) {
        _column->insertWidget(1, footer);
        watch(footer);
    }
}

// Goes down the whole widget tree; widgets added later are caught by ChildAdded in eventFilter.
// Watching an object twice is harmless, as Qt keeps one installation of the same filter.
void CommentaryCardBody::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watch(child);
}

// The claim may outlive this body in an inner control, hence the guarded pointer.
CommentaryCardTapClaim CommentaryCardBody::claim()
{
    return [self = QPointer<CommentaryCardBody>(this)] {
        if (self)
            self->runClaim();
    };
}

void CommentaryCardBody::runClaim()
{
    _claimed = true;
    if (_enclosingClaim)
        _enclosingClaim();
}

bool CommentaryCardBody::collapsePending() const { return _collapseTimer->isActive(); }

void CommentaryCardBody::setExpanded(bool expanded)
{
    _expanded = expanded;
    _text->setSelectable(expanded);
    if (expanded)
        return;
    _collapseTimer->stop();
    _down.reset();
    _claimed = false;
    _overscroll = 0;
    _fired = false;
    _dragY.reset();
}

bool CommentaryCardBody::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(child);
        return false;
    }
    // The scroll bar's own drags and clicks are not pulls or taps on the text.
    if (qobject_cast<QScrollBar *>(watched))
        return false;
    if (type == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Only the outer viewport counts, so a wheel event that bubbles up through inner widgets
        // is added once.
        if (_expanded || watched != _scroll->viewport())
            return false;
        const QPoint pixels = wheel->pixelDelta();
        // A notch of a wheel scrolls three 20 px lines.
        const double down = -(pixels.isNull() ? wheel->angleDelta().y() / 2.0 : double(pixels.y()));
        // The scroll area scrolls by itself; only a pull past the end counts.
        QScrollBar *bar = _scroll->verticalScrollBar();
        // One notch down has an angle delta of -120, which gives 60 px: at the end of the text a
        // single notch already passes the 48 px of kExpandPull.
        if (down > 0 && bar->value() >= bar->maximum())
            pull(down);
        else if (down < 0)
            endPull();
        if (wheel->phase() == Qt::ScrollEnd)
            endPull();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Both time and type are compared, because different events can carry the same millisecond.
    if (mouse->timestamp() == _lastEventTime && int(type) == _lastEventType)
        return false;
    _lastEventTime = mouse->timestamp();
    _lastEventType = int(type);
    // A move event reports no button of its own, so the held buttons are asked instead.
    const bool primary = mouse->button() == Qt::LeftButton || (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton));
    if (!primary)
        return false;
    const QPointF at = mouse->globalPosition();
    if (!_expanded) {
        if (type == QEvent::MouseButtonPress)
            _dragY = at.y();
        else if (type == QEvent::MouseMove && _dragY) {
            // Moving up from y 200 to 190 gives a pull of +10, which scrolls down. _dragY then
            // follows the pointer, so each move adds just its own step.
            pull(*_dragY - at.y());
            _dragY = at.y();
        } else if (type == QEvent::MouseButtonRelease) {
            _dragY.reset();
            endPull();
        }
        return false;
    }
    // Taken after the event reached its receiver, so a claim made there comes
    // first; the selection as it was before the press changed it.
    const Press press{at, qint64(mouse->timestamp()), fromTouch(mouse), _text->hasSelectedText()};
    QMetaObject::invokeMethod(
        this,
        [this, type, press] {
            if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
                pointerDown(press);
            else if (type == QEvent::MouseMove)
                pointerMove(press.position);
            else
                pointerUp(press.time, press.touch);
        },
        Qt::QueuedConnection);
    return false;
}

void CommentaryCardBody::pointerDown(const Press &press)
{
    // A second press, or the double click event, stops the collapse that the first release had
    // started.
    _collapseTimer->stop();
    // An inner control took this press. The claim is used up here, and without _down the matching
    // release does nothing.
    if (_claimed) {
        _claimed = false;
        _down.reset();
        return;
    }
    _down = press;
}

void CommentaryCardBody::pointerMove(QPointF position)
{
    if (_down && QLineF(_down->position, position).length() > kTapSlop)
        _down.reset();
}

// A release collapses after a press of 499 ms but not after one of 500 ms. A press made while text
// was selected does not count either, as it serves to clear the selection.
void CommentaryCardBody::pointerUp(qint64 time, bool touch)
{
    const std::optional<Press> down = std::exchange(_down, std::nullopt);
    if (!down || down->selection || time - down->time >= kLongPress.count())
        return;
    if (touch) {
        collapse();
        return;
    }
    _collapseTimer->start(kMouseCollapseDelay, [self = QPointer<CommentaryCardBody>(this)] {
        if (self)
            self->collapse();
    });
}

// Checked again because the delay leaves time for change: the release that ends a double click
// starts the timer anew, and the word selected by then stops the collapse here.
void CommentaryCardBody::collapse()
{
    if (!isVisible() || !_expanded || _text->hasSelectedText())
        return;
    if (_onToggleExpanded)
        _onToggleExpanded();
}

// With the bar at 95 of 100, a pull of 20 aims at 115: the bar goes to 100 and 15 px count as
// overscroll. A further 40 makes 55, which passes 48 and fires. Any target back within the range
// sets the sum to zero, but _fired stays set until endPull or a collapse, so one gesture cannot
// fire twice.
void CommentaryCardBody::pull(double pixels)
{
    QScrollBar *bar = _scroll->verticalScrollBar();
    const double target = bar->value() + pixels;
    if (target > bar->maximum()) {
        _overscroll += target - std::max(double(bar->value()), double(bar->maximum()));
        bar->setValue(bar->maximum());
    } else {
        _overscroll = 0;
        bar->setValue(int(std::lround(target)));
    }
    if (!_fired && _overscroll >= kExpandPull) {
        // Set before the call, so that a pull arriving from within the callback finds the gesture
        // already spent.
        _fired = true;
        if (_onToggleExpanded)
            _onToggleExpanded();
    }
}

void CommentaryCardBody::endPull()
{
    _overscroll = 0;
    _fired = false;
}

} // namespace lectorio
