#pragma once

// The built-in topics a hymn is tagged with, in the order the backend lists them.

#include "models/study/topic.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Waits for the topic associations; ids without a built-in topic are skipped. Throws what the load throws.
QCoro::Task<QList<Topic>> builtInTopicsOfHymn(QString hymnId);

} // namespace lectorio
