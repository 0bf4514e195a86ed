#include "services/asset_packs/asset_size_limits.h"

#include <array>
#include <utility>

namespace lectorio {
namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// The largest real text asset is the commentary index (4 MB); the definitions
// pack's five dictionaries (26 MB together) are the one larger kind.
constexpr qint64 kDefaultLimit = 48 * kMegabyte;
constexpr std::array kLimitsByPrefix{
    std::pair{"assets/lexicons/", 128 * kMegabyte},
    std::pair{"assets/topics/", 16 * kMegabyte},
    std::pair{"assets/readings/", 16 * kMegabyte},
};

} // namespace

qint64 assetSizeLimit(const QString &assetPath)
{
    for (const auto &[prefix, limit] : kLimitsByPrefix)
        if (assetPath.startsWith(QLatin1String(prefix)))
            return limit;
    return kDefaultLimit;
}

} // namespace lectorio
