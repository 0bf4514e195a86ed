#pragma once

// The one client of the streamed "ai-generate" edge function that every AI
// passage analysis calls.

#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

struct AnalysisStreamOptions {
    // Added to the request body last; later keys overwrite earlier ones.
    Json extraFields = Json::object();
    QString fallbackError = QStringLiteral("Couldn't analyze this — try again.");
    // Called with the fields arrived so far after every delta, in stream order.
    std::function<void(const Json &)> onPartial;
    QString signedOutMessage = QStringLiteral("Sign in to analyze references.");
    std::optional<QString> translation;
    // Until the response begins, between two pieces of the stream, for the
    // whole answer, and for a session refresh.
    std::chrono::milliseconds headLimit{25000};
    std::chrono::milliseconds idleLimit{60000};
    std::chrono::milliseconds totalLimit{300000};
    std::chrono::milliseconds refreshLimit{25000};
};

// The analysis's output object. Fails with a StateError whose message is the
// text to show; a transport or decoding failure passes through as it is.
QCoro::Task<Json> fetchAnalysisOutput(QString kind, Json passageRef, QString passageText,
                                      AnalysisStreamOptions options = {});

} // namespace lectorio
