/*
 * Turns an assistant reply's resources block into links, and links to and from their stored form.
 * Links out of a reply must have a label, an address and an allowed host, while stored ones are
 * only trimmed, so fromJson can return a link that _hostAllowed would refuse.
 */
#include "features/ai_chat/application/ai_chat_resource.h"

#include <QUrl>

namespace lectorio {
namespace {

const QStringList &allowedResourceSites()
{
    static const QStringList sites{QStringLiteral("ccel.org"), QStringLiteral("gutenberg.org"),
                                   QStringLiteral("archive.org")};
    return sites;
}

} // namespace

AiChatResource AiChatResource::fromJson(const Json &json)
{
    json::requireObject(json, "resource");
    return {json::stringOr(json, "label").trimmed(), json::stringOr(json, "url").trimmed()};
}

Json AiChatResource::toJson() const
{
    Json out = Json::object();
    out["label"] = label;
    out["url"] = url;
    return out;
}

bool AiChatResource::_hostAllowed(const QString &url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.scheme().toLower() != QLatin1String("https"))
        return false;
    const QString host = parsed.host().toLower();
    if (host.isEmpty())
        return false;
    for (const QString &site : allowedResourceSites())
        if (host == site || host.endsWith(QLatin1Char('.') + site))
            return true;
    return false;
}

DirectiveExtraction<QList<AiChatResource>> AiChatResource::extract(const QString &text)
{
    static const QRegularExpression pattern = directiveBlockPattern(QStringLiteral("RESOURCES"));
    return takeDirectiveList<AiChatResource>(
        text, pattern, kMaxPerReply,
        [](const Json &element) -> std::optional<AiChatResource> {
            const QString url = json::stringOr(element, "url").trimmed();
            const QString label = json::stringOr(element, "label").trimmed();
            if (url.isEmpty() || label.isEmpty() || !_hostAllowed(url))
                return std::nullopt;
            return AiChatResource{label, url};
        },
        [](const AiChatResource &resource) { return resource.url; });
}

} // namespace lectorio
