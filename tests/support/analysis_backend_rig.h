#pragma once

// The process's backend client against a local backend that answers the
// analysis kinds, a fresh preference store, and analysis caches that start
// empty, for the analysis and suggestion services.

#include "local_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "utils/json.h"
#include "utils/state_error.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace lectorio::test {

class AnalysisRig {
public:
    AnalysisRig();
    ~AnalysisRig();
    AnalysisRig(const AnalysisRig &) = delete;
    AnalysisRig &operator=(const AnalysisRig &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _server; }
    [[nodiscard]] PreferenceStore &prefs() { return _prefs.store(); }

    // Signs a new user up (and so in).
    void signIn();
    void signOut();

    // How many calls reached "ai-generate", and the body of the last one.
    [[nodiscard]] int aiCalls() const { return int(_aiBodies.size()); }
    [[nodiscard]] Json lastAiBody() const;
    [[nodiscard]] const QList<Json> &aiBodies() const { return _aiBodies; }

    // Every write of the preference database fails from now on; reads go on.
    void refusePreferenceWrites();
    // The stored device entry as an object; null when absent or unreadable.
    [[nodiscard]] Json storedAnswer(const QString &key);
    // Forgets what every analysis and suggestion service holds in memory.
    static void clearMemoryCaches();

private:
    TempPreferences _prefs;
    local::LocalBackend _server;
    QList<Json> _aiBodies;
};

// The message of the StateError the task fails with; a description of
// anything else it does.
template <typename T> QString stateErrorOf(QCoro::Task<T> task)
{
    try {
        runWithin(std::move(task), std::chrono::seconds(30));
    } catch (const StateError &error) {
        return error.message();
    } catch (const std::exception &other) {
        return QStringLiteral("(not a state error: %1)").arg(QString::fromUtf8(other.what()));
    }
    return QStringLiteral("(no failure)");
}

template <typename T> T finishWithin(QCoro::Task<T> task) { return runWithin(std::move(task), std::chrono::seconds(30)); }

} // namespace lectorio::test
