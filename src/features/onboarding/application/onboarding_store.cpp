#include "features/onboarding/application/onboarding_store.h"

namespace lectorio {

OnboardingStore::OnboardingStore(QObject *parent) : QObject(parent) {}

void OnboardingStore::setCompleted(bool completed)
{
    if (_completed == completed)
        return;
    _completed = completed;
    Q_EMIT changed();
}

} // namespace lectorio
