#pragma once

// A chip of the studies tab's filter strip: a label, an optional leading
// icon, and the primary colour while its filter is on.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace lectorio {

class SelectableChip;

[[nodiscard]] SelectableChip *makeStudyFilterChip(QString label, std::optional<QString> icon, bool selected,
                                                  std::function<void()> onTap, QWidget *parent = nullptr);

} // namespace lectorio
