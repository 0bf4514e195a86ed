#pragma once

// /storage/v1: objects in buckets. Public buckets are readable by anyone;
// an object of a private bucket only by the user who uploaded it.

#include "backend_context.h"
#include "object_maker.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace lectorio::local {

class StorageEndpoints final {
public:
    static constexpr qsizetype kMaxPublicReadsKept = 4096;
    // The characters of the names kept, whatever their number: names may be long.
    static constexpr qsizetype kMaxPublicReadCharsKept = 512 * 1024;

    explicit StorageEndpoints(BackendContext &context);

    void registerBucket(const QString &name, bool isPublic);
    // A private bucket whose objects every signed-in user may read (not the
    // publishable key alone); only the service writes it.
    void registerSignedInBucket(const QString &name);
    // A private bucket whose objects lie in folders named by their owner's
    // id: any verb on another user's folder is refused.
    void registerOwnerFolderBucket(const QString &name);
    // Test hooks: an object put in place without an uploader, a status that
    // public reads of one object answer (0 lifts it), and the public reads
    // made so far ("bucket/name", in order; the latest kMaxPublicReadsKept,
    // fewer when their names pass kMaxPublicReadCharsKept together).
    void putObject(const QString &bucket, const QString &name, const QByteArray &data, const QString &contentType);
    // Removes, in every bucket, what the user uploaded and what lies in their
    // folder of a per-user bucket.
    void deleteObjectsOf(const QString &userId);
    void failObject(const QString &bucket, const QString &name, int status);
    // A public read of a missing object of the bucket that the maker makes is
    // answered once the object is made; it is kept, so it is made only once.
    void registerObjectMaker(const QString &bucket, ObjectMaker maker);
    [[nodiscard]] const QStringList &publicReads() const { return _publicReads; }
    void clearPublicReads()
    {
        _publicReads.clear();
        _publicReadChars = 0;
    }

    // Each bucket's name and who reads it: "public", "signed-in", "owner-folder" or "private".
    [[nodiscard]] QList<QPair<QString, QString>> bucketRules() const;

    [[nodiscard]] HttpResponse handle(const HttpRequest &request, const QString &route);

private:
    HttpResponse upload(const HttpRequest &request, const QString &bucket, const QString &name, const Caller &caller);
    HttpResponse download(const QString &bucket, const QString &name, const std::optional<Caller> &caller);
    HttpResponse remove(const QString &bucket, const QString &name, const Caller &caller);
    HttpResponse sign(const HttpRequest &request, const QString &bucket, const QString &name, const Caller &caller);
    HttpResponse openSigned(const HttpRequest &request, const QString &bucket, const QString &name);
    // The object made on first read, or none when nobody makes it.
    std::optional<HttpResponse> made(const HttpRequest &request, const QString &bucket, const QString &name);

    BackendContext &_context;
    QHash<QString, bool> _buckets; // name -> public
    QSet<QString> _signedInBuckets;
    QSet<QString> _ownerFolderBuckets;
    QHash<QString, ObjectMaker> _makers;
    QHash<QString, int> _failures;  // "bucket/name" -> status
    QStringList _publicReads;
    qsizetype _publicReadChars = 0;
};

} // namespace lectorio::local
