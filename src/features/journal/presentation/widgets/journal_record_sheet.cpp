/*
 * Records a sermon from a bottom sheet and hands the bytes to whoever opened it. The constructor
 * builds a recording view and a hidden failure view, then starts the recorder; stop() and cancel()
 * end it, fail() swaps the views, and finish() reports the outcome. All of them steer by _phase,
 * which is tested again after an await because a button may have changed it meanwhile. The
 * coroutines are static and hold the sheet through a QPointer, since it can be deleted while they
 * wait.
 */
#include "features/journal/presentation/widgets/journal_record_sheet.h"
#include "shared/widgets/text/literal_label.h"

#include "features/journal/application/journal_audio_service.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/glyph_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"
#include "utils/micro_date_time.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace lectorio {

namespace {

const QColor kRecordRed(0xE5, 0x39, 0x35);
constexpr double kRecordSheetRadius = 20;

class RecordBadge final : public QWidget {
public:
    explicit RecordBadge(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(84, 84); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(kRecordRed, 0.12));
        painter.drawEllipse(rect());
        // The 24 px inset on both sides leaves 84 - 48 = 36 px, the size the icon is drawn at.
        paintIcon(painter, QRectF(rect()).adjusted(24, 24, -24, -24), QStringLiteral("mic"), std::nullopt, kRecordRed, 36);
    }
};

// Each figure in a cell as wide as the widest one, so the time does not jitter as it counts.
class RecordClock final : public QWidget {
public:
    // The text is asked for at paint time rather than stored, so a plain update() is enough to
    // show the current time.
    RecordClock(std::function<QString()> text, QWidget *parent = nullptr) : QWidget(parent), _text(std::move(text))
    {
        setObjectName(QStringLiteral("journal-record-time"));
        setFixedHeight(int(QFontMetricsF(clockFont()).height()) + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFont font = clockFont();
        const QFontMetricsF metrics(font);
        double cell = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            cell = std::max(cell, metrics.horizontalAdvance(QChar::fromLatin1(digit)));
        const QString text = _text();
        double total = 0;
        for (const QChar c : text)
            total += c.isDigit() ? cell : metrics.horizontalAdvance(c);
        painter.setFont(font);
        painter.setPen(AppColors::text());
        // Centred by the sum of the cells, not by the text's own width. With cells of 26 and a
        // colon of 12, "00:09" takes 4 * 26 + 12 = 116, so in a width of 316 it starts at x = 100.
        double x = (width() - total) / 2.0;
        for (const QChar c : text) {
            const double advance = c.isDigit() ? cell : metrics.horizontalAdvance(c);
            painter.drawText(QRectF(x, 0, advance, height()), Qt::AlignCenter, QString(c));
            x += advance;
        }
    }

private:
    static QFont clockFont() { return kitFont(44, 800); }
    std::function<QString()> _text;
};

QPushButton *recordSheetButton(const QString &label, const QString &name, bool filled)
{
    auto *button = new QPushButton(literalLabel(label));
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(48);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString primary = AppColors::primary().name();
    const QString muted = AppColors::textMuted().name();
    if (filled) {
        button->setIcon(glyphIcon(QStringLiteral("stop"), Qt::white, 20, 20));
        // HexArgb keeps the 35% alpha in the colour's name; the default name() would drop it and
        // give a solid disabled background.
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 14px;"
                                             " font-weight: 700; font-size: 15px; }"
                                             "QPushButton:disabled { background: %2; color: %3; }")
                                  .arg(primary, withAlpha(AppColors::primary(), 0.35).name(QColor::HexArgb), muted));
    } else {
        button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                             " border-radius: 14px; font-weight: 600; font-size: 15px; }"
                                             "QPushButton:disabled { color: %3; }")
                                  .arg(AppColors::text().name(), AppColors::border().name(), muted));
    }
    return button;
}

} // namespace

QString journalRecordingTime(qint64 elapsedMs)
{
    // Negative times count as zero and part seconds are cut off, not rounded: 61999 ms gives 61
    // seconds, shown as "01:01".
    const qint64 seconds = std::max<qint64>(0, elapsedMs) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

JournalRecordSheet::JournalRecordSheet(std::function<void(std::optional<RecordResult>)> close, QWidget *parent)
    : QWidget(parent), _close(std::move(close))
{
    setObjectName(QStringLiteral("journal-record-sheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 28, 24, 28);

    _recordingView = new QWidget;
    auto *recording = flushColumn(_recordingView, 0);
    recording->addWidget(new RecordBadge, 0, Qt::AlignHCenter);
    recording->addSpacing(18);
    _clock = new RecordClock([this] { return shownTime(); });
    recording->addWidget(_clock);
    recording->addSpacing(6);
    recording->addWidget(new KitText(QStringLiteral("Recording sermon\u2026"),
                                     {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                      .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    recording->addSpacing(26);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _cancel = recordSheetButton(QStringLiteral("Cancel"), QStringLiteral("journal-record-cancel"), false);
    _stop = recordSheetButton(QStringLiteral("Stop && Summarize"), QStringLiteral("journal-record-stop"), true);
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_stop, 1);
    recording->addLayout(buttons);
    column->addWidget(_recordingView);

    _failedView = new QWidget;
    auto *failed = new QVBoxLayout(_failedView);
    failed->setContentsMargins(0, 12, 0, 0);
    _error = new KitText(QString(), {.font = kitFont(15, 600), .alignment = Qt::AlignHCenter | Qt::AlignTop});
    failed->addWidget(_error);
    failed->addSpacing(12);
    QPushButton *closeButton = new QPushButton(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("journal-record-close"));
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                              " padding: 8px 16px; font-weight: 600; font-size: 15px; }")
                                   .arg(AppColors::primary().name()));
    failed->addWidget(closeButton, 0, Qt::AlignHCenter);
    // Both views live in the sheet from the start; fail() swaps them, so at no time are both on
    // show.
    _failedView->hide();
    column->addWidget(_failedView);

    QPointer<JournalRecordSheet> self(this);
    connect(_stop, &QPushButton::clicked, this, [self] { startDetached(stop(self)); });
    connect(_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
    _tick.setInterval(1000);
    // The timer just repaints. The time itself comes from the stopwatch, so a late or missed tick
    // does not make the clock run slow.
    connect(&_tick, &QTimer::timeout, this, [this] { _clock->update(); });
    // Must come last: a QCoro task runs at once up to its first suspension, so start() may already
    // reach fail() or refresh(), which use the widgets and buttons made above.
    startDetached(start(self));
}

// Live while recording, otherwise the frozen value. That is 0 while the recorder starts, shown as
// "00:00", and the length taken by stop() afterwards, so the clock stands still while the file is
// being finished.
QString JournalRecordSheet::shownTime() const
{
    if (_phase == Phase::recording && _stopwatch.isValid())
        return journalRecordingTime(_stopwatch.elapsed());
    return journalRecordingTime(_frozenMs);
}

QString JournalRecordSheet::errorText() const { return _phase == Phase::failed ? _error->text() : QString(); }

void JournalRecordSheet::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half pixel keeps the 1 px border inside the widget at the top and sides. The bottom edge
    // is pushed 20 px below the widget, where it is clipped, so no line is drawn there.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, kRecordSheetRadius);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::background());
    painter.drawPath(roundedPath(box, CornerRadii::top(kRecordSheetRadius)));
}

// Starts the recorder and moves the sheet from starting to recording. Stop and Cancel are already
// enabled during the wait, so the phase decides afterwards who owns the recording.
QCoro::Task<> JournalRecordSheet::start(QPointer<JournalRecordSheet> self)
{
    // The service is reached through its own instance, not through the sheet, so it can still be
    // told to cancel once the sheet is gone.
    JournalAudioService &audio = JournalAudioService::instance();
    const QString name = QStringLiteral("rec_") + QString::number(MicroDateTime::now().epochMicros);
    bool started = false;
    try {
        QCoro::Task<QString> starting = audio.startRecording(name);
        co_await std::move(starting);
        started = true;
    } catch (...) {
        started = false;
    }
    if (!self || self->_phase == Phase::closed) {
        // Stop or Cancel closed the sheet while the recorder was starting: nothing may keep recording.
        if (started)
            audio.cancelRecording();
        co_return;
    }
    if (self->_phase != Phase::starting)
        co_return; // a stop is under way and ends this recording
    // Reported only when the phase is still starting. If Stop was pressed during the wait, stop()
    // shows the outcome, and a second message from here would overwrite it.
    if (!started) {
        self->fail(kStartFailed);
        co_return;
    }
    // The phase changes before refresh(), which reads it, and the stopwatch starts only now, so
    // the wait for the recorder is not counted in the length.
    self->_phase = Phase::recording;
    self->_stopwatch.start();
    self->_tick.start();
    self->refresh();
}

// Ends the recording and closes the sheet with its bytes, or shows the failure. A stop that yields
// no path counts as nothing recorded, not as an error.
QCoro::Task<> JournalRecordSheet::stop(QPointer<JournalRecordSheet> self)
{
    // The phase becomes stopping before the first await, so a second click or a late Cancel finds
    // it changed and does nothing.
    if (!self || (self->_phase != Phase::starting && self->_phase != Phase::recording))
        co_return;
    // Read before the await, so the time the recorder needs to finish is left out. The stopwatch
    // is not yet valid when Stop comes during starting, which gives a length of 0.
    const qint64 elapsed = self->_stopwatch.isValid() ? self->_stopwatch.elapsed() : 0;
    self->_phase = Phase::stopping;
    self->_frozenMs = elapsed;
    self->_tick.stop();
    self->refresh();
    JournalAudioService &audio = JournalAudioService::instance();
    std::optional<QString> path;
    std::optional<QByteArray> bytes;
    bool failed = false;
    try {
        QCoro::Task<std::optional<QString>> stopping = audio.stopRecording();
        path = co_await std::move(stopping);
        if (path) {
            bytes = JournalAudioService::readFile(*path);
            // The file holds the user's voice: once read (or unreadable) it goes.
            QFile::remove(*path);
            // Tests whether there is a value at all, not its length: a present but empty byte
            // array is no failure here.
            failed = !bytes;
        }
    } catch (...) {
        failed = true;
    }
    // Done before the sheet is tested, so a failed stop is cleaned up in the service even when the
    // sheet has gone.
    if (failed)
        audio.cancelRecording();
    if (!self || self->_phase == Phase::closed)
        co_return;
    if (failed)
        self->fail(kFinishFailed);
    else if (!bytes)
        self->finish(std::nullopt);
    else
        self->finish(RecordResult{*bytes, elapsed});
}

// Works while starting or recording; once a stop is under way it does nothing. When pressed during
// starting, finish() sets the phase to closed, and start() cancels the recorder once more after
// its await if it did start.
void JournalRecordSheet::cancel()
{
    if (_phase != Phase::starting && _phase != Phase::recording)
        return;
    _tick.stop();
    JournalAudioService::instance().cancelRecording();
    finish(std::nullopt);
}

// Leaves _close uncalled, so the sheet stays open with the message until its Close button calls
// finish() with no recording.
void JournalRecordSheet::fail(const QString &message)
{
    _phase = Phase::failed;
    _tick.stop();
    _error->setText(message);
    _recordingView->hide();
    _failedView->show();
}

// The one place that calls _close. The phase is set first, so a second call, even one made from
// inside the callback, returns at once.
void JournalRecordSheet::finish(std::optional<RecordResult> result)
{
    if (_phase == Phase::closed)
        return;
    _phase = Phase::closed;
    _tick.stop();
    if (_close)
        _close(std::move(result));
}

// While stopping, both buttons are disabled but the view stays, with the clock repainted at its
// frozen time.
void JournalRecordSheet::refresh()
{
    const bool enabled = _phase == Phase::starting || _phase == Phase::recording;
    _cancel->setEnabled(enabled);
    _stop->setEnabled(enabled);
    _clock->update();
}

QCoro::Task<std::optional<RecordResult>> showJournalRecordSheet(QPointer<QWidget> context)
{
    // Shared between this coroutine and the sheet's callback, so the recording has an owner
    // whichever of the two is let go first.
    auto result = std::make_shared<std::optional<RecordResult>>();
    std::function<QWidget *(ModalSheet &)> build = [result](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> guard(&sheet);
        return new JournalRecordSheet([guard, result](std::optional<RecordResult> recorded) {
            *result = std::move(recorded);
            // The sheet's own result only says whether there is a recording; the bytes travel
            // through the shared result instead.
            if (guard)
                guard->close(QVariant(result->has_value()));
        });
    };
    // The modal sheet is transparent with the same radius as the one painted in paintEvent(), so
    // the visible shape is the record sheet's own.
    ModalSheetOptions options{.background = QColor(Qt::transparent), .topRadius = kRecordSheetRadius, .dragHandle = false};
    options.dismissible = false;
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(std::move(context), std::move(build), options);
    co_await std::move(showing);
    // Still empty if the sheet goes away without the callback having run, which the caller sees as
    // no recording.
    co_return *result;
}

} // namespace lectorio
