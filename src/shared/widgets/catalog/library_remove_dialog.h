#pragma once

// The two steps every removal of installed content shares: the question
// "Remove from this device?" and the snack bar that reports the outcome.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The dialog's body: the message, or "<label> will no longer be available
// offline.", then the sentence on downloading it again.
[[nodiscard]] QString removeFromDeviceBody(const QString &label, const std::optional<QString> &message = std::nullopt);

// True only when the user chose "Remove".
QCoro::Task<bool> confirmRemoveFromDevice(QPointer<QWidget> context, QString label,
                                          std::optional<QString> message = std::nullopt);

// Runs the removal; a failure shows "Remove failed: <error>" and answers
// false, a success "<label> removed from this device" and true. Nothing is
// shown once the context is gone, and no failure passes on.
QCoro::Task<bool> runRemovalWithFeedback(QPointer<QWidget> context, QString label,
                                         std::function<QCoro::Task<>()> removal);

} // namespace lectorio
