#pragma once

// The views of a hymn's sheet, in the order the switch offers them, stored by name.

#include <QString>

#include <optional>

namespace lectorio {

enum class HymnSheetView { sheet, notes, lyrics, portrait };

[[nodiscard]] QString hymnSheetViewName(HymnSheetView view);
[[nodiscard]] QString hymnSheetViewLabel(HymnSheetView view);
// None for a name no view has.
[[nodiscard]] std::optional<HymnSheetView> hymnSheetViewNamed(const QString &name);

} // namespace lectorio
