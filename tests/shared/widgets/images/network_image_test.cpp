// A portrait named by an address comes as a picture; a server sending more
// than a picture's bound, or something that is no picture, gives none.

#include "shared/widgets/images/network_image.h"
#include "support/image_bytes.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Gives real encoded bytes, so a row that expects no picture fails to get one for the reason its
// name gives and not because of a bad picture.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    return encodedImage(image);
}

} // namespace

class NetworkImageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyAPictureWithinItsBoundComes_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QSize>("size");
        QTest::newRow("a portrait") << HttpAnswer{.body = pngOf(QSize(48, 40))} << QSize(48, 40);
        // The body begins with a whole picture and passes the bound by exactly that picture's
        // length, so only its size can be the reason for refusing it.
        QTest::newRow("past the bound") << HttpAnswer{.body = pngOf(QSize(48, 40)) + QByteArray(kMaxNetworkImageBytes, 'x')}
                                        << QSize();
        // The answer never finishes, so the reader has to stop at the bound by itself; waiting for
        // the end would hang.
        QTest::newRow("without end") << HttpAnswer{.body = pngOf(QSize(48, 40)), .endless = QByteArray(64 * 1024, 'x')}
                                     << QSize();
        QTest::newRow("no picture") << HttpAnswer{.body = "<html>moved</html>"} << QSize();
        // The body is a good picture, so the status alone must rule it out.
        QTest::newRow("not there") << HttpAnswer{.status = 404, .body = pngOf(QSize(48, 40))} << QSize();
    }
    void onlyAPictureWithinItsBoundComes()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QSize, size);
        LoopbackHttpServer server([answer](const HttpRequest &) { return answer; });
        const QImage image = runToEnd(readNetworkImage(QUrl(server.url(QStringLiteral("/portrait.png")))));
        // QSize() is -1 by -1 and counts as empty, which is how a row says that it expects no
        // picture.
        QCOMPARE(image.isNull(), size.isEmpty());
        if (!image.isNull())
            QCOMPARE(image.size(), size);
    }
};

LECTORIO_TEST(NetworkImageTest)
#include "network_image_test.moc"
