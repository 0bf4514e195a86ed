#pragma once

// The local "ai-generate" edge function: a dispatcher on the request body's
// "kind". Each kind is registered once, by the code that asks for it.

#include "function_endpoints.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace lectorio::local {

// A kind's output object for one request body.
using AiGenerateOutput = std::function<Json(const Json &body)>;

// Who a kind answers; the others get status 401, as the hosted function does.
enum class AiGenerateCallers { anyone, signedIn };

class AiGenerateFunction final {
public:
    static constexpr int kDeltaLength = 24;

    // The output is streamed as its JSON text in deltas of kDeltaLength
    // characters, then a "done" event carrying it.
    void registerKind(const QString &kind, AiGenerateOutput output, AiGenerateCallers callers = AiGenerateCallers::anyone);
    // The responder answers with a fixture-shaped object instead: a whole
    // reply ({"status", "body"}) or its own events ({"chunks"}).
    void registerResponder(const QString &kind, FunctionHandler responder);

    // A fixture-shaped answer for the caller (empty: the publishable key
    // alone); an unregistered kind gets status 400.
    [[nodiscard]] Json answer(const Json &body, const QString &userId = {}) const;

    // The event stream of an output, as a fixture.
    [[nodiscard]] static Json streamedAnswer(const Json &output);

private:
    QHash<QString, FunctionHandler> _kinds;
    QSet<QString> _signedInKinds;
};

} // namespace lectorio::local
