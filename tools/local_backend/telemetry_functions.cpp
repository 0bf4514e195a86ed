/*
 * Records telemetry calls in memory and lets a test make them fail or wait. A call enters through
 * _answer, which counts it and then refuses it, accepts it at once, or parks a promise that
 * releaseAnswers later finishes; only then does _accept store its parameters. One mutex guards the
 * state of all the functions.
 */
#include "telemetry_functions.h"

#include "local_backend.h"

#include <QPromise>

namespace lectorio::local {

namespace {

// A missing or non-string parameter reads as empty, so a call without p_day is found by latest()
// with the day "".
QString textParam(const Json &params, const char *key)
{
    const auto value = params.find(key);
    return value != params.end() && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

QString keyOf(const QString &deviceId, const QString &day) { return deviceId + QLatin1Char('|') + day; }

} // namespace

QStringList TelemetryFunctions::functionNames()
{
    return {QStringLiteral("record_feature_activity"),    QStringLiteral("record_bible_activity"),
            QStringLiteral("record_devotional_activity"), QStringLiteral("record_insights_activity"),
            QStringLiteral("record_paths_activity"),      QStringLiteral("record_onboarding_progress")};
}

Json TelemetryFunctions::latest(const QString &function, const QString &deviceId, const QString &day) const
{
    const QMutexLocker lock(&_mutex);
    // value() yields a default State for a function not called yet, so reading adds no entry and
    // gives a null Json.
    return _functions.value(function).latestByKey.value(keyOf(deviceId, day));
}

QList<Json> TelemetryFunctions::accepted(const QString &function) const
{
    const QMutexLocker lock(&_mutex);
    return _functions.value(function).accepted;
}

int TelemetryFunctions::callCount(const QString &function) const
{
    const QMutexLocker lock(&_mutex);
    return _functions.value(function).calls;
}

void TelemetryFunctions::setFailing(const QString &function, bool failing)
{
    const QMutexLocker lock(&_mutex);
    _functions[function].failing = failing;
}

void TelemetryFunctions::holdAnswers(const QString &function)
{
    const QMutexLocker lock(&_mutex);
    _functions[function].holding = true;
}

void TelemetryFunctions::releaseAnswers(const QString &function)
{
    QList<std::shared_ptr<QPromise<void>>> held;
    {
        const QMutexLocker lock(&_mutex);
        State &state = _functions[function];
        state.holding = false;
        // Taking the list under the lock means each promise is finished by one release only.
        held = std::exchange(state.held, {});
    }
    // This runs after the lock is dropped: a continuation run by finish() calls _accept, which
    // locks the same non-recursive mutex and would deadlock.
    for (const auto &promise : held)
        promise->finish();
}

HttpResponse TelemetryFunctions::_answer(const QString &function, const Json &params)
{
    std::shared_ptr<QPromise<void>> promise;
    {
        const QMutexLocker lock(&_mutex);
        State &state = _functions[function];
        ++state.calls;
        // Failure is checked before holding, so a function set to both answers 500 at once. Calls
        // already held are unaffected and are still accepted on release.
        if (state.failing)
            return HttpResponse::error(500, QStringLiteral("P0001"), QStringLiteral("%1 is failing").arg(function));
        if (state.holding) {
            promise = std::make_shared<QPromise<void>>();
            promise->start();
            state.held.append(promise);
        }
    }
    if (!promise) {
        _accept(function, params);
        return HttpResponse::empty(204);
    }
    // The answer may come long after this call returns, so the lambda owns copies of its arguments
    // and a shared pointer to this object. shared_from_this needs the object to be held by a
    // shared_ptr already.
    return HttpResponse::later(promise->future(), [self = shared_from_this(), function, params] {
        self->_accept(function, params);
        return HttpResponse::empty(204);
    });
}

void TelemetryFunctions::_accept(const QString &function, const Json &params)
{
    const qsizetype bytes = qsizetype(params.dump().size());
    const QMutexLocker lock(&_mutex);
    State &state = _functions[function];
    const QString key = keyOf(textParam(params, "p_device_id"), textParam(params, "p_day"));
    // A repeated key keeps its first place in keyOrder, so keys are dropped by first arrival, not
    // by last use.
    if (!state.latestByKey.contains(key))
        state.keyOrder.append(key);
    state.latestByKey.insert(key, params);
    while (state.keyOrder.size() > kKeptKeys)
        state.latestByKey.remove(state.keyOrder.takeFirst());
    state.accepted.append(params);
    state.acceptedBytes.append(bytes);
    state.keptBytes += bytes;
    // accepted and acceptedBytes shrink in step so that keptBytes stays their sum. A single call
    // above kKeptBytes pushes out every entry, itself included, and the list ends empty.
    while (!state.accepted.isEmpty() && (state.accepted.size() > kKeptCalls || state.keptBytes > kKeptBytes)) {
        state.keptBytes -= state.acceptedBytes.takeFirst();
        state.accepted.removeFirst();
    }
}

std::shared_ptr<TelemetryFunctions> registerTelemetryFunctions(LocalBackend &backend)
{
    auto functions = std::make_shared<TelemetryFunctions>();
    for (const QString &name : TelemetryFunctions::functionNames()) {
        // Each responder holds a share of the object, so it outlives a caller who drops the
        // returned handle.
        backend.registerFunctionResponder(name, [functions, name](BackendContext &, const Caller &, const Json &params) {
            return functions->_answer(name, params);
        });
    }
    return functions;
}

} // namespace lectorio::local
