#pragma once

#include "shared/state/nav_slot_option.h"

#include <QMap>
#include <QObject>
#include <QSet>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PreferenceStore;

// Which tab each of the four customisable bottom-bar slots (1, 2, 4, 5; the
// middle position is the fixed Bible seal) shows. A device preference, not
// per user: loads and repairs the stored layout, swaps on change.
class TabConfigStore final : public QObject {
    Q_OBJECT
public:
    // Slot order of every loop; the tie-breaks depend on it.
    static constexpr int kSlots[] = {1, 2, 4, 5};

    // Holds the default layout until initialize has run.
    explicit TabConfigStore(PreferenceStore &preferences, QObject *parent = nullptr);

    // Loads the stored slots, migrates the old default once, fills and
    // de-duplicates, then notifies once.
    QCoro::Task<> initialize();

    [[nodiscard]] int tabForSlot(int slot) const;
    [[nodiscard]] QSet<int> usedTabs() const;
    [[nodiscard]] NavSlotOption optionForSlot(int slot) const;

    // Puts the tab into the slot, swapping with the slot that showed it;
    // notifies before writing. Unknown slots and no-ops do nothing.
    QCoro::Task<> setSlot(int slot, int tabIndex);

    [[nodiscard]] static QString slotKey(int slot);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] static int _defaultFor(int slot);
    [[nodiscard]] static NavSlotOption _optionFor(int tabIndex, int fallbackTabIndex);
    [[nodiscard]] static bool _isOffered(int tabIndex);
    [[nodiscard]] static int _unusedTab(QSet<int> &used);
    [[nodiscard]] static bool _isSpotlightOnlyWrite(const QMap<int, int> &stored);
    [[nodiscard]] QMap<int, int> _readStoredSlots() const;
    void _dedupe();

    PreferenceStore &_preferences;
    QMap<int, int> _slots;
};

} // namespace lectorio
