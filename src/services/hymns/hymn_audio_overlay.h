#pragma once

// Recording addresses of the backend's hymn catalogue laid over a library.

#include "models/hymns/hymn_library.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace lectorio {

// The three recording addresses of one catalogue row.
struct HymnAudioRow {
    std::optional<QString> plain;
    std::optional<QString> piano;
    std::optional<QString> organ;
};

inline constexpr std::chrono::seconds kHymnAudioOverlayLimit{5};

// The library with every appearance's addresses replaced where the catalogue
// has one. Unconfigured, failing or slower than `limit`: the library as given.
QCoro::Task<HymnLibrary> applyAudioOverlay(HymnLibrary library,
                                           std::chrono::milliseconds limit = kHymnAudioOverlayLimit);

// The appearance with the row's addresses where the row has them.
[[nodiscard]] HymnalAppearance _overlayed(const HymnalAppearance &appearance, const std::optional<HymnAudioRow> &row);

} // namespace lectorio
