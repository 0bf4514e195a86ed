#pragma once

#include <QStringList>

namespace lectorio {

// The welcome carousel's slides: "welcome", "appearance", "library_setup".
[[nodiscard]] QStringList welcomeSlideKeys();
// "welcome", "appearance", then "nav_swap" and "notifications" when asked
// for, then "library_setup".
[[nodiscard]] QStringList _slideKeys(bool navSwap, bool notifications);
// Every key the operators' funnel counts as a live slide, in order.
[[nodiscard]] QStringList liveFunnelSlideKeys();

} // namespace lectorio
