/*
 * Exercises the transport that sends one telemetry record to a backend function and keeps an
 * unsent one in a single preference slot. Tests use send() for direct delivery, park() and
 * clearParked() for the slot, and flushPending() to send what the slot holds. The backend double
 * can refuse calls or hold its answers, which lets a test act while a request is under way. The
 * online flag is shared by the process and gates the sending, so cleanup sets it back to true.
 */
#include "platform/preference_store.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "services/telemetry/telemetry_streams.h"
#include "support/requests_answered.h"
#include "support/run_task.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kFunction = QStringLiteral("record_feature_activity");
const QString kPending = QStringLiteral("feature_telemetry_pending_v1");

// p_day is the field that park and clearParked compare, while the opens count makes two records of
// one day distinguishable.
Json dayRecord(const char *day, int opens)
{
    return Json{{"p_device_id", "device-1"}, {"p_day", day}, {"p_platform", "windows"},
                {"p_screen_opens", Json{{"bible", opens}}}};
}

// No value means the slot is empty. Text that is not JSON makes parse throw, so the tests with
// broken slots compare the raw string instead.
std::optional<Json> slotOf(PreferenceStore &prefs)
{
    const std::optional<QString> text = prefs.getString(kPending);
    if (!text)
        return std::nullopt;
    return Json::parse(text->toStdString());
}

// The flag turns true only after the flush has finished, which lets a test see that it is still
// waiting. Both pointers must outlive the detached task.
QCoro::Task<> flushThenNote(TelemetrySnapshotTransport *transport, bool *flushed)
{
    co_await transport->flushPending();
    *flushed = true;
}

} // namespace

class TelemetryTransportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { setTelemetryOnline(true); }

    void offlineSendsNothing()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        TelemetrySnapshotTransport transport(kFunction, kPending, [&backend] { return backend.client(); });
        setTelemetryOnline(false);
        QVERIFY(!runWithin(transport.send(dayRecord("2026-03-01", 1)), 2s));
        // The call count shows that false came from the offline flag before any request was made,
        // not from a failed one.
        QCOMPARE(backend.functions().callCount(kFunction), 0);

        setTelemetryOnline(true);
        QVERIFY(runWithin(transport.send(dayRecord("2026-03-01", 1)), 5s));
        QCOMPARE(backend.functions().latest(kFunction, "device-1", "2026-03-01"), dayRecord("2026-03-01", 1));
    }

    void failingSlowOrMissingBackendReturnsFalse()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        // The short limit keeps the timeout case quick; the client comes from a callback, which
        // may also return null, as further down.
        TelemetrySnapshotTransport transport(kFunction, kPending, [&backend] { return backend.client(); }, 300ms);
        backend.functions().setFailing(kFunction, true);
        QVERIFY(!runWithin(transport.send(dayRecord("2026-03-01", 1)), 5s));
        backend.functions().setFailing(kFunction, false);

        // The answer is held until the transport has given up at its 300 ms limit.
        backend.functions().holdAnswers(kFunction);
        QVERIFY(!runWithin(transport.send(dayRecord("2026-03-01", 2)), 30s));
        QVERIFY(backend.functions().accepted(kFunction).isEmpty());
        // The late answer still arrives at the server; the transport has moved on.
        backend.functions().releaseAnswers(kFunction);
        QTRY_COMPARE_WITH_TIMEOUT(backend.functions().accepted(kFunction).size(), 1, 30000);
        // The late answer reaches the client before the backend goes.
        QTRY_VERIFY_WITH_TIMEOUT(requestsAnswered(*backend.client()), 30000);

        // With no client to send through, send() reports false like any other failed delivery and
        // does not throw.
        TelemetrySnapshotTransport unconfigured(kFunction, kPending, [] { return nullptr; });
        QVERIFY(!runWithin(unconfigured.send(dayRecord("2026-03-01", 3)), 2s));
        QCOMPARE(TelemetrySnapshotTransport::kSendLimit, 8000ms);
    }

    void parkKeepsOneRecordAndNeverAnEarlierDayReplaced()
    {
        TempPreferences prefs;
        // Parking works on the preferences alone, so a transport without a client is enough here.
        TelemetrySnapshotTransport transport(kFunction, kPending, [] { return nullptr; });
        QVERIFY(transport.park(dayRecord("2026-03-01", 1)));
        // The same day replaces its own record, so the slot goes from 1 open to 2. The record of
        // the next day is then refused and the slot stays as it was.
        QVERIFY(transport.park(dayRecord("2026-03-01", 2)));
        QCOMPARE(slotOf(prefs.store()), dayRecord("2026-03-01", 2));
        // The later day waits elsewhere; the earlier one has only this slot.
        QVERIFY(!transport.park(dayRecord("2026-03-02", 1)));
        QCOMPARE(slotOf(prefs.store()), dayRecord("2026-03-01", 2));

        // A newer day's send does not clear the earlier day's payload.
        transport.clearParked(dayRecord("2026-03-02", 1));
        QCOMPARE(slotOf(prefs.store()), dayRecord("2026-03-01", 2));
        // Clearing goes by day and not by content: a record with 3 opens clears the parked one
        // with 2, because both are for 2026-03-01.
        transport.clearParked(dayRecord("2026-03-01", 3));
        QVERIFY(!prefs.store().contains(kPending));
        QVERIFY(!transport.isParked());

        // A stream without days always replaces.
        TelemetrySnapshotTransport onboarding(QStringLiteral("record_onboarding_progress"),
                                              QStringLiteral("onboarding_telemetry_pending_v1"), [] { return nullptr; });
        QVERIFY(onboarding.park(Json{{"p_device_id", "d"}, {"p_step", 1}}));
        QVERIFY(onboarding.park(Json{{"p_device_id", "d"}, {"p_step", 2}}));
        // The slot holds the compact JSON text of the second record, so the comparison also fixes
        // the stored format.
        QCOMPARE(prefs.store().getString(QStringLiteral("onboarding_telemetry_pending_v1")),
                 std::optional<QString>(QStringLiteral("{\"p_device_id\":\"d\",\"p_step\":2}")));
    }

    void earlierProcessPayloadSurvivesClearAndIsFlushed()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        // Written straight to the store, as if left by an earlier run, so this transport has not
        // parked it itself.
        prefs.store().setString(kPending, QString::fromStdString(dayRecord("2026-02-28", 4).dump()));
        TelemetrySnapshotTransport transport(kFunction, kPending, [&backend] { return backend.client(); });
        // The day matches, yet the slot stays, because this transport did not park that payload.
        // Clearing it would lose the 4 opens, which the flush below still delivers.
        transport.clearParked(dayRecord("2026-02-28", 5));
        QVERIFY(prefs.store().contains(kPending));

        runWithin(transport.flushPending(), 5s);
        QVERIFY(!prefs.store().contains(kPending));
        QCOMPARE(backend.functions().latest(kFunction, "device-1", "2026-02-28"), dayRecord("2026-02-28", 4));

        // Nothing parked: no call at all.
        runWithin(transport.flushPending(), 5s);
        QCOMPARE(backend.functions().callCount(kFunction), 1);
    }

    // The calls column is the number of requests per flush. Only the refused row reaches the
    // backend; the other three stop before sending.
    void unsendableSlotsStay_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("calls");
        QTest::newRow("a JSON list") << true << QStringLiteral("[1,2]") << 0;
        QTest::newRow("not JSON") << true << QStringLiteral("{broken") << 0;
        QTest::newRow("offline") << false << QString::fromStdString(dayRecord("2026-03-01", 1).dump()) << 0;
        QTest::newRow("refused") << true << QString::fromStdString(dayRecord("2026-03-01", 1).dump()) << 1;
    }

    void unsendableSlotsStay()
    {
        QFETCH(bool, online);
        QFETCH(QString, stored);
        QFETCH(int, calls);
        TempPreferences prefs;
        TelemetryBackend backend;
        // A row that expects a call needs the backend to refuse it, since an accepted record would
        // empty the slot.
        backend.functions().setFailing(kFunction, calls > 0);
        prefs.store().setString(kPending, stored);
        TelemetrySnapshotTransport transport(kFunction, kPending, [&backend] { return backend.client(); });
        setTelemetryOnline(online);
        runWithin(transport.flushPending(), 5s);
        // The second flush shows that the first neither dropped the slot nor stopped later
        // attempts: the refused row makes 2 * 1 calls, the others 2 * 0.
        runWithin(transport.flushPending(), 5s);
        QCOMPARE(prefs.store().getString(kPending), std::optional<QString>(stored));
        QCOMPARE(backend.functions().callCount(kFunction), 2 * calls);
    }

    void payloadParkedDuringAFlushSurvives()
    {
        TempPreferences prefs;
        TelemetryBackend backend;
        // The send is answered only once the newer payload was parked.
        backend.functions().holdAnswers(kFunction);
        prefs.store().setString(kPending, QString::fromStdString(dayRecord("2026-03-01", 1).dump()));
        TelemetrySnapshotTransport transport(kFunction, kPending, [&backend] { return backend.client(); });
        bool flushed = false;
        // Started detached because the test has to park a newer record while the send is still
        // unanswered; awaiting the flush here would never get that far.
        startDetached(flushThenNote(&transport, &flushed));
        QTRY_COMPARE_WITH_TIMEOUT(backend.functions().callCount(kFunction), 1, 30000);
        QVERIFY(!flushed);
        // Replaces the record of the same day while the older one is in flight. When the answer
        // comes, the flush must leave this one alone, or its 7 opens would be lost.
        transport.park(dayRecord("2026-03-01", 7));
        backend.functions().releaseAnswers(kFunction);
        // Waiting for the flag also keeps transport and flushed alive until the detached task is
        // done with them.
        QTRY_VERIFY_WITH_TIMEOUT(flushed, 30000);
        QCOMPARE(backend.functions().latest(kFunction, "device-1", "2026-03-01"), dayRecord("2026-03-01", 1));
        QCOMPARE(slotOf(prefs.store()), dayRecord("2026-03-01", 7));
    }

    void streamsHaveTheirFunctionsAndKeys()
    {
        const std::pair<TelemetryStream, const char *> streams[] = {
            {TelemetryStream::onboarding, "onboarding"}, {TelemetryStream::devotional, "devotional"},
            {TelemetryStream::feature, "feature"},       {TelemetryStream::paths, "paths"},
            {TelemetryStream::insights, "insights"},     {TelemetryStream::bible, "bible"},
        };
        QStringList names;
        for (const auto &[stream, name] : streams) {
            const TelemetryStreamSpec spec = telemetryStreamSpec(stream);
            // The key follows from the stream's name: feature gives feature_telemetry_pending_v1,
            // the same slot as kPending.
            QCOMPARE(spec.pendingKey, QString::fromLatin1(name) + QStringLiteral("_telemetry_pending_v1"));
            QCOMPARE(telemetryTransport(stream).rpcName(), spec.rpcName);
            names.append(spec.rpcName);
        }
        // Both lists are sorted because only their content matters. Equality then rules out a
        // stream without a served function, a function without a stream, and two streams sharing
        // one.
        names.sort();
        QStringList served = local::TelemetryFunctions::functionNames();
        served.sort();
        QCOMPARE(names, served);
        // A year below 1000 is padded to four digits, which keeps day keys at a fixed width and
        // their text order equal to date order.
        QCOMPARE(telemetryDayKey(QDate(987, 1, 5)), QStringLiteral("0987-01-05"));
    }
};

LECTORIO_TEST(TelemetryTransportTest)
#include "telemetry_transport_test.moc"
