#pragma once

// Reader use per local day — page openings, sheets, panels and their time on
// screen, reader actions — saved after every flush and sent as the day's
// running totals to "record_bible_activity" 5 s after the last count, at once
// when the reader closes or the program leaves the foreground. A snapshot
// that is not accepted waits in the transport's pending slot.

#include "features/reader_core/application/telemetry/bible_telemetry_day.h"
#include "services/telemetry/daily_telemetry_recorder.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace lectorio {

class BibleTelemetry final : public DailyTelemetryRecorder {
    Q_OBJECT
public:
    static constexpr qint64 kDwellCapMs = 14400000;
    static inline const QString kDayKey = QStringLiteral("bible_telemetry_day_v1");

    // transport outlives the service.
    BibleTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent = nullptr);
    ~BibleTelemetry() override;

    // The process's service, on the Bible stream's transport.
    [[nodiscard]] static BibleTelemetry &instance();

    [[nodiscard]] const BibleTelemetryDay &today() const { return _day; }
    [[nodiscard]] const std::optional<QString> &currentPanel() const { return _panelKey; }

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

private:
    static QCoro::Task<> _sendClosedDay(QPointer<BibleTelemetry> self);
    static QCoro::Task<bool> _sendToday(QPointer<BibleTelemetry> self);
    static QCoro::Task<bool> _sendOrPark(QPointer<BibleTelemetry> self, BibleTelemetryDay record);
    // Today's record; at a change of the local date the old one, with the
    // time banked so far, waits to be sent and a new one begins.
    BibleTelemetryDay &_today();
    // Reads the stored record once: today's is summed in, its time kept as
    // prior dwell; a finished day of this run takes its stored counts.
    void _ensureLoaded() override;
    [[nodiscard]] bool _hasClosedDay() const override { return !_closedDays.isEmpty(); }
    QCoro::Task<> _sendNextClosedDay() override { return _sendClosedDay(this); }
    void _beginToday() override { _today(); }
    QCoro::Task<bool> _sendCurrentDay() override { return _sendToday(this); }
    void _persist(const BibleTelemetryDay &record, bool unsent = false);
    // The pending slot holds a snapshot of an earlier day than `day`.
    [[nodiscard]] bool _earlierDayParked(const QString &day) const;

    SlideDwellTracker *_tracker;
    BibleTelemetryDay _day;
    // Finished days of this run still to be sent, oldest first.
    QList<BibleTelemetryDay> _closedDays;
    bool _loaded = false;
    // Today's counts have changes the backend has not accepted.
    bool _todayUnsent = false;
    QPointer<const QObject> _panelOwner;
    std::optional<QString> _panelKey;
};

// The reader's counted actions go here ("passage_picker", "chapter_next", …).
void countBibleReaderAction(const QString &action);

} // namespace lectorio
