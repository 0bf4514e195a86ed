#pragma once

// Reader use per local day — page openings, sheets, panels and their time on
// screen, reader actions — saved after every flush and sent as the day's
// running totals to "record_bible_activity" 5 s after the last count, at once
// when the reader closes or the program leaves the foreground. A snapshot
// that is not accepted waits in the transport's pending slot.

#include "features/reader_core/application/telemetry/bible_telemetry_day.h"
#include "services/telemetry/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_streams.h"
#include "utils/one_shot_timer.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

class DailyTelemetryFlush;
class TelemetrySnapshotTransport;

class BibleTelemetry final : public QObject {
    Q_OBJECT
public:
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    static constexpr qint64 kDwellCapMs = 14400000;
    static inline const QString kDayKey = QStringLiteral("bible_telemetry_day_v1");

    struct Options {
        bool enabled = !telemetrySwitchedOff();
        std::chrono::milliseconds debounce{5000};
        TelemetryClock clock = systemTelemetryClock();
        DwellClock dwellClock = steadyDwellClock();
        // By default the process's device id.
        DeviceIdSource deviceId;
    };

    // transport outlives the service.
    BibleTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent = nullptr);
    ~BibleTelemetry() override;

    // The process's service, on the Bible stream's transport.
    [[nodiscard]] static BibleTelemetry &instance();

    [[nodiscard]] bool isEnabled() const { return _enabled; }
    [[nodiscard]] const BibleTelemetryDay &today() const { return _day; }
    [[nodiscard]] bool isFlushing() const;
    [[nodiscard]] const std::optional<QString> &currentPanel() const { return _panelKey; }
    // How long until the debounced send; none when none is waiting.
    [[nodiscard]] std::optional<std::chrono::milliseconds> scheduledSendIn() const;
    // Times the quiet interval before a send on these timers.
    void useTimers(const OneShotTimers &timers);

    void action(const QString &name);
    void sheetOpened(const QString &name);
    // The reader page opened or closed; closing sends at once.
    void pageOpened();
    void pageLeft();
    // One panel is timed at a time; the same owner and key again counts
    // nothing, and a hide by an owner that is no longer current is ignored.
    void panelShown(const QObject *owner, const QString &key);
    void panelHidden(const QObject *owner);
    // After the first frame and on reconnection: resends the parked
    // snapshot, then a finished day that had to wait behind it.
    QCoro::Task<> flushPendingOnBoot();

    void _mark(bool immediate = false);
    QCoro::Task<> _flush();

private:
    static QCoro::Task<> _sendClosedDay(QPointer<BibleTelemetry> self);
    static QCoro::Task<bool> _sendToday(QPointer<BibleTelemetry> self);
    static QCoro::Task<bool> _sendOrPark(QPointer<BibleTelemetry> self, BibleTelemetryDay record);
    // Today's record; at a change of the local date the old one, with the
    // time banked so far, waits to be sent and a new one begins.
    BibleTelemetryDay &_today();
    // Reads the stored record once: today's is summed in, its time kept as
    // prior dwell; a finished day of this run takes its stored counts.
    void _ensureLoaded();
    void _persist(const BibleTelemetryDay &record, bool unsent = false);
    // The pending slot holds a snapshot of an earlier day than `day`.
    [[nodiscard]] bool _earlierDayParked(const QString &day) const;

    TelemetrySnapshotTransport &_transport;
    const bool _enabled;
    TelemetryClock _clock;
    DeviceIdSource _deviceId;
    SlideDwellTracker *_tracker;
    BibleTelemetryDay _day;
    // Finished days of this run still to be sent, oldest first.
    QList<BibleTelemetryDay> _closedDays;
    bool _loaded = false;
    // Today's counts have changes the backend has not accepted.
    bool _todayUnsent = false;
    DailyTelemetryFlush *_flusher;
    QPointer<const QObject> _panelOwner;
    std::optional<QString> _panelKey;
};

// The reader's counted actions go here ("passage_picker", "chapter_next", …).
void countBibleReaderAction(const QString &action);

} // namespace lectorio
