#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace lectorio {

struct Topic;

// The topic's "#RRGGBB" (or "#AARRGGBB") colour, opaque unless it names its
// alpha; the primary colour for a colour text that is not hexadecimal or does
// not fit 64 bits, the muted text colour for an unknown topic.
[[nodiscard]] QColor topicColorFrom(const QList<Topic> &topics, const QString &topicId);

} // namespace lectorio
