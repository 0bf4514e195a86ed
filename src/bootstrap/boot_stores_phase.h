#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio {

class AuthStore;
class BootDeadline;
class BootDiagnostics;
class OnboardingStore;
struct BootStores;

// Creates the stores the first screen needs and loads them step by step; the
// boot-made onboarding and auth stores are handed over into the result.
QCoro::Task<std::shared_ptr<BootStores>> initializeStores(std::unique_ptr<AuthStore> auth, BootDeadline &deadline,
                                                          BootDiagnostics &diagnostics,
                                                          std::unique_ptr<OnboardingStore> onboarding);

} // namespace lectorio
