#pragma once

// What a Lottie file expands to once loaded, checked before the renderer sees
// it: a file of a few hundred bytes can ask for a billion copies of a shape,
// which the renderer allocates and dies of.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lectorio {

struct LottieLimits {
    int maxSide = 4096;              // canvas width and height
    int maxFrames = 36'000;          // twenty minutes at 30 frames a second
    int maxRepeaterCopies = 1'000;   // one repeater's copies
    double maxShapes = 50'000;       // shapes once every repeater and precomposition is expanded
    double maxLayers = 2'000;        // layers once every precomposition is expanded
};

// Why the file is refused, or nothing when it is within the limits; text that
// is not JSON is left to the renderer to refuse.
[[nodiscard]] std::optional<QString> lottieExpansionProblem(const QByteArray &bytes, const LottieLimits &limits = {});

} // namespace lectorio
