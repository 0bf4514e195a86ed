#pragma once

// A full-size copy of the bottom bar whose four slots can be tapped (to pick
// the slot the options go to), held (to swap it) and dropped on.

#include "shared/state/nav_slot_option.h"

#include <QMap>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;
class NavSwapHint;

// One slot of the replica: takes the pointer and keeps the slot's hold,
// selection and drop state; the replica paints it.
class NavReplicaItem final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 480;
    static constexpr int kReleaseMs = 160;
    static constexpr double kCancelDistance = 12;
    static constexpr double kDropScale = 1.06;

    NavReplicaItem(int slot, QWidget *parent);

    [[nodiscard]] int slot() const { return _slot; }
    void setOption(const NavSlotOption &option);
    [[nodiscard]] const NavSlotOption &option() const { return _option; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return _selected; }

    [[nodiscard]] AnimationController &holdController() const { return *_hold; }
    [[nodiscard]] double holdProgress() const;
    [[nodiscard]] bool holdFired() const { return _holdFired; }
    // 0 plain .. 1 selected, as the frame stands now.
    [[nodiscard]] double selection() const;
    [[nodiscard]] double scale() const;
    [[nodiscard]] bool isPressed() const { return _pressed; }

Q_SIGNALS:
    void tapped();
    void held(QWidget *item);
    void accepted(const NavSlotOption &option);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void _pressDown(const QPointF &at);
    void _pressMoved(const QPointF &at);
    void _pressUp();
    void _tapped(const QPointF &at);
    void _onHoldValue(double value);
    void setHovered(bool hovered);

    int _slot;
    NavSlotOption _option;
    bool _selected = false;
    bool _pressed = false;
    bool _holding = false;
    bool _holdFired = false;
    std::optional<QPointF> _downPosition;
    AnimationController *_hold;
    AnimationController *_select;
    AnimationController *_drop;
};

class NavBarReplica final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 84;
    static constexpr int kBarHeight = 68;
    // Room the seal and the hint's fingertip take beyond the replica's box.
    static constexpr int kOverflowAbove = 16;
    static constexpr int kOverflowBelow = 76;
    static constexpr double kSealSide = 62;

    explicit NavBarReplica(QWidget *parent = nullptr);

    // Every slot 1, 2, 4 and 5 must be present.
    void setOptions(const QMap<int, NavSlotOption> &options);
    void setSelectedSlot(int slot);
    void setHintSlot(int slot);
    [[nodiscard]] NavReplicaItem *item(int slot) const;
    [[nodiscard]] NavSwapHint *hint() const { return _hint; }
    // The replica's own 84 px box within this widget.
    [[nodiscard]] QRectF replicaRect() const;
    [[nodiscard]] QRectF barRect() const;
    [[nodiscard]] QRectF sealCircleRect() const;

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void slotSelected(int slot);
    void slotHeld(int slot, QWidget *item);
    void optionDropped(int slot, const NavSlotOption &option);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutItems();
    void paintItem(QPainter &painter, const NavReplicaItem &item) const;
    void paintSeal(QPainter &painter) const;

    QMap<int, NavReplicaItem *> _items;
    NavSwapHint *_hint;
    int _hintSlot = 2;
};

// The MIME type a dragged option carries, with its tab index as text.
inline constexpr const char *kNavSlotOptionMime = "application/x-lectorio-nav-slot-tab";
[[nodiscard]] std::optional<NavSlotOption> navSlotOptionForTab(int tabIndex);

} // namespace lectorio
