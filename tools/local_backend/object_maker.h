#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio::local {

// The work that makes one storage object: run off the serving thread, it
// gives the object's bytes or throws.
using ObjectWork = std::function<QByteArray()>;
// For an object name of its bucket, the work that makes it, or none when it makes no such object.
using ObjectMaker = std::function<std::optional<ObjectWork>(const QString &name)>;

} // namespace lectorio::local
