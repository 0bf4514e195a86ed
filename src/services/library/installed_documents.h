#pragma once

// The JSON documents of installed items, read from disk once per item and
// kept. Concurrent loads of one item share one read; a read that a drop
// (install, uninstall, prune) overtook still answers its callers but is not
// kept, so a removed or replaced item is never served from memory again.

#include "utils/async.h"
#include "utils/json.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

// A read-only installed document; null when there is none.
using InstalledDocument = std::shared_ptr<const Json>;

class InstalledDocuments final {
public:
    using Read = std::function<QCoro::Task<InstalledDocument>()>;

    // The kept document, else the running read of id, else a new one started
    // with `read` (which must not be a capturing coroutine lambda). The owner
    // must outlive every load.
    QCoro::Task<InstalledDocument> load(const QString &id, const Read &read);
    void drop(const QString &id);
    void clear();

    // The file decoded as a JSON object; none when it cannot be read or decoded, or is larger in
    // bytes or values than an install lets in.
    static QCoro::Task<InstalledDocument> readJsonFile(QString path);

private:
    using Load = SharedTask<InstalledDocument>;
    static QCoro::Task<InstalledDocument> _settle(InstalledDocuments *self, QString id, std::shared_ptr<Load> load);

    QHash<QString, InstalledDocument> _loaded;
    QHash<QString, std::shared_ptr<Load>> _inFlight;
};

} // namespace lectorio
