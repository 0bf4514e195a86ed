#pragma once

// One end of a word selection: a bar on the run's outer edge with a knob at
// its top (start) or bottom (end). A tap steps the end by one word, outward
// on the outer half and inward on the inner half; a drag moves it to the
// word nearest the pointer.

#include <QColor>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

struct SelectionHandleSpec {
    bool isStart = true;
    bool barOnLeft = true;
    bool canExpand = false;
    bool canContract = false;
    std::function<void()> onExpand;
    std::function<void()> onContract;
    std::function<void(QPointF global)> onDragTo;
    std::function<void()> onTouchStart;
    std::function<void()> onTouchEnd;
};

class SelectionHandle final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kTouchArea{50, 48};
    static constexpr QSizeF kHandle{18, 28};
    static constexpr double kBarInset = 16;
    static constexpr double kBarLength = 28;
    static constexpr double kBarWidth = 2.2;
    static constexpr double kBarWidthDragging = 3;
    static constexpr double kKnob = 15;
    static constexpr double kKnobDragging = 19;
    static constexpr double kDisabledOpacity = 0.45;
    static constexpr QRgb kColour = 0xFF4A90E2;
    static constexpr int kResizeMs = 150;

    explicit SelectionHandle(QWidget *parent = nullptr);

    // Keeps a drag in progress across new rules.
    void setSpec(SelectionHandleSpec spec);
    [[nodiscard]] const SelectionHandleSpec &spec() const { return _spec; }
    [[nodiscard]] bool isEnabledHandle() const { return _spec.canExpand || _spec.canContract; }
    [[nodiscard]] bool isDragging() const { return _dragging; }
    // 0 at rest, 1 at the dragging size; sizes ease between them.
    [[nodiscard]] double dragGrowth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _beginDrag();
    void _endTouch();

    SelectionHandleSpec _spec;
    bool _touching = false;
    bool _dragging = false;
    QPointF _pressAt;
    // Holding still on the handle starts a drag, as moving does.
    QTimer _hold;
    AnimationController *_growth;
};

} // namespace lectorio
