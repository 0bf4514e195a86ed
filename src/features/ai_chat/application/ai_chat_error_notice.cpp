/*
 * Turns a failed assistant turn into a fixed sentence and a retry flag. An exception is first
 * checked for a server that could not be had; if that gives no sentence, its description goes to
 * the text overload, which looks for known phrases group by group. The recognisers work the other
 * way, from a finished notice back to its meaning, by comparing whole strings, so both directions
 * must take their sentences from the same sources.
 */
#include "features/ai_chat/application/ai_chat_error_notice.h"

#include "services/downloads/unavailable_reason.h"
#include "services/session/session_ended_notice.h"
#include "services/session/supabase_config.h"
#include "utils/async.h"

#include <QStringList>

#include <array>

namespace lectorio {
namespace {

// Goes into the sentences aiChatUnreachedNotice asks for and into those isAiChatUnreachedNotice
// compares with, so both must use this one text.
const QString kAssistantName = QStringLiteral("the study assistant");

struct AiChatNoticeGroup {
    // Must be lower case: they are looked up in text that was lowercased first.
    QStringList phrases;
    QString notice;
    bool canRetry;
};

const std::array<AiChatNoticeGroup, 7> &aiChatNoticeGroups()
{
    // Order decides, since the first group with a matching phrase wins: "503: request timed out"
    // gets the timeout notice, not the server one. The table is built on the first call and keeps
    // the notice texts it read then.
    static const std::array<AiChatNoticeGroup, 7> groups{{
        {{QStringLiteral("connection closed"), QStringLiteral("connection reset"), QStringLiteral("connection refused"),
          QStringLiteral("socketexception"), QStringLiteral("failed host lookup"),
          QStringLiteral("network is unreachable"), QStringLiteral("software caused connection abort")},
         QStringLiteral("The connection dropped before the answer came through. Check your connection and try again."),
         true},
        {{QStringLiteral("timeout"), QStringLiteral("timed out"), QStringLiteral("deadline exceeded")},
         QStringLiteral("That took longer than expected and timed out. Try again \u2014 a shorter question usually "
                        "comes back faster."),
         true},
        {{QStringLiteral("500"), QStringLiteral("502"), QStringLiteral("503"), QStringLiteral("504"),
          QStringLiteral("internal server error"), QStringLiteral("bad gateway"), QStringLiteral("service unavailable")},
         QStringLiteral("The study assistant is having trouble right now. Give it a moment and try again."),
         true},
        {{QStringLiteral("429"), QStringLiteral("too many requests"), QStringLiteral("rate limit")},
         QStringLiteral("That was a lot of questions at once. Wait a moment, then retry."),
         true},
        {{QStringLiteral("sign in to use")}, aiChatAccountRequiredNotice(), false},
        {{QStringLiteral("401"), QStringLiteral("403"), QStringLiteral("unauthorized"),
          QStringLiteral("not authenticated"), QStringLiteral("jwt expired"), QStringLiteral("invalid token")},
         aiChatSessionExpiredNotice(),
         false},
        {{QStringLiteral("no account server set up")}, SupabaseConfig::noServerNotice(), false},
    }};
    return groups;
}

} // namespace

QString aiChatAccountRequiredNotice()
{
    if (!SupabaseConfig::isConfigured())
        return SupabaseConfig::noServerNotice();
    return QStringLiteral("The study assistant needs an account. Sign in from the account menu to ask it questions.");
}

QString aiChatSessionExpiredNotice() { return sessionEndedNotice(); }

std::optional<QString> aiChatUnreachedNotice(const std::exception_ptr &error)
{
    // A missing server is answered with the very text that isAiChatUnreachedNotice and
    // aiChatErrorCanRetry compare against.
    if (serverFunctionReasonOf(error) == UnavailableReason::noAccountServer)
        return SupabaseConfig::noServerNotice();
    return serverFunctionUnavailable(error, kAssistantName);
}

bool isAiChatUnreachedNotice(const QString &text)
{
    if (text == SupabaseConfig::noServerNotice())
        return true;
    for (const UnavailableReason reason :
         {UnavailableReason::notOnThisServer, UnavailableReason::noConnection, UnavailableReason::refusedByProxy})
        if (text == unavailableSentence(reason, kAssistantName))
            return true;
    return false;
}

AiChatErrorNotice aiChatErrorNotice(const QString &errorText)
{
    // These sentences are already fit to show, so they pass unchanged with a retry. The no-server
    // notice is kept out of this branch because it would get a retry here.
    if (isAiChatUnreachedNotice(errorText) && errorText != SupabaseConfig::noServerNotice())
        return {errorText, true};
    const QString text = errorText.toLower();
    for (const AiChatNoticeGroup &group : aiChatNoticeGroups())
        for (const QString &phrase : group.phrases)
            if (text.contains(phrase))
                return {group.notice, group.canRetry};
    return {QStringLiteral("The assistant couldn't finish that answer."), true};
}

AiChatErrorNotice aiChatErrorNotice(const std::exception_ptr &error)
{
    if (const std::optional<QString> unreached = aiChatUnreachedNotice(error))
        return aiChatErrorNotice(*unreached);
    return aiChatErrorNotice(describeException(error));
}

bool aiChatErrorCanRetry(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Works by exclusion: any other text, even an empty one, allows a retry.
    return trimmed != aiChatSessionExpiredNotice() && trimmed != aiChatAccountRequiredNotice() &&
           trimmed != SupabaseConfig::noServerNotice();
}

} // namespace lectorio
