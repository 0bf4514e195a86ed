#pragma once

// Dashboard use per device and local day — openings by scope and book, and
// for each card how often it came into view, how long it stayed and how
// often it was touched — saved before every send and sent as the day's
// running totals to "record_insights_activity": 5 s after the last event
// (a section tick never postpones a send already waiting), at once when the
// page is left. A snapshot that is not accepted waits in the transport's
// pending slot for the next start.

#include "features/insights/application/insights_telemetry_day.h"
#include "services/telemetry/telemetry_streams.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class DailyTelemetryFlush;
class TelemetrySnapshotTransport;

class InsightsTelemetry final : public QObject {
    Q_OBJECT
public:
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    static constexpr qint64 kSectionMsCap = 14400000;
    static constexpr int kMaxBooks = 60;
    static inline const QString kDayKey = QStringLiteral("insights_telemetry_day_v1");
    // The cards' section keys, in their order on the page.
    static inline const QStringList kSectionKeys{"frequency", "terms",       "topics",    "verses",     "coverage",
                                                 "editions",  "synchronism", "patriarch", "witness_map"};

    struct Options {
        bool enabled = !telemetrySwitchedOff();
        std::chrono::milliseconds debounce{5000};
        TelemetryClock clock = systemTelemetryClock();
        // By default the process's device id.
        DeviceIdSource deviceId;
    };

    // transport outlives the service.
    InsightsTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent = nullptr);
    ~InsightsTelemetry() override;

    // The process's service, on the insights stream's transport.
    [[nodiscard]] static InsightsTelemetry &instance();

    [[nodiscard]] bool isEnabled() const { return _enabled; }
    [[nodiscard]] const InsightsTelemetryDay &today() const { return _day; }
    [[nodiscard]] bool isFlushing() const;
    [[nodiscard]] std::optional<std::chrono::milliseconds> scheduledSendIn() const;

    void pageOpened(const QString &bookId, bool wholeBook);
    void scopeShown(bool wholeBook);
    // The sections in view at this tick and the time since the last one;
    // no keys and 0 ms while nothing of the page is seen.
    void sectionsSeen(const QStringList &keys, qint64 ms);
    void sectionTouched(const QString &key);
    void pageLeft();
    // After the first frame and on reconnection: resends the parked snapshot.
    QCoro::Task<> flushPendingOnBoot();

private:
    static QCoro::Task<> _sendClosedDay(QPointer<InsightsTelemetry> self);
    static QCoro::Task<bool> _sendToday(QPointer<InsightsTelemetry> self);
    // Today's record; after midnight yesterday's goes out once (once the
    // stored record has been read) and a new day begins.
    InsightsTelemetryDay &_today();
    void _ensureLoaded();
    void _mark(bool immediate = false, bool restart = true);

    TelemetrySnapshotTransport &_transport;
    const bool _enabled;
    TelemetryClock _clock;
    DeviceIdSource _deviceId;
    InsightsTelemetryDay _day;
    // Finished days to send once, unparked.
    QList<InsightsTelemetryDay> _closedDays;
    QSet<QString> _seenNow;
    bool _loaded = false;
    DailyTelemetryFlush *_flusher;
};

} // namespace lectorio
