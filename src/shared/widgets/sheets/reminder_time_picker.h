#pragma once

// The time-of-day dialog of the reminder times: a help text over a time
// field in the system's 12- or 24-hour form, then "Cancel" and "OK".

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QTimeEdit;

namespace lectorio {

class ReminderTimePickerPanel final : public QWidget {
    Q_OBJECT
public:
    // Answers the chosen minutes after midnight, or none when cancelled.
    ReminderTimePickerPanel(int minutes, const QString &helpText, std::function<void(std::optional<int>)> onDone,
                            QWidget *parent = nullptr);

    [[nodiscard]] QTimeEdit *timeEdit() const { return _edit; }
    [[nodiscard]] QWidget *helpText() const { return _help; }
    [[nodiscard]] QWidget *confirmButton() const { return _confirm; }
    [[nodiscard]] QWidget *cancelButton() const { return _cancel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *_help;
    QTimeEdit *_edit;
    QWidget *_confirm;
    QWidget *_cancel;
};

// The minutes chosen in the dialog over the window of `context`; none when cancelled.
using ReminderTimePicker = std::function<QCoro::Task<std::optional<int>>(QPointer<QWidget> context, int minutes,
                                                                        QString helpText)>;
QCoro::Task<std::optional<int>> pickReminderTime(QPointer<QWidget> context, int minutes, QString helpText);

} // namespace lectorio
