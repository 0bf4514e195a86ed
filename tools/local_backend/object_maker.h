#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace lectorio::local {

// An object's bytes, or why it was not made and the status that answers it.
struct MadeObject {
    std::optional<QByteArray> bytes;
    int status = 500;
    std::string failure;
};

// A making under way: its outcome once done, and what to call when the one
// who asked goes before it is done.
struct ObjectMaking {
    QFuture<MadeObject> outcome;
    std::function<void()> abandon;
};

// The work that makes one storage object: run off the serving thread, it
// gives the object's bytes or throws.
using ObjectWork = std::function<QByteArray()>;
// For an object name of its bucket, the making of it, or none when it makes no such object.
using ObjectMaker = std::function<std::optional<ObjectMaking>(const QString &name)>;

// `work` run on the global thread pool.
[[nodiscard]] ObjectMaking runObjectWork(ObjectWork work);
// A making answered 503 at once: the server is too busy to start it.
[[nodiscard]] ObjectMaking busyMaking(const char *why);

} // namespace lectorio::local
