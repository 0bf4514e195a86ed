#pragma once

// The verse sheet's tab grid: two rows of three buttons, where "References"
// and "Notes" stand for their groups, and below it the strip of the active
// group's tabs.

#include "features/verse_sheet/application/verse_sheet_tab.h"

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

private:
    QWidget *_strip = nullptr;
};

} // namespace lectorio
