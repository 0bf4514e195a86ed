#pragma once

// /storage/v1: objects in buckets. Public buckets are readable by anyone;
// an object of a private bucket only by the user who uploaded it.

#include "backend_context.h"

#include <QHash>

namespace lectorio::local {

class StorageEndpoints final {
public:
    explicit StorageEndpoints(BackendContext &context);

    void registerBucket(const QString &name, bool isPublic);
    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &route);

private:
    HttpResponse upload(const HttpRequest &request, const QString &bucket, const QString &name, const Caller &caller);
    HttpResponse download(const QString &bucket, const QString &name, const std::optional<Caller> &caller);
    HttpResponse sign(const HttpRequest &request, const QString &bucket, const QString &name, const Caller &caller);
    HttpResponse openSigned(const HttpRequest &request, const QString &bucket, const QString &name);

    BackendContext &_context;
    QHash<QString, bool> _buckets; // name -> public
};

} // namespace lectorio::local
