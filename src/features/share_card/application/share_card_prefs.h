#pragma once

// The current user's card choice, kept under the per-user key of
// "share_card_config" so that the next card starts where the last ended.

#include "features/share_card/application/share_card_config.h"
#include "services/session/user_keys.h"

#include <qcoro/qcorotask.h>

namespace lectorio {

// The stored choice or the default; never fails.
QCoro::Task<ShareCardConfig> loadShareCardConfig(UserKeys keys = UserKeys::session());
// Writes over the previous value; a failed write is swallowed.
QCoro::Task<> saveShareCardConfig(ShareCardConfig config, UserKeys keys = UserKeys::session());

} // namespace lectorio
