/*
 * Sets only the address and key; time limits and value bound keep their defaults.
 */
#include "services/backend/backend_config.h"

#include "services/session/supabase_config.h"

namespace lectorio {

BackendConfig BackendConfig::fromBuildSettings()
{
    return BackendConfig{SupabaseConfig::url(), SupabaseConfig::publishableKey()};
}

} // namespace lectorio
