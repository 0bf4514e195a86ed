#include "features/ai_chat/application/ai_chat_confession_cite.h"

#include "utils/uri_encoding.h"

#include <QSet>

namespace lectorio {
namespace {

QString citeText(const Json &object, std::string_view key)
{
    return json::optionalString(object, key).value_or(QString()).trimmed();
}

} // namespace

bool isConfessionDocumentId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9][a-z0-9._-]{1,63}$"));
    return pattern.match(id).hasMatch();
}

AiChatConfessionCite AiChatConfessionCite::fromJson(const Json &json)
{
    json::requireObject(json, "confession citation");
    return {citeText(json, "documentId"), citeText(json, "sectionId"), citeText(json, "label")};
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
    TakenDirectiveBlock block = takeFirstDirectiveBlock(text, pattern);
    DirectiveExtraction<QList<AiChatConfessionCite>> out{std::move(block.remaining), {}};
    if (!block.payload)
        return out;
    try {
        const Json payload = json::parse(*block.payload);
        if (!payload.is_array())
            return out;
        QSet<QString> keys;
        for (const Json &element : payload) {
            if (!element.is_object())
                continue;
            AiChatConfessionCite cite{citeText(element, "doc").toLower(), citeText(element, "section"),
                                      citeText(element, "label")};
            if (!isConfessionDocumentId(cite.documentId) || cite.sectionId.isEmpty() || cite.label.isEmpty())
                continue;
            const QString key = cite.documentId + QStringLiteral("::") + cite.sectionId;
            if (keys.contains(key))
                continue;
            keys.insert(key);
            out.value.push_back(std::move(cite));
            if (out.value.size() == kMaxPerReply)
                break;
        }
    } catch (const JsonError &) {
        out.value.clear();
    }
    return out;
}

} // namespace lectorio
