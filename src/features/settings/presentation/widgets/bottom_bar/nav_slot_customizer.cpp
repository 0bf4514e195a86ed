/*
 * Stacks the list of unused options, the bar replica and a caption, and turns what the user does
 * with them into writes to the tab store. A tapped option flies to the selected slot before it is
 * stored, a held slot opens a quick swap, and a dropped option is stored at once. The widgets are
 * not changed directly by any of these: the store's changed signal leads to refresh, which reads
 * every slot again.
 */
#include "features/settings/presentation/widgets/bottom_bar/nav_slot_customizer.h"

#include "features/settings/presentation/widgets/bottom_bar/nav_bar_replica.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_swap_option_list.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/navigation/nav_bar_hero.h"
#include "shared/widgets/navigation/nav_slot_flight.h"
#include "shared/widgets/navigation/nav_slot_quick_swap.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

namespace lectorio {

namespace {

KitTextStyle customizerCaptionStyle()
{
    return {.font = kitFont(12.5), .colour = &AppColors::textMuted, .lineHeight = 1.4,
            .alignment = Qt::AlignHCenter | Qt::AlignTop};
}

} // namespace

NavSlotCustomizer::NavSlotCustomizer(TabConfigStore &store, bool heroEnabled, QWidget *parent)
    : QWidget(parent), _store(store), _list(new NavSwapOptionList(this)),
      _caption(new KitText(QStringLiteral("Nothing here is permanent — tap and hold slots."), customizerCaptionStyle(), this)),
      _replica(new NavBarReplica(this))
{
    setObjectName(QStringLiteral("NavSlotCustomizer"));
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    if (heroEnabled)
        new NavBarHero(_replica);
    // Above the caption: the hint's fingertip reaches over it.
    _replica->raise();
    connect(_list, &NavSwapOptionList::assign, this, &NavSlotCustomizer::_assignFromRow);
    // Selecting a slot only moves the highlight and the hint and sets the target for the next
    // tapped option; the store is not touched.
    connect(_replica, &NavBarReplica::slotSelected, this, [this](int slot) {
        _selectedSlot = slot;
        _replica->setSelectedSlot(slot);
        _replica->setHintSlot(slot);
    });
    connect(_replica, &NavBarReplica::slotHeld, this, &NavSlotCustomizer::_swap);
    connect(_replica, &NavBarReplica::optionDropped, this, &NavSlotCustomizer::_commit);
    connect(&store, &TabConfigStore::changed, this, &NavSlotCustomizer::refresh);
    _replica->setSelectedSlot(_selectedSlot);
    _replica->setHintSlot(_selectedSlot);
    refresh();
}

QList<NavSlotOption> NavSlotCustomizer::freeOptions() const
{
    const QSet<int> used = _store.usedTabs();
    QList<NavSlotOption> free;
    for (const NavSlotOption &option : navSlotOptions())
        if (!used.contains(option.tabIndex))
            free.append(option);
    return free;
}

// Reads the free options and the slots together, so an option that moves onto the bar leaves the
// list in the same pass. The list's height may change with its content, hence the new layout and
// the call to updateGeometry.
void NavSlotCustomizer::refresh()
{
    _list->setOptions(freeOptions());
    QMap<int, NavSlotOption> slotOptions;
    for (int slot : TabConfigStore::kSlots)
        slotOptions.insert(slot, _store.optionForSlot(slot));
    _replica->setOptions(slotOptions);
    layoutParts();
    updateGeometry();
}

// Counts only the replica's 84 px box, not its full 176 px widget, because the overflow lies over
// the neighbouring parts. It must add up the same parts as layoutParts.
int NavSlotCustomizer::heightForWidth(int width) const
{
    const int list = _list->contentHeightForWidth(width);
    const int caption = KitText::heightFor(_caption->text(), _caption->style(), width);
    return list + kListGap + NavBarReplica::kHeight + kCaptionGap + caption;
}

QSize NavSlotCustomizer::sizeHint() const { return QSize(360, heightForWidth(360)); }

void NavSlotCustomizer::resizeEvent(QResizeEvent *) { layoutParts(); }

void NavSlotCustomizer::layoutParts()
{
    const int w = width();
    const int list = _list->contentHeightForWidth(w);
    _list->setGeometry(0, 0, w, _list->heightForWidth(w));
    const int replicaTop = list + kListGap;
    // The widget starts 16 px above its box and ends 76 px below it. With a list of 100 px the box
    // is at 126, the widget spans 110 to 286 and the caption starts at 258, so the lowest 28 px
    // reach over the caption.
    _replica->setGeometry(0, replicaTop - NavBarReplica::kOverflowAbove, w,
                          NavBarReplica::kOverflowAbove + NavBarReplica::kHeight + NavBarReplica::kOverflowBelow);
    const int captionTop = replicaTop + NavBarReplica::kHeight + kCaptionGap;
    _caption->setGeometry(0, captionTop, w, KitText::heightFor(_caption->text(), _caption->style(), w));
}

std::optional<QRectF> NavSlotCustomizer::_rectOf(int slot) const { return windowRectOf(_replica->item(slot)); }

// Starts the write without waiting for it. The page shows the new option only once the store
// reports the change.
void NavSlotCustomizer::_commit(int slot, const NavSlotOption &option)
{
    startDetached(_store.setSlot(slot, option.tabIndex));
}

void NavSlotCustomizer::_assignFromRow(const NavSlotOption &option, QWidget *card)
{
    // One flight at a time: options tapped while one is in the air are ignored.
    if (_flying)
        return;
    const std::optional<QRectF> from = windowRectOf(card);
    const std::optional<QRectF> to = _rectOf(_selectedSlot);
    // Without both window rectangles there is no path to fly, so the option is stored straight
    // away.
    if (!from || !to) {
        _commit(_selectedSlot, option);
        return;
    }
    _flying = true;
    // Fixes the target at the start, so selecting another slot during the flight does not redirect
    // it.
    const int slot = _selectedSlot;
    // The callback can run after this widget is destroyed, so it goes through a guarded pointer.
    QPointer<NavSlotCustomizer> self(this);
    runNavSlotFlight(this, *from, [self, slot, option] {
        if (!self)
            return;
        self->_flying = false;
        // Only while the page still shows: a closed page changes nothing.
        if (self->isVisible())
            self->_commit(slot, option);
    }, option, *to);
}

// Offers the free options for a held slot. Nothing opens when every option is already on the bar.
void NavSlotCustomizer::_swap(int slot, QWidget *slotView)
{
    const std::optional<QRectF> held = windowRectOf(slotView);
    if (!held)
        return;
    const QList<NavSlotOption> free = freeOptions();
    if (free.isEmpty())
        return;
    // The callbacks hold the store rather than this widget, so unlike a flight from the list, a
    // pick made here is stored even if the page has closed meanwhile. The slot's rectangle is
    // copied because its view may be gone by then.
    QPointer<TabConfigStore> store(&_store);
    QPointer<QWidget> view(slotView);
    const QRectF slotRect = *held;
    showNavSlotQuickSwap(slotRect, slotView, free, [store, view, slotRect, slot](const NavSlotOption &option,
                                                                                 const QRectF &from) {
        landNavSlotPick(view, slotRect, option, from, [store, slot, option] {
            if (store)
                startDetached(store->setSlot(slot, option.tabIndex));
        });
    });
}

} // namespace lectorio
