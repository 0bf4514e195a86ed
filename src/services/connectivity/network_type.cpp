/*
 * Reduces the platform's list of connections to one network type by testing the kinds in a fixed
 * order.
 */
#include "services/connectivity/network_type.h"

#include <algorithm>

namespace lectorio {

bool isOfflineList(const QList<ConnectionKind> &kinds)
{
    // all_of holds for an empty list, which makes no connections count as offline.
    return std::all_of(kinds.cbegin(), kinds.cend(), [](ConnectionKind kind) { return kind == ConnectionKind::none; });
}

NetworkType networkTypeOf(const QList<ConnectionKind> &kinds)
{
    if (isOfflineList(kinds))
        return NetworkType::offline;
    // The order settles mixed lists: mobile with wifi gives wifi, none with mobile gives cellular.
    if (kinds.contains(ConnectionKind::wifi) || kinds.contains(ConnectionKind::ethernet))
        return NetworkType::wifi;
    if (kinds.contains(ConnectionKind::mobile))
        return NetworkType::cellular;
    return NetworkType::other;
}

} // namespace lectorio
