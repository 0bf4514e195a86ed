#pragma once

// The directives of an assistant reply: blocks "[[KIND]]…[[/KIND]]" (KIND
// one of RESOURCES, CONFESSIONS, PROPOSAL, POSITIONS, QUIZ) and citation
// markers "[C1]". The assembly hands each known block to its reader; the
// cleaning takes every block, broken tag and marker out of the visible text.

#include "features/ai_chat/application/ai_chat_result.h"

#include <QString>

namespace lectorio {

// The visible text: blocks, an unclosed block to the end, stray tags and
// citation markers removed, then trimmed. While `streaming`, a tag that has
// only begun to arrive at the end ("[[RESO") goes too.
[[nodiscard]] QString stripAssistantDirectives(const QString &text, bool streaming = false);

// The reply as a result: the first feature proposal of a known kind, the
// first remaining proposal block as a reference proposal, then the first
// resources, confessions and positions blocks, and the rest cleaned. Throws
// JsonError when a proposal's "kind" (or a field of a known kind) is not a
// text: such a reply fails its turn.
[[nodiscard]] AiChatResult finalizeAiChatReply(const QString &text, bool cached);
// finalizeAiChatReply(text, false): a stream that ended without its result.
[[nodiscard]] AiChatResult finalizeRaw(const QString &text);

} // namespace lectorio
