#pragma once

// Addresses as the player's logs may show them: a signed address's query
// grants access, so queries, fragments and user info never reach a log.

#include <QString>
#include <QStringList>

namespace lectorio {

// A web address without query, fragment or user info; a file path unchanged.
[[nodiscard]] QString loggableAddress(const QString &address);
[[nodiscard]] QString loggableAddresses(const QStringList &addresses);
// The error text with every occurrence of the addresses made loggable.
[[nodiscard]] QString loggableError(QString error, const QStringList &addresses);

} // namespace lectorio
