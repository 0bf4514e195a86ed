#pragma once

// The name a scan's new topic takes beside the topics already there.

#include "models/study/topic.h"

#include <QList>
#include <QString>

namespace lectorio {

// The name itself when no topic bears it (letter case aside); else the name
// marked as a scan's, "Faith (AI scan)", then "Faith (AI scan 2)", and on.
[[nodiscard]] QString distinctScanTopicName(const QString &name, const QList<Topic> &topics);

} // namespace lectorio
