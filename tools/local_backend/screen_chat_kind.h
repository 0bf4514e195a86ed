#pragma once

// The local "ai-generate" kind "screen_chat": prepared replies chosen by the
// last user message, streamed in small deltas, or one fixed reply that
// repeats the question.

#include "local_backend.h"

#include <QList>
#include <QString>

#include <memory>

namespace lectorio::local {

struct ScreenChatReplyOptions {
    // Tool events sent before the reply: objects with "label", optional
    // "phase", "name", "ok", sent as they are.
    Json tools = Json::array();
    // The connection is reset once this many bytes of the reply were sent; -1: never.
    int failAfterBytes = -1;
    // A status of 400 or more answers {"error": reply} (nothing when the reply is empty).
    int status = 200;
    // After the reply nothing more is sent and the connection stays open.
    bool stall = false;
};

class ScreenChatReplies final {
public:
    static constexpr int kDeltaBytes = 24;

    // The first registered match contained in the last user message wins
    // (letter case ignored).
    void registerScreenChatReply(const QString &match, const QString &reply, ScreenChatReplyOptions options = {});
    [[nodiscard]] Json answer(const Json &body) const;

    // The reply cut into pieces of at most kDeltaBytes UTF-8 bytes, never
    // inside a character but anywhere inside words and tags.
    [[nodiscard]] static QStringList deltasOf(const QString &reply);

private:
    struct Prepared {
        QString match;
        QString reply;
        ScreenChatReplyOptions options;
    };
    QList<Prepared> _prepared;
};

// Registers the kind and hands back its replies for tests to prepare.
std::shared_ptr<ScreenChatReplies> registerScreenChatKind(LocalBackend &backend);

} // namespace lectorio::local
