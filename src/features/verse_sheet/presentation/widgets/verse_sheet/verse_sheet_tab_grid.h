#pragma once

// The verse sheet's tab grid: two rows of three buttons, where "References"
// and "Notes" stand for their groups, and below it the strip of the active
// group's tabs.

#include "features/verse_sheet/application/verse_sheet_tab.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class SelectableChip;

class VerseSheetTabGrid final : public QWidget {
    Q_OBJECT
public:
    VerseSheetTabGrid(VerseSheetTab selected, std::function<void(VerseSheetTab)> onSelect, QWidget *parent = nullptr);

    // The grid's or the strip's button of that label; none when not shown.
    [[nodiscard]] SelectableChip *button(const QString &label) const;
    [[nodiscard]] QWidget *strip() const { return _strip; }
    // Whether the strip below holds the tabs it would hold with that tab chosen.
    [[nodiscard]] bool showsStripFor(VerseSheetTab selected) const;
    // Another tab chosen, on the same buttons.
    void setSelected(VerseSheetTab selected);

private:
    VerseSheetTab _selected;
    QList<VerseSheetTab> _stripTabs;
    QList<std::pair<VerseSheetTab, SelectableChip *>> _buttons;
    QList<std::pair<VerseSheetTab, SelectableChip *>> _stripButtons;
    QWidget *_strip = nullptr;
};

} // namespace lectorio
