#pragma once

// Test hook the endpoints share: requests under a held key wait unanswered,
// as on a stalled server, until the key is released.

#include "http_message.h"

#include <QHash>
#include <QList>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>

namespace lectorio::local {

class RequestHolds final {
public:
    void hold(const QString &key);
    // Serves the held requests, and every later one at once.
    void release(const QString &key);
    // The requests waiting on the key's hold.
    [[nodiscard]] int waiting(const QString &key) const;
    // The answer now, or once the key is released when it is held.
    [[nodiscard]] HttpResponse answer(const QString &key, std::function<HttpResponse()> answer);

private:
    QHash<QString, QList<std::shared_ptr<QPromise<void>>>> _held;
};

} // namespace lectorio::local
