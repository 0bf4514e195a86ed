#pragma once

// What a step view shows while it loads and when it has nothing to show.

#include <QString>

class QWidget;

namespace lectorio {

// The centred muted text.
[[nodiscard]] QWidget *devotionalStepMessage(const QString &text);

} // namespace lectorio
