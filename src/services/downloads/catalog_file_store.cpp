#include "services/downloads/catalog_file_store.h"

#include "services/downloads/binary_download_client.h"
#include "services/downloads/gunzip_io.h"

#include <QSaveFile>

#include <stdexcept>

namespace lectorio {
namespace {

[[noreturn]] void failWriting(const QString &path, const QSaveFile &file)
{
    throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

void reportFraction(const std::function<void(double)> &onProgress, qint64 received, qint64 expected)
{
    if (onProgress && expected > 0)
        onProgress(double(received) / double(expected));
}

} // namespace

bool isGzipAddress(const QString &url) { return url.toLower().endsWith(QLatin1String(".gz")); }

void writeFileReplacing(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        failWriting(path, file);
}

QCoro::Task<> storeCatalogFile(QString url, QString path, std::optional<qint64> expectedBytes,
                               std::function<void(double)> onProgress)
{
    ReplyPtr reply = co_await BinaryDownloadClient::openResponse(url);
    const qint64 expected = BinaryDownloadClient::expectedLength(*reply, expectedBytes);
    qint64 received = 0;
    if (isGzipAddress(url)) {
        QByteArray compressed;
        co_await BinaryDownloadClient::boundedBody(reply.get(), [&](const QByteArray &chunk) {
            compressed.append(chunk);
            received += chunk.size();
            reportFraction(onProgress, received, expected);
        });
        writeFileReplacing(path, gunzip(compressed));
        if (onProgress)
            onProgress(1.0);
        co_return;
    }
    // Streamed to disk chunk by chunk; the target changes only at commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWriting(path, file);
    co_await BinaryDownloadClient::boundedBody(reply.get(), [&](const QByteArray &chunk) {
        if (file.write(chunk) != chunk.size())
            failWriting(path, file);
        received += chunk.size();
        reportFraction(onProgress, received, expected);
    });
    if (!file.commit())
        failWriting(path, file);
}

} // namespace lectorio
