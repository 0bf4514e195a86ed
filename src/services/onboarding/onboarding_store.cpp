/*
 * Keeps the onboarding flag in memory, loads it from the preferences and writes it through a
 * replaceable callback. markComplete and reset write first and change memory afterwards, so an
 * exception from the writer leaves the flag and its listeners alone.
 */
#include "services/onboarding/onboarding_store.h"

#include "services/onboarding/onboarding_telemetry.h"
#include "platform/preference_store.h"

#include <QDebug>

namespace lectorio {

namespace {

const QString kCompletedKey = QStringLiteral("intro_completed_v1");
const QString kUnreadableKey = QStringLiteral("intro_completed_v1_unreadable");

// A flag of another kind would fail every start the same way, so it reads as
// not completed; the stored value moves to a backup key, or stays where it is
// when an earlier one holds that key already.
bool completedFlag(PreferenceStore &store)
{
    const auto stored = store.get(kCompletedKey);
    if (!stored)
        return false;
    if (const bool *flag = std::get_if<bool>(&*stored))
        return *flag;
    // An earlier backup is never overwritten; in that case the odd value stays under the main key
    // and the warning returns at the next read.
    const bool canMove = !store.contains(kUnreadableKey);
    qWarning().noquote() << QStringLiteral("[boot] onboarding flag %1 holds a %2, not a boolean; read as not completed, the value is kept under %3")
                                .arg(kCompletedKey, QLatin1String(kindName(kindOf(*stored))), canMove ? kUnreadableKey : kCompletedKey);
    if (!canMove)
        return false;
    try {
        // Once moved, the main key is absent, so the next read takes the early return above. A
        // failed write is only logged, and startup goes on.
        store.write(PreferenceBatch().set(kUnreadableKey, *stored).remove(kCompletedKey));
    } catch (const PreferenceError &error) {
        qWarning().noquote() << "[boot] onboarding flag: backup not written: " + QString::fromUtf8(error.what());
    }
    return false;
}

} // namespace

OnboardingStore::OnboardingStore(QObject *parent)
    : OnboardingStore([](bool completed) { PreferenceStore::instance().setBool(kCompletedKey, completed); },
                      [] { OnboardingTelemetry::instance().restarted(); }, parent)
{
}

OnboardingStore::OnboardingStore(FlagWriter writer, FunnelRestart restart, QObject *parent)
    : QObject(parent), _writer(std::move(writer)), _restart(std::move(restart))
{
}

// Changes memory alone; nothing is stored here.
void OnboardingStore::setCompleted(bool completed)
{
    if (_completed == completed)
        return;
    _completed = completed;
    Q_EMIT changed();
}

QCoro::Task<> OnboardingStore::initialize()
{
    setCompleted(completedFlag(PreferenceStore::instance()));
    co_return;
}

QCoro::Task<> OnboardingStore::markComplete()
{
    if (_completed)
        co_return;
    _writer(true);
    _completed = true;
    Q_EMIT changed();
}

QCoro::Task<> OnboardingStore::reset()
{
    // Runs before the write, so the funnel has restarted even when the writer throws. An empty
    // callback is allowed here, whereas the writer is called untested.
    if (_restart)
        _restart();
    _writer(false);
    _completed = false;
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
