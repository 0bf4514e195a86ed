#pragma once

// The church traditions of letters: their colours and the order they are
// listed in, shared by every screen that marks or groups traditions.

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

// Opaque ARGB by the lower-cased name, matched exactly; #2DA66F for any other.
[[nodiscard]] quint32 traditionColorArgb(const QString &tradition);
// Whether the lower-cased name contains "catholic".
[[nodiscard]] bool isCatholicTradition(const QString &tradition);
// The names that are not catholic, then the catholic ones, each in their order.
[[nodiscard]] QStringList catholicTraditionsLast(const QStringList &traditions);
// Patristic, Reformed, Lutheran and Anglican first when present (exact
// names), the rest in the given order, the catholic ones last.
[[nodiscard]] QStringList orderedTraditions(const QStringList &traditions);

} // namespace lectorio
