/*
 * Creates chat messages, moves them to and from their stored JSON, and reduces them to the form
 * sent to the assistant. The factories and fromJson all go through one stamping helper, which
 * gives each new message a creation time and a serial from a process-wide counter. The serial is
 * the message's identity in memory and is not stored, so reading the same record twice gives two
 * different messages. Lists are read one record at a time, so a bad record costs only itself.
 */
#include "features/ai_chat/application/ai_chat_message.h"

#include "features/ai_chat/application/ai_chat_result.h"
#include "features/ai_chat/application/assistant_directives.h"

#include <atomic>

namespace lectorio {
namespace {

quint64 nextAiChatMessageSerial()
{
    // Atomic, so callers on different threads cannot draw the same number. The first serial is 1,
    // which leaves 0 unused.
    static std::atomic<quint64> counter{0};
    return ++counter;
}

AiChatMessage stampedAiChatMessage(AiChatRole role, const QString &content)
{
    AiChatMessage message;
    message.role = role;
    message.content = content;
    message.createdAt = QDateTime::currentDateTime();
    message.serial = nextAiChatMessageSerial();
    return message;
}

AiChatRole aiChatRoleFromJson(const Json &json)
{
    const auto it = json.find("role");
    // A missing, non-text or unknown role reads as assistant instead of failing, and case counts:
    // "User" becomes assistant too. Such a message then also has its directives stripped in
    // fromJson.
    if (it == json.end() || !it->is_string())
        return AiChatRole::assistant;
    const std::string &name = it->get_ref<const std::string &>();
    if (name == "user")
        return AiChatRole::user;
    if (name == "error")
        return AiChatRole::error;
    return AiChatRole::assistant;
}

const Json *aiChatObjectAt(const Json &json, const char *key)
{
    const auto it = json.find(key);
    // The pointer leads into the given json and is good only while that lives unchanged. A null or
    // a list under the key counts as absent.
    return it != json.end() && it->is_object() ? &*it : nullptr;
}

bool aiChatTrueAt(const Json &json, const char *key)
{
    const auto it = json.find(key);
    // Only a real boolean counts: 1 or "true" reads as false.
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

template <typename T> QList<T> aiChatListAt(const Json &json, const char *key)
{
    QList<T> out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array())
        return out;
    // Entries that are not objects are dropped silently, but an exception from T::fromJson leaves
    // this function and fails the whole message.
    for (const Json &entry : *it)
        if (entry.is_object())
            out.push_back(T::fromJson(entry));
    return out;
}

} // namespace

QString aiChatRoleName(AiChatRole role)
{
    // These names are the stored form, so they must match what aiChatRoleFromJson looks for.
    switch (role) {
    case AiChatRole::user:
        return QStringLiteral("user");
    case AiChatRole::assistant:
        return QStringLiteral("assistant");
    case AiChatRole::error:
        return QStringLiteral("error");
    }
    return QStringLiteral("assistant");
}

// Not the stored name: "AiChatRole.user" would read back as assistant.
QString aiChatRoleText(AiChatRole role) { return QStringLiteral("AiChatRole.") + aiChatRoleName(role); }

AiChatMessage AiChatMessage::user(const QString &content) { return stampedAiChatMessage(AiChatRole::user, content); }

AiChatMessage AiChatMessage::assistant(const QString &content, std::optional<AiChatProposal> proposal,
                                       std::optional<AiChatFeatureProposal> featureProposal,
                                       std::optional<AiChatFollowup> followup, QList<AiChatResource> resources,
                                       QList<AiChatConfessionCite> confessions,
                                       std::optional<AssistantPositions> positions)
{
    // The content is taken as given; directives are stripped only in fromJson.
    AiChatMessage message = stampedAiChatMessage(AiChatRole::assistant, content);
    message.proposal = std::move(proposal);
    message.featureProposal = std::move(featureProposal);
    message.followup = std::move(followup);
    message.resources = std::move(resources);
    message.confessions = std::move(confessions);
    message.positions = std::move(positions);
    return message;
}

AiChatMessage AiChatMessage::error(const QString &content) { return stampedAiChatMessage(AiChatRole::error, content); }

AiChatMessage AiChatMessage::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError(QStringLiteral("A chat message is not an object"));
    AiChatMessage message = stampedAiChatMessage(aiChatRoleFromJson(json), json::stringOr(json, "content"));
    // Only assistant text is stripped, so a user's or an error's text that looks like a directive
    // stays as it was.
    if (message.role == AiChatRole::assistant)
        message.content = stripAssistantDirectives(message.content);
    // Replaces the time of reading set by the stamp. A missing or fractional value, even 1.5e12,
    // leaves the time of reading in place.
    if (const auto created = json.find("createdAt"); created != json.end() && created->is_number_integer())
        message.createdAt = QDateTime::fromMSecsSinceEpoch(created->get<qint64>());
    if (const Json *proposal = aiChatObjectAt(json, "proposal")) {
        message.proposal = AiChatProposal::fromJson(*proposal);
        message.proposalResolved = aiChatTrueAt(json, "proposalResolved");
    }
    if (const Json *feature = aiChatObjectAt(json, "featureProposal")) {
        // May come back empty when the stored proposal no longer validates. The flag is still
        // read, but toJson then writes neither.
        message.featureProposal = AiChatFeatureProposal::fromJson(*feature);
        message.featureProposalResolved = aiChatTrueAt(json, "featureProposalResolved");
    }
    if (const Json *followup = aiChatObjectAt(json, "followup")) {
        message.followup = AiChatFollowup::fromJson(*followup);
        message.followupResolved = aiChatTrueAt(json, "followupResolved");
    }
    message.resources = aiChatListAt<AiChatResource>(json, "resources");
    message.confessions = aiChatListAt<AiChatConfessionCite>(json, "confessions");
    if (const Json *positions = aiChatObjectAt(json, "positions"))
        message.positions = AssistantPositions::fromJson(*positions);
    return message;
}

Json AiChatMessage::toJson() const
{
    Json json = Json::object();
    json["role"] = aiChatRoleName(role);
    json["content"] = content;
    json["createdAt"] = createdAt.toMSecsSinceEpoch();
    // Each resolved flag is written only beside its object, which is also the only case in which
    // fromJson reads it.
    if (proposal) {
        json["proposal"] = proposal->toJson();
        json["proposalResolved"] = proposalResolved;
    }
    if (featureProposal) {
        json["featureProposal"] = featureProposal->toJson();
        json["featureProposalResolved"] = featureProposalResolved;
    }
    if (followup) {
        json["followup"] = followup->toJson();
        json["followupResolved"] = followupResolved;
    }
    // An empty list is left out, and a missing key reads back as an empty list.
    if (!resources.isEmpty()) {
        Json list = Json::array();
        for (const AiChatResource &resource : resources)
            list.push_back(resource.toJson());
        json["resources"] = std::move(list);
    }
    if (!confessions.isEmpty()) {
        Json list = Json::array();
        for (const AiChatConfessionCite &cite : confessions)
            list.push_back(cite.toJson());
        json["confessions"] = std::move(list);
    }
    if (positions)
        json["positions"] = positions->toJson();
    return json;
}

Json AiChatMessage::toWireFormat() const
{
    Json json = Json::object();
    // Two roles only: user and error messages both go out as "user". Proposals, cites and the time
    // stay behind.
    json["role"] = role == AiChatRole::assistant ? "assistant" : "user";
    json["content"] = content;
    return json;
}

AiChatMessage AiChatMessage::_resolved(std::optional<bool> proposal, std::optional<bool> featureProposal,
                                       std::optional<bool> followup) const
{
    AiChatMessage copy = *this;
    // A new serial makes the copy a different message from the original, so code that matches by
    // identity needs the original to find what the copy replaces.
    copy.serial = nextAiChatMessageSerial();
    // An argument that is not set keeps the present flag: with true for the first and nothing for
    // the others, only proposalResolved changes.
    copy.proposalResolved = proposal.value_or(proposalResolved);
    copy.featureProposalResolved = featureProposal.value_or(featureProposalResolved);
    copy.followupResolved = followup.value_or(followupResolved);
    return copy;
}

AiChatMessage toAssistantMessage(const AiChatResult &result)
{
    // The arguments go by position; the empty one is the followup, which a message made here does
    // not have.
    return AiChatMessage::assistant(result.text, result.proposal, result.featureProposal, std::nullopt,
                                    result.resources, result.confessionCites, result.positions);
}

AiChatMessagesRead readAiChatMessages(const QList<Json> &stored)
{
    AiChatMessagesRead read;
    for (const Json &entry : stored) {
        if (!entry.is_object()) {
            ++read.skipped;
            continue;
        }
        // A message is added only after it was read in full. A good object, a number and an object
        // that throws give one message and a skipped count of 2, with the order of the good ones
        // kept.
        try {
            read.messages.push_back(AiChatMessage::fromJson(entry));
        } catch (const std::exception &) {
            ++read.skipped;
        }
    }
    return read;
}

QList<Json> aiChatMessagesJson(const QList<AiChatMessage> &messages)
{
    QList<Json> out;
    out.reserve(messages.size());
    for (const AiChatMessage &message : messages)
        out.push_back(message.toJson());
    return out;
}

} // namespace lectorio
