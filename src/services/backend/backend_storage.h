#pragma once

// Objects in the backend's storage buckets.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BackendClient;

class BackendStorage final {
public:
    explicit BackendStorage(BackendClient &client) : _client(client) {}

    // The address of an object in a public bucket (no request made).
    [[nodiscard]] QUrl publicUrl(const QString &bucket, const QString &path) const;
    // A time-limited address of an object in a private bucket.
    QCoro::Task<QUrl> createSignedUrl(QString bucket, QString path, int expiresInSeconds);
    QCoro::Task<> upload(QString bucket, QString path, QByteArray data,
                         QString contentType = QStringLiteral("application/octet-stream"), bool upsert = false,
                         QString cacheSeconds = {});
    QCoro::Task<QByteArray> download(QString bucket, QString path);
    QCoro::Task<> remove(QString bucket, QString path);

    // "bucket/path" with every segment percent-encoded.
    [[nodiscard]] static QString objectPath(const QString &bucket, const QString &path);

private:
    BackendClient &_client;
};

} // namespace lectorio
