#include "features/ai_chat/application/ai_chat_resource.h"

#include <QSet>
#include <QUrl>

namespace lectorio {
namespace {

const QStringList &allowedResourceSites()
{
    static const QStringList sites{QStringLiteral("ccel.org"), QStringLiteral("gutenberg.org"),
                                   QStringLiteral("archive.org")};
    return sites;
}

QString resourceText(const Json &object, std::string_view key)
{
    return json::optionalString(object, key).value_or(QString()).trimmed();
}

} // namespace

AiChatResource AiChatResource::fromJson(const Json &json)
{
    json::requireObject(json, "resource");
    return {resourceText(json, "label"), resourceText(json, "url")};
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
    TakenDirectiveBlock block = takeFirstDirectiveBlock(text, pattern);
    DirectiveExtraction<QList<AiChatResource>> out{std::move(block.remaining), {}};
    if (!block.payload)
        return out;
    try {
        const Json payload = json::parse(*block.payload);
        if (!payload.is_array())
            return out;
        QSet<QString> urls;
        for (const Json &element : payload) {
            if (!element.is_object())
                continue;
            const QString url = resourceText(element, "url");
            const QString label = resourceText(element, "label");
            if (url.isEmpty() || label.isEmpty() || !_hostAllowed(url) || urls.contains(url))
                continue;
            urls.insert(url);
            out.value.push_back({label, url});
            if (out.value.size() == kMaxPerReply)
                break;
        }
    } catch (const JsonError &) {
        out.value.clear();
    }
    return out;
}

} // namespace lectorio
