#pragma once

// The bottom-links page's section: the options not on the bar, the bar's
// replica with its highlighted slot, and a caption. Every change goes to the
// tab configuration store; a tapped option first flies into its slot.

#include "shared/state/nav_slot_option.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace lectorio {

class KitText;
class NavBarReplica;
class NavSwapOptionList;
class TabConfigStore;

class NavSlotCustomizer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListGap = 26;
    static constexpr int kCaptionGap = 48;

    NavSlotCustomizer(TabConfigStore &store, bool heroEnabled, QWidget *parent = nullptr);

    [[nodiscard]] int selectedSlot() const { return _selectedSlot; }
    [[nodiscard]] bool isFlying() const { return _flying; }
    [[nodiscard]] NavSwapOptionList *optionList() const { return _list; }
    [[nodiscard]] NavBarReplica *replica() const { return _replica; }
    [[nodiscard]] KitText *caption() const { return _caption; }
    // The options not on the bar, in catalogue order.
    [[nodiscard]] QList<NavSlotOption> freeOptions() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

    void _commit(int slot, const NavSlotOption &option);
    void _swap(int slot, QWidget *slotView);
    void _assignFromRow(const NavSlotOption &option, QWidget *card);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void layoutParts();
    [[nodiscard]] std::optional<QRectF> _rectOf(int slot) const;

    TabConfigStore &_store;
    NavSwapOptionList *_list;
    KitText *_caption;
    NavBarReplica *_replica;
    int _selectedSlot = 2;
    bool _flying = false;
};

} // namespace lectorio
