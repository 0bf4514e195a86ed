#pragma once

#include "platform/connectivity_source.h"

#include <QList>

namespace lectorio {

enum class NetworkType { offline, wifi, cellular, other };

// An empty list or one of only "no connection" is offline; a wired link counts as Wi-Fi.
[[nodiscard]] NetworkType networkTypeOf(const QList<ConnectionKind> &kinds);
[[nodiscard]] bool isOfflineList(const QList<ConnectionKind> &kinds);

} // namespace lectorio
