#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace lectorio {

// The product website's "/open" address, the form the deep-link service accepts.
[[nodiscard]] QString shareBaseUrl();

// The public link that opens a destination: "to" = key, then the further
// parameters in their order (one named "to" replaces the key).
[[nodiscard]] QString buildShareUrl(const QString &key, const QList<QPair<QString, QString>> &params = {});

} // namespace lectorio
