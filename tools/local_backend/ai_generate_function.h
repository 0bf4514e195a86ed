#pragma once

// The local "ai-generate" edge function: a dispatcher on the request body's
// "kind". Each kind is registered once, by the code that asks for it.

#include "function_endpoints.h"

#include <QHash>
#include <QString>

namespace lectorio::local {

// A kind's output object for one request body.
using AiGenerateOutput = std::function<Json(const Json &body)>;

class AiGenerateFunction final {
public:
    static constexpr int kDeltaLength = 24;

    // The output is streamed as its JSON text in deltas of kDeltaLength
    // characters, then a "done" event carrying it.
    void registerKind(const QString &kind, AiGenerateOutput output);
    // The responder answers with a fixture-shaped object instead: a whole
    // reply ({"status", "body"}) or its own events ({"chunks"}).
    void registerResponder(const QString &kind, FunctionHandler responder);

    // A fixture-shaped answer; an unregistered kind gets status 400.
    [[nodiscard]] Json answer(const Json &body) const;

    // The event stream of an output, as a fixture.
    [[nodiscard]] static Json streamedAnswer(const Json &output);

private:
    QHash<QString, FunctionHandler> _kinds;
};

} // namespace lectorio::local
