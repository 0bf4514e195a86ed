#pragma once

// The confession screens' one way to load the documents they show.

#include "models/confessions/confession_document.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

using ConfessionDocumentsLoader = std::function<QCoro::Task<QList<ConfessionDocument>>()>;

// What the loader gives; none when it fails, the failure logged after
// `context` ("[Confessions] quiz not loaded").
[[nodiscard]] QCoro::Task<std::optional<QList<ConfessionDocument>>>
loadConfessionDocuments(ConfessionDocumentsLoader loader, QString context);

} // namespace lectorio
