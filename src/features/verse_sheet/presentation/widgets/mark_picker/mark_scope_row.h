#pragma once

// The marks already on the text: "New" first, then one chip per mark with
// its colour dot and its label, or its style's name without one.

#include "models/study/markup.h"

#include <QList>

#include <functional>
#include <optional>

class QWidget;

namespace lectorio {

class MarkChipRow;

// None without marks. `onSelect` gets the tapped mark, or none for "New".
[[nodiscard]] MarkChipRow *buildMarkScopeRow(const QList<Markup> &marks, const std::optional<QString> &editedId,
                                             std::function<void(const std::optional<Markup> &)> onSelect,
                                             QWidget *parent = nullptr);
// What a mark's chip reads.
[[nodiscard]] QString markChipLabel(const Markup &mark);

} // namespace lectorio
