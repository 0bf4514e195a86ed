#include "shared/widgets/images/network_image.h"

#include "services/downloads/binary_download_client.h"
#include "utils/async.h"

namespace lectorio {
namespace {

QCoro::Task<> readAndShow(QPointer<QObject> owner, QUrl url, std::function<void(const QImage &)> show)
{
    QByteArray bytes;
    try {
        bytes = co_await BinaryDownloadClient::readBytes(url.toString(), {}, kMaxNetworkImageBytes);
    } catch (const std::exception &) {
        co_return;
    }
    const QImage image = QImage::fromData(bytes);
    if (owner && !image.isNull())
        show(image);
}

} // namespace

void loadNetworkImage(QObject *owner, const QUrl &url, std::function<void(const QImage &)> show)
{
    startDetached(readAndShow(QPointer<QObject>(owner), url, std::move(show)));
}

} // namespace lectorio
