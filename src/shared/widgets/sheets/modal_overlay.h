#pragma once

// What the modal surfaces over a barrier share: they sit on the root
// overlay's top layer following the host's size, come in and go out along one
// transition, and answer the caller who awaits them exactly once, with the
// result they closed with or none.

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class AnimationController;

// What the surface closed with; outlives it for the caller awaiting it.
class ModalSheetOutcome final : public QObject {
    Q_OBJECT
public:
    std::optional<QVariant> result;

Q_SIGNALS:
    void settled();
};

class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    // Closes with the result (none: dismissed). Later calls do nothing.
    void close(std::optional<QVariant> result = std::nullopt);

    // A surface torn down with its window still answers its caller, with no result.
    ~ModalOverlay() override;

    // Still on its way in: what it holds moves yet.
    [[nodiscard]] bool isComingIn() const;
    // On its way out, or gone.
    [[nodiscard]] bool closing() const { return _closing; }
    // The part that holds its controls, over the barrier; none where it covers the host.
    [[nodiscard]] virtual QWidget *panel() const { return nullptr; }

protected:
    ModalOverlay(QWidget *host, std::chrono::milliseconds transition, QEasingCurve curve,
                 std::shared_ptr<ModalSheetOutcome> outcome);

    // Covers the host, takes the focus and comes in.
    void open();
    // Lays the surface out for the host's size and the transition's value.
    virtual void place() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Return (or Enter) presses the shown default action it holds; false
    // for another key or when it holds none.
    bool pressDefaultAction(const QKeyEvent &event);

    [[nodiscard]] AnimationController &transition() const { return *_transition; }

private:
    void finish();
    void settle();
    // Gives the keys back to what held them before it opened, else to the
    // surface now on top of the host, so that Escape still reaches it. Keys
    // another control took meanwhile stay there, unless they were this
    // surface's own and only passed on as it hid.
    void returnFocus(bool heldTheKeys);

    std::shared_ptr<ModalSheetOutcome> _outcome;
    QPointer<QWidget> _focusBefore;
    std::chrono::milliseconds _duration;
    QEasingCurve _curve;
    AnimationController *_transition;
    bool _closing = false;
};

// Makes the control the one Return presses in the sheet or dialog holding it
// (its form's default button), or no longer so.
void markDefaultAction(QWidget *control, bool isDefault = true);

// Completes when the surface that holds `outcome` closes, with its result.
QCoro::Task<std::optional<QVariant>> awaitModalOutcome(std::shared_ptr<ModalSheetOutcome> outcome);

} // namespace lectorio
