/*
 * Asks for a time of day in a dialog and hands it back as minutes after midnight. pickReminderTime
 * puts a ReminderTimePickerPanel into a barrier dialog and waits; the panel's two buttons report
 * through one callback, which closes the dialog with the chosen value or with none. The value
 * given to close is what the waiting coroutine receives, so the panel itself needs to know nothing
 * of the dialog around it.
 */
#include "shared/widgets/sheets/reminder_time_picker.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_theme_pickers.h"
#include "utils/reminder_time_format.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lectorio {

namespace {

class ReminderTimePickerButton final : public TapSurface {
public:
    ReminderTimePickerButton(const QString &label, QColor colour, std::function<void()> onTap)
        : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("TimePickerButton:") + label);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(14, 8, 14, 8);
        // The label gets a function that returns the colour passed in, so a button keeps the
        // colour its panel read from the theme when it was built.
        layout->addWidget(new KitText(label, {.font = kitFont(14, 700), .colour = [colour] { return colour; }, .wrap = false}));
        setSemantics(this, label, true);
    }
};


} // namespace

ReminderTimePickerPanel::ReminderTimePickerPanel(int minutes, const QString &helpText,
                                                 std::function<void(std::optional<int>)> onDone, QWidget *parent)
    : QWidget(parent),
      _help(new KitText(helpText, {.font = kitFont(appTimePickerTheme().helpTextPointSize, appTimePickerTheme().helpTextWeight),
                                   .colour = [] { return appTimePickerTheme().helpText; }})),
      _edit(new QTimeEdit)
{
    setObjectName(QStringLiteral("ReminderTimePickerPanel"));
    const TimePickerTheme theme = appTimePickerTheme();
    auto *layout = paddedColumn(this, QMargins(24, 20, 16, 12), 16);
    layout->addWidget(_help);
    // The system's short time format says whether the day runs 12 or 24 hours.
    _edit->setDisplayFormat(reminderTimeFormat());
    // Hours wrap at 24 to keep the time valid: 450 shows 7:30, and 1440 shows 0:00 instead of an
    // hour 24 that QTime rejects.
    _edit->setTime(QTime(minutes / 60 % 24, minutes % 60));
    _edit->setFont(kitFont(28, 500));
    _edit->setAlignment(Qt::AlignCenter);
    // The call with three strings fills %1 to %3 in one pass; the next one takes %4, the lowest
    // marker left.
    _edit->setStyleSheet(QStringLiteral("QTimeEdit { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                                        " padding: 8px; }")
                             .arg(theme.hourMinuteFill.name(), theme.hourMinuteText.name(), theme.entryOutline.name())
                             .arg(theme.entryCornerRadius));
    layout->addWidget(_edit);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    std::function<void(std::optional<int>)> done = std::move(onDone);
    _cancel = new ReminderTimePickerButton(QStringLiteral("Cancel"), theme.cancelText, [done] { done(std::nullopt); });
    QTimeEdit *edit = _edit;
    _confirm = new ReminderTimePickerButton(QStringLiteral("OK"), theme.confirmText, [done, edit] {
        // The field is read at the tap, so edits up to then count: 19:05 answers 19 * 60 + 5 =
        // 1145.
        const QTime time = edit->time();
        done(time.hour() * 60 + time.minute());
    });
    actions->addWidget(_cancel);
    actions->addWidget(_confirm);
    layout->addLayout(actions);
}

void ReminderTimePickerPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(appTimePickerTheme().background);
    painter.drawRoundedRect(QRectF(rect()), 24, 24);
}

QCoro::Task<std::optional<int>> pickReminderTime(QPointer<QWidget> context, int minutes, QString helpText)
{
    auto dialog = showBarrierDialog(
        context,
        [minutes, helpText](BarrierDialog &dialog) -> QWidget * {
            // The callback lives on in the panel's buttons, so it only watches the dialog; once
            // the dialog is gone a call does nothing.
            QPointer<BarrierDialog> guard(&dialog);
            return new ReminderTimePickerPanel(minutes, helpText, [guard](std::optional<int> chosen) {
                if (!guard)
                    return;
                // Midnight is a real answer: its 0 travels as a filled value, distinct from the
                // empty one that Cancel sends.
                guard->close(chosen ? std::optional<QVariant>(*chosen) : std::nullopt);
            });
        },
        {.maxWidth = 320});
    const std::optional<QVariant> result = co_await std::move(dialog);
    if (!result)
        co_return std::nullopt;
    co_return result->toInt();
}

} // namespace lectorio
