#pragma once

// An "ai-generate" request answered in one piece, as the backend client's
// function call sends it, for the suggestions.

#include "utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct OnePieceAiMessages {
    // A 401 while nobody is signed in.
    QString signIn;
    // An error status whose body gives no "error" text.
    QString failed;
};

// The reply's decoded body (null when it is not JSON). An error status fails
// with a StateError carrying one of the messages or the function's own
// "error" text; any other failure passes through.
QCoro::Task<Json> askAiGenerate(QString kind, QString passageRef, QString passageText, OnePieceAiMessages messages);

} // namespace lectorio
