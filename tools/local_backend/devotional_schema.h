#pragma once

namespace lectorio::local {

class LocalBackend;

// user_devotional_state: one row per user, keyed by user_id.
void registerDevotionalSchema(LocalBackend &backend);

} // namespace lectorio::local
