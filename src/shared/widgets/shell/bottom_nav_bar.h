#pragma once

// The narrow layout's bar: four slot entries around the Bible seal, either
// floating (a rounded bar inset from the edges) or attached to the bottom edge.

#include "shared/state/nav_slot_option.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class CenterSealNavItem;
class OvalNavItem;

class BottomNavBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFloatingBox = 96;
    static constexpr int kFloatingBar = 68;
    static constexpr int kSealGap = 88;
    static constexpr int kAttachedBox = 82;
    static constexpr int kAttachedBar = 58;

    explicit BottomNavBar(QWidget *parent = nullptr);

    void setAttached(bool attached);
    [[nodiscard]] bool attached() const { return _attached; }
    void setBottomInset(double inset);
    void setSelectedIndex(int index);
    // The options of slots 1, 2, 4 and 5, left to right.
    void setSlotOptions(const QList<NavSlotOption> &options);
    [[nodiscard]] int preferredHeight() const;

    [[nodiscard]] const QList<OvalNavItem *> &slotItems() const { return _items; }
    [[nodiscard]] CenterSealNavItem *seal() const { return _seal; }
    // The bar's own rectangle (the rounded or attached surface).
    [[nodiscard]] QRectF barRect() const;

Q_SIGNALS:
    void tabTapped(int tabIndex);
    void slotHeld(int slot, QWidget *item);
    void sealHeld(QWidget *circleContext);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutEntries();

    QList<OvalNavItem *> _items;
    CenterSealNavItem *_seal;
    bool _attached = false;
    double _inset = 0;
};

} // namespace lectorio
