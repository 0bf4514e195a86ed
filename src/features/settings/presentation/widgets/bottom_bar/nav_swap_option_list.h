#pragma once

// The options that are not on the bar, as cards: tap one to send it to the
// highlighted slot, or hold it and drag it onto a slot.

#include "shared/state/nav_slot_option.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QTimer>
#include <QWidget>

class QDrag;

namespace lectorio {

class AnimationController;

// The cards' places in a list of the given width: in a grid of two from
// 300 px with two or more options (an odd count brings the last option to the
// front, alone and centred), else one column; 10 px apart.
struct NavSwapOptionLayout {
    QList<NavSlotOption> order;
    QList<QRectF> cards;
    double height = 0;
};
[[nodiscard]] NavSwapOptionLayout navSwapOptionLayout(double width, const QList<NavSlotOption> &options,
                                                      double cardHeight);

// The picture a dragged option shows under the pointer, and where the
// pointer holds it.
[[nodiscard]] QPixmap navSlotDragPill(const NavSlotOption &option, QPoint *hotSpot = nullptr);

class NavOptionCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;
    static constexpr double kHeight = 46;
    static constexpr double kPressedScale = 0.96;

    explicit NavOptionCard(NavSlotOption option, QWidget *parent = nullptr);

    [[nodiscard]] const NavSlotOption &option() const { return _option; }
    // 0 at rest .. 1 pressed, as the press look stands now.
    [[nodiscard]] double pressedLook() const;
    [[nodiscard]] bool isDragging() const { return _dragging; }
    [[nodiscard]] QTimer &longPressTimer() { return _longPress; }
    // The drag a long press starts: the pill as its picture, the tab index as its data.
    [[nodiscard]] QDrag *makeDrag();

Q_SIGNALS:
    void tapped(const NavSlotOption &option, QWidget *card);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _setPressed(bool pressed);
    void startDrag();

    NavSlotOption _option;
    bool _pressed = false;
    bool _dragging = false;
    bool _dragStarted = false;
    AnimationController *_press;
    QTimer _longPress;
};

class NavSwapOptionList final : public QWidget {
    Q_OBJECT
public:
    explicit NavSwapOptionList(QWidget *parent = nullptr);

    void setOptions(const QList<NavSlotOption> &options);
    [[nodiscard]] const QList<NavOptionCard *> &cards() const { return _cards; }
    [[nodiscard]] NavOptionCard *card(int tabIndex) const;

    // Room below the last line for the cards' shadows.
    static constexpr int kShadowRoom = 22;

    // The height the cards take; the widget is kShadowRoom taller.
    [[nodiscard]] int contentHeightForWidth(int width) const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void assign(const NavSlotOption &option, QWidget *card);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutCards();

    QList<NavSlotOption> _options;
    QList<NavOptionCard *> _cards;
};

} // namespace lectorio
