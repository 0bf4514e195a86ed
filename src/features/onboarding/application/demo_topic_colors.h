#pragma once

// The chip colour of each topic the demo and showcase slides name; a topic
// missing here takes the palette's muted text colour.

#include <QHash>
#include <QString>

#include <optional>

namespace lectorio {

// ARGB colours by topic key.
[[nodiscard]] const QHash<QString, quint32> &demoTopicColors();
[[nodiscard]] std::optional<quint32> demoTopicColor(const QString &key);

} // namespace lectorio
