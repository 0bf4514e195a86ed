/*
 * Reads a picture's bytes up to a fixed bound and decodes them; a detached coroutine hands the
 * result to a callback.
 */
#include "shared/widgets/images/network_image.h"

#include "services/downloads/binary_download_client.h"
#include "utils/async.h"

namespace lectorio {
namespace {

// The owner can be destroyed during the wait; its QPointer is then null, so it is checked after
// the read.
QCoro::Task<> readAndShow(QPointer<QObject> owner, QUrl url, std::function<void(const QImage &)> show)
{
    const QImage image = co_await readNetworkImage(std::move(url));
    if (owner && !image.isNull())
        show(image);
}

} // namespace

QCoro::Task<QImage> readNetworkImage(QUrl url)
{
    QByteArray bytes;
    try {
        bytes = co_await BinaryDownloadClient::readBytes(url.toString(), {}, kMaxNetworkImageBytes);
    } catch (const std::exception &) {
        co_return QImage();
    }
    co_return QImage::fromData(bytes);
}

void loadNetworkImage(QObject *owner, const QUrl &url, std::function<void(const QImage &)> show)
{
    startDetached(readAndShow(QPointer<QObject>(owner), url, std::move(show)));
}

} // namespace lectorio
