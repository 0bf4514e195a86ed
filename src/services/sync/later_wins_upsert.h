#pragma once

// Upserts of rows that carry "updated_at" to a backend that never lets a copy
// replace a row changed later, nor an older live copy revive a tombstone: it
// leaves such a row as it is and out of the written rows. The answer names
// the rows left so, which the caller settles by pulling.

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BackendClient;

// For the signed-in user. `keyColumn` tells the rows apart within the request;
// the values of the refused rows' keys, in the order sent. Throws what the
// request throws.
QCoro::Task<QStringList> upsertUnlessChangedLater(BackendClient &client, QString table, Json rows, QStringList conflict,
                                                  QString keyColumn);

// The keys of `sent` rows missing from `written` (text keys as they are,
// others as their JSON text).
[[nodiscard]] QStringList refusedRowKeys(const Json &sent, const Json &written, const std::string &keyColumn);

} // namespace lectorio
