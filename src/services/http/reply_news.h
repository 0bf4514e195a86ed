#pragma once

// Waiting on a reply with a limit: the step every reader of an answer takes.

#include <QNetworkReply>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace lectorio {

// Resumes when the reply has news (its head, data, its end), goes with its
// client, or the limit passes.
QCoro::Task<> replyNewsWithin(QNetworkReply *reply, std::chrono::milliseconds limit);

// The time left until `due`, none once it has passed.
[[nodiscard]] std::chrono::milliseconds timeLeftUntil(std::chrono::steady_clock::time_point due);

} // namespace lectorio
