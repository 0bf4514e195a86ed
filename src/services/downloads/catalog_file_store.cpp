/*
 * A response is held to its size bound, then streamed into a temporary file, either directly or
 * through a gzip decoder whose sink writes to that same file. Once the body ends, the decoder is
 * finished, the stated size compared and the caller's check run on the closed temporary; only then
 * is the target replaced. Bytes already in memory take the same write, check and replace path
 * without the network. Failures travel as exceptions.
 */
#include "services/downloads/catalog_file_store.h"

#include "platform/file_replacement.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/gunzip_io.h"
#include "utils/json.h"

#include <QFile>

#include <stdexcept>

namespace lectorio {
namespace {

void reportFraction(const std::function<void(double)> &onProgress, qint64 received, qint64 expected)
{
    // A length of zero or less counts as unknown: nothing is reported, and the division never sees
    // zero.
    if (onProgress && expected > 0)
        onProgress(double(received) / double(expected));
}

// The temporary beside a target, failing with its name: removed unless moved into place.
class PartFile final {
public:
    explicit PartFile(const QString &target) : _target(target), _file(target)
    {
        if (!_file.isOpen())
            failWriting();
    }

    void write(const QByteArray &bytes)
    {
        if (!_file.write(bytes))
            failWriting();
    }

    // Closes the file, runs the check on it, then moves it over the target.
    void commit(const CatalogFileCheck &check)
    {
        // The file is finished before the check opens it by path, and the check comes before the
        // move, so a throw from either leaves the target as it was.
        if (!_file.finish())
            failWriting();
        if (check)
            check(_file.partPath());
        if (!_file.commit())
            throw std::runtime_error(
                QStringLiteral("cannot replace %1: %2").arg(_target, _file.errorString()).toStdString());
    }

private:
    [[noreturn]] void failWriting() const
    {
        throw std::runtime_error(
            QStringLiteral("cannot write %1: %2").arg(_file.partPath(), _file.errorString()).toStdString());
    }

    QString _target;
    FileReplacement _file;
};

// A catalogue size names the download; for gzip it may name the unpacked file.
void requireStatedSize(const std::optional<qint64> &stated, qint64 downloaded, qint64 unpacked)
{
    // With 1000 stated, a gzip body of 300 bytes that unpacks to 1000 passes, while one that
    // unpacks to 900 fails.
    if (!stated || *stated <= 0 || downloaded == *stated || unpacked == *stated)
        return;
    throw std::runtime_error(
        QStringLiteral("Download incomplete: %1 of %2 bytes").arg(downloaded).arg(*stated).toStdString());
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

} // namespace

bool isGzipAddress(const QString &url) { return url.toLower().endsWith(QLatin1String(".gz")); }

void writeFileReplacing(const QString &path, const QByteArray &bytes, const CatalogFileCheck &check)
{
    PartFile part(path);
    part.write(bytes);
    part.commit(check);
}

CatalogFileCheck jsonObjectWithList(const char *listKey)
{
    // Only the pointer is captured, so listKey must outlive the returned check, as a string
    // literal does.
    return [listKey](const QString &path) {
        const Json document = json::parseObjectWithin(readWholeFile(path), kJsonContentValueCap);
        (void)json::requireArray(document, listKey);
    };
}

QCoro::Task<> storeCatalogFile(QString url, QString path, std::optional<qint64> expectedBytes,
                               std::function<void(double)> onProgress, CatalogFileCheck check, qint64 capBytes)
{
    ReplyPtr reply = co_await BinaryDownloadClient::openResponse(url);
    const qint64 expected = BinaryDownloadClient::expectedLength(*reply, expectedBytes);
    // A stated 1,000,000 bytes gives a bound of 1,100,000; capBytes then limits only the unpacked
    // data.
    const qint64 bound = downloadBound(expectedBytes, capBytes);
    if (BinaryDownloadClient::expectedLength(*reply) > bound)
        throw DownloadTooLarge(bound);
    qint64 received = 0;
    PartFile part(path);
    // Streamed to disk chunk by chunk, gzip unpacked in bounded steps; the
    // target changes only at commit.
    std::optional<GzipInflater> inflater;
    if (isGzipAddress(url))
        inflater.emplace(capBytes, [&part](const QByteArray &plain) { part.write(plain); });
    co_await BinaryDownloadClient::boundedBody(reply.get(), [&](const QByteArray &chunk) {
        // Counts bytes as they arrive, still compressed for gzip, and tests them before the chunk
        // is written.
        received += chunk.size();
        if (received > bound)
            throw DownloadTooLarge(bound);
        if (inflater)
            inflater->feed(chunk);
        else
            part.write(chunk);
        reportFraction(onProgress, received, expected);
    });
    // Finishing may still push output into the part, so it precedes both the size comparison and
    // the commit.
    if (inflater)
        inflater->finish();
    requireStatedSize(expectedBytes, received, inflater ? inflater->unpackedBytes() : received);
    part.commit(check);
    // When the expected length is the unpacked size, 300 compressed bytes of 1000 would leave
    // progress at 0.3.
    if (inflater && onProgress)
        onProgress(1.0);
}

QCoro::Task<> storeCatalogImage(QString url, QString path)
{
    co_await storeCatalogFile(std::move(url), std::move(path), std::nullopt, {}, {}, kImageCap);
}

} // namespace lectorio
