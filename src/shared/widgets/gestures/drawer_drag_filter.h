#pragma once

// Forwards horizontal drags on watched widgets to the drawer store: the
// drawer host's edge strip and page layer, and the swipe-open zones (which
// first wait for an 18 px rightward decision).

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace lectorio {

class DrawerAnimationStore;

// Per pointer, the summed horizontal movement until it reaches 18 px: a
// leftward sum rejects the pointer for good, a rightward one accepts it.
class RightwardDragRecognizer final {
public:
    static constexpr double kDecideDistance = 18;
    enum class Decision { pending, accepted, rejected };

    void pointerDown(int pointer);
    Decision move(int pointer, double dx);
    void pointerUp(int pointer);
    [[nodiscard]] Decision decision(int pointer) const;

private:
    QHash<int, double> _sums;
    QHash<int, Decision> _decided;
};

class DrawerDragFilter final : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        strip,     // every press starts a drag
        page,      // a tap closes a fully open drawer; a pan drags
        rightward, // only a drag decided rightward
    };

    DrawerDragFilter(DrawerAnimationStore &store, Mode mode, QObject *parent = nullptr);
    // Installed application-wide: only events of widgets inside scope count.
    void setScope(QWidget *scope) { _scope = scope; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void begin(const QPointF &global);
    void finish(const QPointF &global);

    DrawerAnimationStore &_store;
    QPointer<QWidget> _scope;
    Mode _mode;
    RightwardDragRecognizer _recognizer;
    bool _pressed = false;
    bool _panning = false;
    QPointF _pressAt;
    QPointF _lastAt;
    double _velocity = 0; // px per ms
    QElapsedTimer _clock;
    qint64 _lastMs = 0;
};

} // namespace lectorio
