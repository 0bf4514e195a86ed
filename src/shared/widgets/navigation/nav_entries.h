#pragma once

// The entries of the narrow layout's bar: one per customisable slot, and the
// fixed centre seal that opens the Bible. A tap selects; a long press fires
// the hold action announced by a charging underline.

#include "shared/state/nav_slot_option.h"

#include <QWidget>

class QVariantAnimation;

namespace lectorio {

class NavHoldCharge;

class NavEntryBase : public QWidget {
    Q_OBJECT
public:
    explicit NavEntryBase(QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return _selected; }
    void setHoldEnabled(bool enabled) { _holdEnabled = enabled; }
    [[nodiscard]] NavHoldCharge *holdCharge() const { return _charge; }

Q_SIGNALS:
    void tapped();
    void held();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

    NavHoldCharge *_charge;
    bool _selected = false;
    bool _holdEnabled = false;
    bool _pressed = false;
};

// A slot's entry: glyph over label.
class OvalNavItem final : public NavEntryBase {
    Q_OBJECT
public:
    static constexpr int kSwapMs = 280;

    explicit OvalNavItem(QWidget *parent = nullptr);

    // A new option (another tab in the slot) pops in while the old one fades.
    void setOption(const NavSlotOption &option);
    [[nodiscard]] const NavSlotOption &option() const { return _option; }
    void setOffsets(double glyphOffset, double labelOffset);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintContent(QPainter &painter, const NavSlotOption &option, double scale, double opacity);

    NavSlotOption _option;
    std::optional<NavSlotOption> _previous;
    QVariantAnimation *_swap;
    double _glyphOffset = -3;
    double _labelOffset = -3;
};

// The centre seal: the app image in a circle over "Bible".
class CenterSealNavItem final : public NavEntryBase {
    Q_OBJECT
public:
    static constexpr int kWidth = 96;
    static constexpr int kCircle = 66;

    explicit CenterSealNavItem(QWidget *parent = nullptr);

    void setLift(double lift, double labelOffset);
    // The circle's rectangle in this entry's coordinates.
    [[nodiscard]] QRectF circleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _lift = 4;
    double _labelOffset = 1;
};

// The outline (and the glow when selected) of an entry's circle.
void paintNavDisc(QPainter &painter, const QRectF &circle, bool selected);

} // namespace lectorio
