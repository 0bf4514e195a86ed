#pragma once

// The interactive 3D topic cloud: swoops in on its first layout, turns under a
// drag and spins on after a fling, zooms by wheel, pinch or its buttons, and
// flies to the outer side of a tapped topic, telling the host; "All topics"
// pulls back to the whole cloud, which then drifts slowly. A host steers it
// through a TopicCloudController. Frames come from one ticker that runs while
// something moves and for 30 s (10 s with a topic focused) after the last wake.

#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_chrome.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"
#include "utils/deferred_once.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class FrameTicker;
class TopicCloudController;
class TopicCloudInput;
struct TopicCloudScaleUpdate;

struct TopicCloudViewOptions {
    // After every focus with the node; with null after a return to the overview.
    std::function<void(const TopicCloudNode *)> onSelect;
    // Optional: the node under the mouse (or null) and the pointer's position.
    std::function<void(const TopicCloudNode *, QPointF)> onHover;
    std::function<QColor()> background; // AppColors::background when empty
    TopicCloudChromeLayout layout = TopicCloudChromeLayout::mobile;
};

class TopicCloudView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double dragRadiansPerPixel = 0.0065;
    static constexpr double flingFactor = 0.0065 * 0.35;
    static constexpr double maxSpin = 2.4;
    static constexpr double spinStop = 0.02;
    static constexpr double spinTimeConstant = 0.55;
    static constexpr double maxStep = 0.05;
    static constexpr double firstStep = 1.0 / 60.0;
    static constexpr double awakeSeconds = 30.0;
    static constexpr double focusedAwakeSeconds = 10.0;
    static constexpr double driftDelay = 1.8;
    static constexpr double driftRate = 0.06;
    static constexpr double introDistanceFactor = 1.8;
    static constexpr double introFlightSeconds = 1.8;
    static constexpr double focusFlightSeconds = 1.5;
    static constexpr double showAllFlightSeconds = 1.3;
    static constexpr double pinchMinDistance = 50.0;
    static constexpr double pinchMaxDistance = 2000.0;

    TopicCloudView(TopicCloudPtr cloud, TopicCloudController &controller, TopicCloudViewOptions options,
                   QWidget *parent = nullptr);
    ~TopicCloudView() override;

    // Another cloud object: labels laid out again, the focus looked up by id, the camera refitted.
    void setCloud(TopicCloudPtr cloud);
    void setController(TopicCloudController &controller);

    // Flies to the topic's outer side (jumps, with reduce motion); nothing before the first layout.
    void focus(const QString &id);
    // Back to the whole cloud from the camera's current direction.
    void showAll(bool notify = true);

    // The hit under a position in the last frame: the nearest centre, the nearer sphere on a near tie.
    [[nodiscard]] const TopicCloudHit *hitAt(QPointF position) const;

    [[nodiscard]] const TopicCloudPtr &cloud() const { return _cloud; }
    [[nodiscard]] const TopicCloudNode *focused() const { return _focused; }
    [[nodiscard]] const TopicCloudNode *hovered() const { return _hovered; }
    [[nodiscard]] const std::optional<QString> &spotlight() const { return _spotlight; }
    [[nodiscard]] QPointF velocity() const { return _velocity; }
    [[nodiscard]] double clock() const { return _clock; }
    [[nodiscard]] double idle() const { return _idle; }
    [[nodiscard]] OrbitCamera &camera() { return _camera; }
    [[nodiscard]] const QList<TopicCloudHit> &hits() const { return _hits; }
    [[nodiscard]] TopicCloudLabels &labels() { return _labels; }
    [[nodiscard]] FrameTicker &frameTicker() { return *_ticker; }
    [[nodiscard]] TopicCloudChrome *chrome() const { return _chrome; }
    [[nodiscard]] TopicCloudInput *input() const { return _input; }
    // What assistive technology hears of the painted cloud.
    [[nodiscard]] QString semanticsLabel() const;
    // Rounds the cloud's corners (a host's framed box); an outline colour draws a 1 px border along them.
    void setCornerRadius(double radius, std::function<QColor()> outline = {});
    // Paints the current frame into the backing image, refilling the hits.
    const QImage &paintFrame();
    // How many frames were painted; a repaint that only uncovers the cloud paints none.
    [[nodiscard]] int framesPainted() const { return _framesPainted; }

    // The gestures, as the input reports them.
    void hoverAt(std::optional<QPointF> position);
    void tapAt(QPointF position);
    void dolly(double factor);
    void scaleStart();
    void scaleUpdate(const TopicCloudScaleUpdate &update);
    void scaleEnd(QPointF velocity, int pointersLeft);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Every change that shows asks for a new frame here; a repaint without one reuses the last.
    void requestFrame();
    void wake();
    void tick(double elapsed);
    void intro();
    void refit();
    void takeControllerRequest();
    void layoutChanged(QSizeF size);
    void placeAfterFrame();
    void syncState();
    [[nodiscard]] bool hasArea() const;
    [[nodiscard]] TopicCloudPalette palette() const;

    TopicCloudPtr _cloud;
    QPointer<TopicCloudController> _controller;
    QMetaObject::Connection _controllerLink;
    TopicCloudViewOptions _options;
    TopicCloudChrome *_chrome;
    FrameTicker *_ticker;
    TopicCloudInput *_input;

    OrbitCamera _camera;
    TopicCloudLabels _labels;
    TopicCloudFaintCache _faintCache;
    QList<TopicCloudHit> _hits;
    QImage _backing;
    QColor _backingGround; // the background the backing was painted over
    bool _frameStale = true;
    int _framesPainted = 0;
    double _clock = 0.0;
    std::optional<double> _lastTick;
    double _idle = 0.0;
    QSizeF _size{0, 0};
    const TopicCloudNode *_focused = nullptr;
    const TopicCloudNode *_hovered = nullptr;
    std::optional<QString> _spotlight;
    QPointF _velocity;
    double _pinchStart = 0.0;
    double _cornerRadius = 0.0;
    std::function<QColor()> _outline;
    bool _introPending = false;
    DeferredOnce _placement{this, [this] { placeAfterFrame(); }};
};

} // namespace lectorio
