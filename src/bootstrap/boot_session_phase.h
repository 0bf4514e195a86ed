#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AuthStore;
class BootDeadline;
class BootDiagnostics;
class OnboardingStore;

// Legacy key migration, the onboarding flag, the auth store and, with a
// signed-in user, the offline grace check and the per-user namespace.
QCoro::Task<> bootSession(QPointer<OnboardingStore> onboarding, QPointer<AuthStore> auth, BootDeadline &deadline,
                          BootDiagnostics &diagnostics);

} // namespace lectorio
