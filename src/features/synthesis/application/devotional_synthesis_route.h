#pragma once

// What "/devotional/synthesis?book=&chapter=&verse=&level=[&hard=1]" asks
// the full-screen synthesis for.

#include <QString>

#include <optional>

namespace lectorio {

struct DevotionalSynthesisRoute {
    std::optional<QString> book;
    std::optional<int> chapter;
    // The leading verse of a range ("12-14" is 12).
    std::optional<int> verse;
    // 1 when missing or not a number.
    int level = 1;
    // Only "1" is the hard variant.
    bool hard = false;
    friend bool operator==(const DevotionalSynthesisRoute &, const DevotionalSynthesisRoute &) = default;
};

[[nodiscard]] DevotionalSynthesisRoute devotionalSynthesisRouteOf(const QString &location);

} // namespace lectorio
