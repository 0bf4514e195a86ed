#pragma once

// What the synthesis screen and step view show before the game: a centred
// progress ring (with an optional caption), or the error text with "Retry".

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

[[nodiscard]] QWidget *synthesisLoadingState(const QString &caption = {});
[[nodiscard]] QWidget *synthesisErrorRetry(const QString &message, std::function<void()> onRetry);

// The user's text of a failed load: a state error's own message, else the generic one.
[[nodiscard]] QString synthesisFailureText(std::exception_ptr error, const QString &generic);

} // namespace lectorio
