/*
 * Loads the onboarding flag from the preferences and signals its changes; setCompleted writes
 * nothing back.
 */
#include "features/onboarding/application/onboarding_store.h"

#include "platform/preference_store.h"

namespace lectorio {

namespace {
const QString kCompletedKey = QStringLiteral("intro_completed_v1");
}

OnboardingStore::OnboardingStore(QObject *parent) : QObject(parent) {}

void OnboardingStore::setCompleted(bool completed)
{
    if (_completed == completed)
        return;
    // Set before the signal, so that a listener reading completed() gets the new value.
    _completed = completed;
    Q_EMIT changed();
}

QCoro::Task<> OnboardingStore::initialize()
{
    setCompleted(PreferenceStore::instance().getBool(kCompletedKey).value_or(false));
    co_return;
}

} // namespace lectorio
