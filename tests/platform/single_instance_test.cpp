#include "platform/deep_link_source.h"
#include "platform/single_instance.h"
#include "support/test_registry.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace lectorio;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QString uniqueSocketName() { return QStringLiteral("lectorio-test-") + QUuid::createUuid().toString(QUuid::Id128); }

// Writes raw bytes as another program on this machine could.
void sendRaw(const QString &socketName, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    while (socket.bytesToWrite() > 0)
        QVERIFY(socket.waitForBytesWritten(1000));
    socket.disconnectFromServer();
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartHandsItsLinkOver_data()
    {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::newRow("a link") << std::optional<QString>(QStringLiteral("lectorio://bible?book=john&chapter=3&verse=16"));
        QTest::newRow("no link: just come to the front") << std::optional<QString>();
    }
    void secondStartHandsItsLinkOver()
    {
        QFETCH(std::optional<QString>, link);
        DeepLinkSource source;
        SingleInstanceServer running(source);
        const QString name = uniqueSocketName();
        QVERIFY(running.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QSignalSpy activations(&source, &DeepLinkSource::activationRequested);

        QVERIFY(handOffToRunningInstance(name, link));
        QTRY_COMPARE(activations.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(links.count(), link ? 1 : 0);
        if (link)
            QCOMPARE(links.first().first().toString(), *link);
    }

    void severalStartsEachDeliver()
    {
        DeepLinkSource source;
        SingleInstanceServer running(source);
        const QString name = uniqueSocketName();
        QVERIFY(running.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QVERIFY(handOffToRunningInstance(name, QStringLiteral("lectorio://topics?id=grace")));
        QVERIFY(handOffToRunningInstance(name, QStringLiteral("lectorio://topics?id=hope")));
        QTRY_COMPARE(links.count(), 2);
        QStringList received{links.at(0).first().toString(), links.at(1).first().toString()};
        received.sort();
        QCOMPARE(received, (QStringList{QStringLiteral("lectorio://topics?id=grace"), QStringLiteral("lectorio://topics?id=hope")}));
    }

    void anythingButADeepLinkIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a link") << QByteArray("--delete-everything\n");
        QTest::newRow("a link of no known kind") << QByteArray("lectorio://hymns?id=1\n");
        QTest::newRow("another scheme") << QByteArray("file:///etc/passwd\n");
        QTest::newRow("no line end") << QByteArray("lectorio://topics?id=grace");
        QTest::newRow("oversized") << QByteArray("lectorio://topics?id=") + QByteArray(SingleInstanceServer::kMaxMessageBytes + 10, 'a')
                                          + '\n';
        QTest::newRow("oversized without line end") << QByteArray(SingleInstanceServer::kMaxMessageBytes * 2, 'a');
    }
    void anythingButADeepLinkIsIgnored()
    {
        QFETCH(QByteArray, bytes);
        DeepLinkSource source;
        SingleInstanceServer running(source);
        const QString name = uniqueSocketName();
        QVERIFY(running.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QSignalSpy activations(&source, &DeepLinkSource::activationRequested);
        sendRaw(name, bytes);
        // A valid link afterwards still gets through, so the server is alive and the bad one was dropped.
        QVERIFY(handOffToRunningInstance(name, QStringLiteral("lectorio://topics?id=grace")));
        QTRY_COMPARE(links.count(), 1);
        QTest::qWait(50);
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.first().first().toString(), QStringLiteral("lectorio://topics?id=grace"));
        QCOMPARE(activations.count(), 1);
    }

    void withoutARunningInstanceNothingIsHandedOver()
    {
        QVERIFY(!handOffToRunningInstance(uniqueSocketName(), QStringLiteral("lectorio://topics?id=grace"), 200));
    }

    void aLiveInstanceKeepsItsName()
    {
        DeepLinkSource source;
        SingleInstanceServer first(source);
        const QString name = uniqueSocketName();
        QVERIFY(first.listen(name));
        SingleInstanceServer second(source);
        QVERIFY(!second.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QVERIFY(handOffToRunningInstance(name, QStringLiteral("lectorio://topics?id=grace")));
        QTRY_COMPARE(links.count(), 1);
    }

    void socketNameIsPerUserAndDataFolder()
    {
        const QString name = singleInstanceSocketName(QStringLiteral("ann"), QStringLiteral("/home/ann/.local/share/Lectorio"));
        QCOMPARE(name, singleInstanceSocketName(QStringLiteral("ann"), QStringLiteral("/home/ann/.local/share/Lectorio/")));
        QVERIFY(name != singleInstanceSocketName(QStringLiteral("bob"), QStringLiteral("/home/ann/.local/share/Lectorio")));
        QVERIFY(name != singleInstanceSocketName(QStringLiteral("ann"), QStringLiteral("/tmp/other")));
        QVERIFY(name.startsWith(QStringLiteral("lectorio-")));
        QVERIFY(!name.contains(QLatin1Char('/')));
    }
};

LECTORIO_TEST(SingleInstanceTest)
#include "single_instance_test.moc"
