#pragma once

// The hand-run server's assistant: plain prompts answered with a proposal of
// each kind (a link, a link with topics, a link with a note, a sermon's
// summary, a topic scan), each reply opening with the line that marks it as
// a sample of the local server.

#include <QString>

namespace lectorio::local {

class ScreenChatReplies;

inline const QString kSampleReplyMark = QStringLiteral("Sample answer from the local server, not a real analysis.\n\n");

void registerSampleAssistantReplies(ScreenChatReplies &replies);

} // namespace lectorio::local
