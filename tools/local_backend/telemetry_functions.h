#pragma once

// The six device-keyed telemetry functions. Any caller with the publishable
// key may call them; each keeps the latest parameters per (p_device_id, p_day)
// for tests to read, and can be made to fail or to answer late.

#include "http_message.h"

#include <QHash>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>

namespace lectorio::local {

class LocalBackend;

class TelemetryFunctions final : public std::enable_shared_from_this<TelemetryFunctions> {
public:
    [[nodiscard]] static QStringList functionNames();

    // The parameters of the latest accepted call for that device and day
    // (the onboarding stream has no day: ""); null when there was none.
    [[nodiscard]] Json latest(const QString &function, const QString &deviceId, const QString &day) const;
    // The latest accepted calls' parameters, in order: at most kKeptCalls of
    // them and kKeptBytes of their text, so that callers with the publishable
    // key alone cannot grow the server without end.
    [[nodiscard]] QList<Json> accepted(const QString &function) const;
    static constexpr qsizetype kKeptCalls = 256;
    static constexpr qsizetype kKeptBytes = 4 * 1024 * 1024;
    // Devices and days whose latest parameters are kept per function; the
    // oldest key goes first.
    static constexpr qsizetype kKeptKeys = 4096;
    // Calls that arrived, accepted or not.
    [[nodiscard]] int callCount(const QString &function) const;

    // Answers 500 while set.
    void setFailing(const QString &function, bool failing);
    // Holds the function's answers (accepting nothing) until released, as a
    // stalled server would; a held call counts as arrived.
    void holdAnswers(const QString &function);
    // Answers and accepts every held call, and answers at once from then on.
    void releaseAnswers(const QString &function);

    [[nodiscard]] HttpResponse _answer(const QString &function, const Json &params);

private:
    struct State {
        QHash<QString, Json> latestByKey;
        QList<QString> keyOrder;
        QList<Json> accepted;
        QList<qsizetype> acceptedBytes;
        qsizetype keptBytes = 0;
        int calls = 0;
        bool failing = false;
        bool holding = false;
        QList<std::shared_ptr<QPromise<void>>> held;
    };
    void _accept(const QString &function, const Json &params);

    mutable QMutex _mutex;
    QHash<QString, State> _functions;
};

// Registers the six functions on backend; the handle lives as long as either side.
std::shared_ptr<TelemetryFunctions> registerTelemetryFunctions(LocalBackend &backend);

} // namespace lectorio::local
