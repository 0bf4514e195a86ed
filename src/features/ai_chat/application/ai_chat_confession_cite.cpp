/*
 * Reads confession citations from a reply or from storage and turns them into reader routes. The
 * two ways in differ: extract() drops invalid entries at once, while fromJson() keeps whatever
 * text it finds, which is why appRoute() checks the document id again.
 */
#include "features/ai_chat/application/ai_chat_confession_cite.h"

#include "utils/uri_encoding.h"

namespace lectorio {

bool isConfessionDocumentId(const QString &id)
{
    // Two to 64 characters are accepted, starting with a letter or digit. No slash, question mark
    // or space can pass, so appRoute() can put the id into the path unencoded.
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9][a-z0-9._-]{1,63}$"));
    return pattern.match(id).hasMatch();
}

AiChatConfessionCite AiChatConfessionCite::fromJson(const Json &json)
{
    json::requireObject(json, "confession citation");
    return {json::stringOr(json, "documentId").trimmed(), json::stringOr(json, "sectionId").trimmed(),
            json::stringOr(json, "label").trimmed()};
}

Json AiChatConfessionCite::toJson() const
{
    Json out = Json::object();
    out["documentId"] = documentId;
    out["sectionId"] = sectionId;
    out["label"] = label;
    return out;
}

std::optional<QString> AiChatConfessionCite::appRoute() const
{
    if (!isConfessionDocumentId(documentId))
        return std::nullopt;
    return QStringLiteral("/confessions/") + documentId + QStringLiteral("?section=") + encodeUriComponent(sectionId);
}

DirectiveExtraction<QList<AiChatConfessionCite>> AiChatConfessionCite::extract(const QString &text)
{
    static const QRegularExpression pattern = directiveBlockPattern(QStringLiteral("CONFESSIONS"));
    return takeDirectiveList<AiChatConfessionCite>(
        text, pattern, kMaxPerReply,
        [](const Json &element) -> std::optional<AiChatConfessionCite> {
            // The id is lowered before it is checked, so "WCF" is accepted as "wcf".
            AiChatConfessionCite cite{json::stringOr(element, "doc").trimmed().toLower(),
                                      json::stringOr(element, "section").trimmed(),
                                      json::stringOr(element, "label").trimmed()};
            if (!isConfessionDocumentId(cite.documentId) || cite.sectionId.isEmpty() || cite.label.isEmpty())
                return std::nullopt;
            // The label is not part of the key, so two entries for one section under different
            // labels count as the same citation.
            return cite;
        },
        [](const AiChatConfessionCite &cite) { return cite.documentId + QStringLiteral("::") + cite.sectionId; });
}

} // namespace lectorio
