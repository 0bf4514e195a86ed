#pragma once

// The recording sheet: recording starts as it opens, the running time counts
// up, and "Stop & Summarize" hands back the recorded bytes and their length
// ("Cancel": nothing). Only its buttons close it. It drives the journal
// audio service's recorder and touches neither the store nor the backend.

#include <QByteArray>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;

namespace lectorio {

class KitText;

struct RecordResult {
    QByteArray bytes;
    qint64 durationMs = 0;
};

// Whole minutes (at least two digits, "125" past 99) and seconds: "00:09", "60:00".
[[nodiscard]] QString journalRecordingTime(qint64 elapsedMs);

class JournalRecordSheet final : public QWidget {
    Q_OBJECT
public:
    enum class Phase { starting, recording, stopping, failed, closed };
    static inline const QString kStartFailed = QStringLiteral("Could not start recording.");
    static inline const QString kFinishFailed = QStringLiteral("Couldn't finish the recording.");

    // `close` is called once, with the recording or none.
    explicit JournalRecordSheet(std::function<void(std::optional<RecordResult>)> close, QWidget *parent = nullptr);

    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] QString shownTime() const;
    [[nodiscard]] QString errorText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QCoro::Task<> start(QPointer<JournalRecordSheet> self);
    static QCoro::Task<> stop(QPointer<JournalRecordSheet> self);
    void cancel();
    void fail(const QString &message);
    void finish(std::optional<RecordResult> result);
    void refresh();

    std::function<void(std::optional<RecordResult>)> _close;
    Phase _phase = Phase::starting;
    QElapsedTimer _stopwatch;
    qint64 _frozenMs = 0;
    QTimer _tick;
    QWidget *_recordingView;
    QWidget *_failedView;
    QWidget *_clock;
    KitText *_error;
    QPushButton *_cancel;
    QPushButton *_stop;
};

// Shown on the root overlay; completes with the recording, or none when
// cancelled, nothing was recorded or starting failed.
QCoro::Task<std::optional<RecordResult>> showJournalRecordSheet(QPointer<QWidget> context);

} // namespace lectorio
