/*
 * Joins a real FeatureTelemetry recorder to a test backend through a snapshot transport, with time
 * and device id fixed, so that a test can drive a quiz and then read the day's opens by key with
 * count().
 */
#pragma once

// A recorder of feature events that sends nothing while a quiz test runs,
// for counting the events a quiz's views record.

#include "features/telemetry/application/feature_telemetry.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "support/telemetry_backend.h"
#include "support/temp_preferences.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace lectorio::test {

inline QCoro::Task<QString> quizTelemetryDeviceId() { co_return QStringLiteral("device-1"); }

struct QuizTelemetryRig {
    QuizTelemetryRig()
        : transport(QStringLiteral("record_feature_activity"), QStringLiteral("feature_telemetry_pending_v1"),
                    [this] { return backend.client(); })
    {
        // The hour's debounce is far longer than a test runs, and the fixed clock keeps the
        // recorder's day from depending on when the test is run.
        FeatureTelemetry::Options options;
        options.enabled = true;
        options.debounce = std::chrono::hours(1);
        options.clock = [] { return QDateTime(QDate(2026, 3, 4), QTime(9, 30)); };
        options.deviceId = quizTelemetryDeviceId;
        recorder = std::make_unique<FeatureTelemetry>(transport, std::move(options));
    }
    [[nodiscard]] qint64 count(const QString &key) const { return recorder->today().opens.value(key); }

    // The order matters: the transport's callback reaches into backend, so backend is declared
    // before it and destroyed after it.
    TempPreferences prefs;
    TelemetryBackend backend;
    TelemetrySnapshotTransport transport;
    std::unique_ptr<FeatureTelemetry> recorder;
};

} // namespace lectorio::test
