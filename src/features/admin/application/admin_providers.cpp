/*
 * Binds every report family to the billing service call that fills it, so watching a new key in a
 * family is what sends its request.
 */
#include "features/admin/application/admin_providers.h"

namespace lectorio {

// The lambdas hold the service by reference, so it must outlive these families.
AdminProviders::AdminProviders(AdminBillingService &service)
    : billing([&service](qint64 hours) { return service.fetch(hours); }),
      devotionalUsage([&service](AdminUsageKey key) { return service.fetchDevotionalUsage(key.hours); }),
      onboardingFunnel([&service](AdminUsageKey key) { return service.fetchOnboardingFunnel(key.hours); }),
      pathsUsage([&service](AdminUsageKey key) { return service.fetchPathsUsage(key.hours); })
{
}

} // namespace lectorio
