#include "shared/widgets/sheets/modal_overlay.h"

#include "shared/widgets/shell/app_root_overlay.h"

#include "platform/motion_preference.h"
#include "shared/widgets/layout/discard_later.h"
#include "utils/animation_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QEvent>

#include <qcoro/qcorosignal.h>

#include <utility>

namespace lectorio {

ModalOverlay::ModalOverlay(QWidget *host, std::chrono::milliseconds transition, QEasingCurve curve,
                           std::shared_ptr<ModalSheetOutcome> outcome)
    : QWidget(host), _outcome(std::move(outcome)), _duration(transition), _curve(std::move(curve)),
      _transition(new AnimationController(transition, this))
{
    setFocusPolicy(Qt::StrongFocus);
    host->installEventFilter(this);
    connect(_transition, &AnimationController::valueChanged, this, [this](double value) {
        place();
        if (_closing && value <= 0.0)
            finish();
    });
}

// Answered on the next turn: answering here would resume the awaiting
// coroutines inside this destructor, while the window around the surface
// and the content its builder made are being torn down.
ModalOverlay::~ModalOverlay()
{
    if (const std::shared_ptr<ModalSheetOutcome> outcome = std::exchange(_outcome, nullptr))
        QMetaObject::invokeMethod(
            outcome.get(), [outcome] { Q_EMIT outcome->settled(); }, Qt::QueuedConnection);
}

bool ModalOverlay::isComingIn() const { return !_closing && _transition->isAnimating(); }

void ModalOverlay::settle()
{
    if (!_outcome)
        return;
    const std::shared_ptr<ModalSheetOutcome> outcome = std::exchange(_outcome, nullptr);
    Q_EMIT outcome->settled();
}

void ModalOverlay::open()
{
    setGeometry(parentWidget()->rect());
    _focusBefore = QApplication::focusWidget();
    show();
    raise();
    // A panel that gave one of its fields the keys as it showed keeps them
    // (asked of the window: one not yet active hands the keys to it alike).
    if (!isAncestorOf(window()->focusWidget()))
        setFocus(Qt::PopupFocusReason);
    place();
    _transition->animateTo(1.0, motionDuration(_duration), _curve);
}

void ModalOverlay::close(std::optional<QVariant> result)
{
    if (_closing)
        return;
    _closing = true;
    // On its way out it is no longer there for the pointer: a tap during the fade reaches what lies below.
    stopTakingThePointer(this);
    if (_outcome)
        _outcome->result = std::move(result);
    if (motionDuration(_duration).count() == 0 || _transition->value() <= 0.0) {
        finish();
        return;
    }
    _transition->animateTo(0.0, _duration, _curve);
}

void ModalOverlay::finish()
{
    // Held here, the keys go back where they came from, wherever hiding sent them on the way.
    const bool heldTheKeys = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    releaseFocusWithin(this);
    hide();
    returnFocus(heldTheKeys);
    settle();
    deleteLater();
}

void ModalOverlay::returnFocus(bool heldTheKeys)
{
    if (QApplication::focusWidget() && !heldTheKeys)
        return;
    if (_focusBefore && _focusBefore->isVisible()) {
        _focusBefore->setFocus(Qt::PopupFocusReason);
        return;
    }
    const QObjectList siblings = parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        auto *below = qobject_cast<ModalOverlay *>(*it);
        if (below && below != this && below->isVisible() && !below->_closing) {
            below->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return false;
}

namespace {

constexpr const char *kDefaultActionProperty = "lectorioDefaultAction";

} // namespace

void markDefaultAction(QWidget *control, bool isDefault)
{
    if (control)
        control->setProperty(kDefaultActionProperty, isDefault);
}

bool ModalOverlay::pressDefaultAction(const QKeyEvent &event)
{
    const bool submits = (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
                         && !(event.modifiers() & ~Qt::KeypadModifier);
    if (!submits || event.isAutoRepeat() || _closing)
        return false;
    const QList<QWidget *> inside = findChildren<QWidget *>();
    for (auto it = inside.crbegin(); it != inside.crend(); ++it) {
        QWidget *control = *it;
        if (!control->property(kDefaultActionProperty).toBool() || !control->isVisibleTo(this) || !control->isEnabled())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            button->click();
            return true;
        }
        // A painted control takes Return as its own tap.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &press);
        return true;
    }
    return false;
}

QCoro::Task<std::optional<QVariant>> awaitModalOutcome(std::shared_ptr<ModalSheetOutcome> outcome)
{
    co_await qCoro(outcome.get(), &ModalSheetOutcome::settled);
    co_return outcome->result;
}

} // namespace lectorio
