/*
 * Keeps a slot-to-tab map that always covers the four slots and, once loaded, aims to show each
 * tab only once. Loading takes the valid stored values, fills the gaps from the defaults and
 * alternatives, then removes duplicates. Slots filled or repaired this way are not written back;
 * only setSlot persists tabs. Lookups by slot fall back to the default layout, and the option
 * lookup falls back further through the catalogue.
 */
#include "shared/state/tab_config_store.h"

#include "platform/preference_store.h"

#include <array>

namespace lectorio {

namespace {

const QString kLayoutMigratedKey = QStringLiteral("nav_default_layout_v2");
constexpr int kTodayTab = 7;
constexpr int kJournalTab = 9;

// Slot number to tab index, for slots 1, 2, 4, 5.
using Layout = std::array<std::pair<int, int>, 4>;

constexpr Layout kDefaultLayout{{{1, 8}, {2, 12}, {4, 9}, {5, 6}}};
// Tried in order, only while loading, when a default is already taken.
constexpr std::array<Layout, 3> kAlternativeLayouts{{
    {{{1, 8}, {2, 12}, {4, 6}, {5, 9}}},
    {{{1, 8}, {2, 12}, {4, 6}, {5, 5}}},
    {{{1, 7}, {2, 8}, {4, 3}, {5, 6}}},
}};

std::optional<int> tabIn(const Layout &layout, int slot)
{
    for (const auto &[s, tab] : layout)
        if (s == slot)
            return tab;
    return std::nullopt;
}

} // namespace

TabConfigStore::TabConfigStore(PreferenceStore &preferences, QObject *parent)
    : QObject(parent), _preferences(preferences)
{
    // Fills all four keys at once, because setSlot ignores a slot that is not in the map.
    for (const auto &[slot, tab] : kDefaultLayout)
        _slots.insert(slot, tab);
}

QString TabConfigStore::slotKey(int slot) { return QStringLiteral("nav_slot%1_tab_index").arg(slot); }

QCoro::Task<> TabConfigStore::initialize()
{
    QMap<int, int> stored = _readStoredSlots();

    const auto migrated = _preferences.get(kLayoutMigratedKey);
    // A missing flag or one of another type counts as not migrated. It is set whether or not the
    // layout is reset, so a later choice of slot 1 = 9 survives the next start.
    if (!(migrated && std::holds_alternative<bool>(*migrated) && std::get<bool>(*migrated))) {
        _preferences.setBool(kLayoutMigratedKey, true);
        // The old default wrote only slot 1 = Journal; such a layout starts over.
        if (_isSpotlightOnlyWrite(stored)) {
            _preferences.remove(slotKey(1));
            stored.clear();
        }
    }

    // Holds every stored tab before any gap is filled, so a default for slot 1 also gives way to a
    // tab stored in slot 5.
    QSet<int> used(stored.cbegin(), stored.cend());
    for (const int slot : kSlots) {
        if (stored.contains(slot)) {
            _slots[slot] = stored.value(slot);
            continue;
        }
        int candidate = _defaultFor(slot);
        // Each pass tests the previous candidate, so the last one is tested after the loop. With
        // only slot 1 = 12 stored, slot 2 tries 12, 12 and 12 again, then gets 8 from the third
        // alternative.
        for (const Layout &layout : kAlternativeLayouts) {
            if (!used.contains(candidate))
                break;
            candidate = tabIn(layout, slot).value_or(candidate);
        }
        if (!used.contains(candidate)) {
            used.insert(candidate);
            _slots[slot] = candidate;
        } else {
            _slots[slot] = _unusedTab(used);
        }
    }
    // Filled slots avoid the used tabs, but two stored slots may still hold the same one.
    _dedupe();
    Q_EMIT changed();
    co_return;
}

int TabConfigStore::tabForSlot(int slot) const { return _slots.value(slot, _defaultFor(slot)); }

QSet<int> TabConfigStore::usedTabs() const { return QSet<int>(_slots.cbegin(), _slots.cend()); }

NavSlotOption TabConfigStore::optionForSlot(int slot) const { return _optionFor(tabForSlot(slot), _defaultFor(slot)); }

QCoro::Task<> TabConfigStore::setSlot(int slot, int tabIndex)
{
    if (!_slots.contains(slot) || _slots.value(slot) == tabIndex)
        co_return;
    // The swap hands this tab to the slot that held the new one. From the default layout,
    // setSlot(1, 9) gives slot 1 tab 9 and slot 4 tab 8. Both change before the signal, so
    // listeners don't see the half-made swap.
    const int previous = _slots.value(slot);
    QList<int> swapped;
    for (const int other : kSlots)
        if (other != slot && _slots.value(other) == tabIndex)
            swapped.append(other);
    _slots[slot] = tabIndex;
    for (const int other : std::as_const(swapped))
        _slots[other] = previous;
    Q_EMIT changed();

    _preferences.setInt(slotKey(slot), tabIndex);
    for (const int other : std::as_const(swapped))
        _preferences.setInt(slotKey(other), previous);
}

int TabConfigStore::_defaultFor(int slot)
{
    // An unknown slot gets the default of slot 2, so slot 3 yields 12. The fallback is evaluated
    // on every call, so the default layout must keep an entry for slot 2.
    return tabIn(kDefaultLayout, slot).value_or(*tabIn(kDefaultLayout, 2));
}

NavSlotOption TabConfigStore::_optionFor(int tabIndex, int fallbackTabIndex)
{
    const QList<NavSlotOption> &options = navSlotOptions();
    // The wanted tab is the outer loop, so it wins over the fallback wherever the two stand in the
    // catalogue.
    for (const int wanted : {tabIndex, fallbackTabIndex})
        for (const NavSlotOption &option : options)
            if (option.tabIndex == wanted)
                return option;
    for (const NavSlotOption &option : options)
        if (option.tabIndex == kTodayTab)
            return option;
    // Needs a catalogue with at least one option.
    return options.constFirst();
}

bool TabConfigStore::_isOffered(int tabIndex)
{
    for (const NavSlotOption &option : navSlotOptions())
        if (option.tabIndex == tabIndex)
            return true;
    return false;
}

// Marks the tab it returns as used, so the next gap gets another one. If the whole catalogue is
// taken, the result is a repeat.
int TabConfigStore::_unusedTab(QSet<int> &used)
{
    for (const NavSlotOption &option : navSlotOptions())
        if (!used.contains(option.tabIndex)) {
            used.insert(option.tabIndex);
            return option.tabIndex;
        }
    return kTodayTab;
}

bool TabConfigStore::_isSpotlightOnlyWrite(const QMap<int, int> &stored)
{
    return stored.size() == 1 && stored.contains(1) && stored.value(1) == kJournalTab;
}

QMap<int, int> TabConfigStore::_readStoredSlots() const
{
    QMap<int, int> stored;
    for (const int slot : kSlots) {
        // A value of another kind, or a tab outside the catalogue, counts as absent.
        const auto value = _preferences.get(slotKey(slot));
        if (!value || !std::holds_alternative<qint64>(*value))
            continue;
        const qint64 tab = std::get<qint64>(*value);
        // The range is tested before narrowing: 4294967303 would become 7 as a 32-bit int and pass
        // as a real tab.
        if (tab >= 0 && tab <= 12 && _isOffered(int(tab)))
            stored.insert(slot, int(tab));
    }
    return stored;
}

// The earliest slot keeps a shared tab, and later ones take their default or the first free
// catalogue entry. Only earlier slots count as seen, so a replacement may take a later slot's tab,
// which is then replaced in turn: 8, 8, 12, 6 becomes 8, 12, 9, 6.
void TabConfigStore::_dedupe()
{
    QSet<int> seen;
    for (const int slot : kSlots) {
        const int value = _slots.value(slot, _defaultFor(slot));
        if (!seen.contains(value)) {
            seen.insert(value);
            _slots[slot] = value;
            continue;
        }
        int replacement = kTodayTab;
        QList<int> candidates{_defaultFor(slot)};
        for (const NavSlotOption &option : navSlotOptions())
            candidates.append(option.tabIndex);
        for (const int candidate : std::as_const(candidates))
            if (!seen.contains(candidate)) {
                replacement = candidate;
                seen.insert(candidate);
                break;
            }
        _slots[slot] = replacement;
    }
}

} // namespace lectorio
