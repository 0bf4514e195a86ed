#pragma once

namespace lectorio::local {

class LocalBackend;

// user_ai_conversations: one row per assistant conversation and user.
void registerAiChatSchema(LocalBackend &backend);

} // namespace lectorio::local
