#pragma once

// Where the translation dropdown hangs under its anchor: the panel's width
// and left edge, the caret pointing at the anchor's centre, and the
// panel's greatest height.

#include <QRectF>
#include <QSizeF>

namespace lectorio {

struct TranslationDropdownPlacement {
    static constexpr double kCaretWidth = 20;
    static constexpr double kCaretHeight = 9;

    double left = 0;
    double width = 0;
    double caretTop = 0;
    double caretLeft = 0;
    // The panel starts 1 above the caret's base, covering it.
    double panelTop = 0;
    double maxHeight = 0;
};

[[nodiscard]] TranslationDropdownPlacement placeTranslationDropdown(const QSizeF &screen, const QRectF &anchor);

} // namespace lectorio
