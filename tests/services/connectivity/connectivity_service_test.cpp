/*
 * Checks how ConnectivityService reduces a list of connection kinds to one NetworkType, and what
 * the system source answers when Qt has loaded no network backend. For the first part a data table
 * fills a scripted source, which goes into the shared service, is asked through currentType(), and
 * is taken out again in cleanup(). The system source is asked directly, without the service.
 */
#include "services/connectivity/connectivity_service.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QNetworkInformation>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(QList<lectorio::ConnectionKind>)
Q_DECLARE_METATYPE(lectorio::NetworkType)

class ConnectivityServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The service instance outlives the test function, so a scripted source left in it would
    // answer for whatever runs next.
    void cleanup() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    void currentTypeClassifiesTheKinds_data()
    {
        using K = ConnectionKind;
        QTest::addColumn<QList<ConnectionKind>>("kinds");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<NetworkType>("expected");
        QTest::newRow("wired counts as wifi") << QList<K>{K::ethernet} << false << NetworkType::wifi;
        QTest::newRow("wifi wins over mobile") << QList<K>{K::wifi, K::mobile} << false << NetworkType::wifi;
        QTest::newRow("mobile") << QList<K>{K::mobile} << false << NetworkType::cellular;
        QTest::newRow("nothing") << QList<K>{} << false << NetworkType::offline;
        QTest::newRow("only no connection") << QList<K>{K::none} << false << NetworkType::offline;
        QTest::newRow("bluetooth") << QList<K>{K::bluetooth} << false << NetworkType::other;
        // The same list without the failure gives offline two rows up, so a check that fails must
        // not be shown as a missing connection.
        QTest::newRow("failing source") << QList<K>{K::none} << true << NetworkType::other;
    }

    void currentTypeClassifiesTheKinds()
    {
        QFETCH(QList<ConnectionKind>, kinds);
        QFETCH(bool, fails);
        QFETCH(NetworkType, expected);
        auto source = std::make_shared<ScriptedConnectivitySource>(kinds);
        source->fails = fails;
        ConnectivityService::instance().setSourceForTesting(source);
        QCOMPARE(runWithin(ConnectivityService::instance().currentType(), 2s), expected);
    }

    // Without a platform backend (usual on CI) the answer counts as online.
    void systemSourceWithoutBackendIsNotOffline()
    {
        SystemConnectivitySource source;
        // With a backend loaded the answer depends on the machine's real network, so there is no
        // fixed value to compare with.
        if (QNetworkInformation::instance())
            QSKIP("a network backend is loaded here");
        QCOMPARE(runWithin(source.checkConnectivity(), 2s), QList<ConnectionKind>{ConnectionKind::other});
    }
};

LECTORIO_TEST(ConnectivityServiceTest)
#include "connectivity_service_test.moc"
