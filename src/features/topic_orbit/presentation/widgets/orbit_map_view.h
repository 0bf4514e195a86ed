#pragma once

// The interactive orbit map: paints a laid-out graph, opens with a short
// flight to its root, turns under a drag, zooms by pinch or its buttons
// (never the wheel) and flies to a tapped node, telling the host. Its
// frames come from one ticker that runs only while something moves and for
// ten seconds after the last input.

#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_pill.h"
#include "shared/widgets/gestures/pointer_velocity.h"
#include "utils/deferred_once.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QTouchEvent;

namespace lectorio {

class FrameTicker;
class OrbitMapChrome;
class OrbitMapController;
class PinchTracker;

// The view a host shows a focused node from, for the graph, the node, the
// viewport and the laid-out labels; none leaves it to the camera's focus view.
using OrbitNodeView = std::function<std::optional<OrbitView>(const OrbitGraph &, const OrbitNode &, QSizeF,
                                                             const OrbitLabelCache &)>;

struct OrbitMapViewOptions {
    std::function<void(const OrbitNode &)> onSelect;  // a node was focused by the user or the controller
    std::function<QColor()> background;                // AppColors::background when empty
    std::function<void()> onInteract;                  // after a gesture, a zoom button or the home button
    OrbitNodeView nodeView;                            // a node's view; the camera's focus view when empty
};

class OrbitMapView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double dragRadiansPerPixel = 0.0065;
    static constexpr double spinPerPixel = 0.39;
    static constexpr double flingFactor = 0.0065 * 0.35;
    static constexpr double spinDecay = 0.97;
    static constexpr double spinStop = 0.02;
    static constexpr double tapSlop = 6.0;
    static constexpr double maxStep = 0.05;
    static constexpr double firstStep = 1.0 / 60.0;
    static constexpr double awakeSeconds = 10.0;
    static constexpr double introYaw = 1.1;
    static constexpr double introPitch = -0.25;
    static constexpr double introDistanceFactor = 2.4;
    static constexpr double focusFlightSeconds = 1.4;
    static constexpr double introFlightSeconds = 2.0;

    OrbitMapView(OrbitGraphPtr graph, OrbitMapController &controller, OrbitMapViewOptions options,
                 QWidget *parent = nullptr);
    ~OrbitMapView() override;

    // Another graph object opens with its intro; the same one changes nothing.
    void setGraph(OrbitGraphPtr graph);
    void setController(OrbitMapController &controller);

    // Flies to the node's best view (or jumps, with reduce motion); an id the
    // graph lacks changes nothing.
    void focus(const QString &id, bool intro = false, bool notify = true);

    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }
    // The camera still flies or spins (the slow idle sway does not count):
    // its pills are not yet where a user would aim.
    [[nodiscard]] bool isMoving() const;
    [[nodiscard]] const std::optional<QString> &focusedId() const { return _focusedId; }
    [[nodiscard]] OrbitCamera &camera() { return _camera; }
    [[nodiscard]] const OrbitCamera &camera() const { return _camera; }
    // The pills of the last painted frame, for taps.
    [[nodiscard]] const QList<OrbitHit> &hits() const { return _hits; }
    [[nodiscard]] double clock() const { return _clock; }
    [[nodiscard]] FrameTicker &frameTicker() { return *_ticker; }
    [[nodiscard]] OrbitMapChrome *chrome() const { return _chrome; }

    // Rounds the map's corners (the panel's map box); 0 paints it square. An
    // outline colour draws a 1 px border along the rounded edge.
    void setCornerRadius(double radius, std::function<QColor()> outline = {});
    [[nodiscard]] double cornerRadius() const { return _cornerRadius; }
    [[nodiscard]] bool isOutlined() const { return bool(_outline); }
    // Paints the current frame into the backing image, refilling the hits.
    const QImage &paintFrame();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Motion.
    void wake();
    void tick(double elapsed);
    void refit();
    [[nodiscard]] OrbitView viewOf(const OrbitNode &node) const;
    void goHome();
    void zoomBy(double factor);
    void takeControllerRequest();
    void placeAfterLayout();
    void schedulePlacement();
    [[nodiscard]] bool hasArea() const;

    // Input.
    void gestureBegan(QPointF at);
    void gestureMoved(QPointF delta, int pointers, bool pinched);
    void gestureEnded(QPointF releaseVelocity, int pointersLeft);
    void tapAt(QPointF at);
    void pinchTo(double scale);
    bool touchEvent(QTouchEvent *event);

    void rebuildLabels();
    void syncChrome();

    OrbitGraphPtr _graph;
    QPointer<OrbitMapController> _controller;
    QMetaObject::Connection _controllerLink;
    OrbitMapViewOptions _options;
    OrbitMapChrome *_chrome;
    FrameTicker *_ticker;
    PinchTracker *_pinch;

    OrbitCamera _camera;
    OrbitLabelCache _labels;
    QList<OrbitHit> _hits;
    QImage _backing;
    double _cornerRadius = 0.0;
    std::function<QColor()> _outline;
    double _clock = 0.0;
    std::optional<double> _lastTick;
    double _idle = 0.0;
    QSizeF _size{0, 0};
    std::optional<QString> _focusedId;
    bool _needsIntro = true;
    DeferredOnce _placement{this, [this] { placeAfterLayout(); }};
    QPointF _velocity;

    double _pinchStart = 0.0;
    QPointF _dragTotal;
    std::optional<QPointF> _gestureStart;
    bool _pinchedThisEvent = false;
    PointerVelocity _moves;
    std::optional<QPointF> _lastPointer;
    int _touchPoints = 0;
};

} // namespace lectorio
