#include "services/links/deep_link_service.h"

#include "config/website_config.h"
#include "platform/deep_link_source.h"
#include "utils/uri_encoding.h"

#include <QUrl>

namespace lectorio {

namespace {

const QString kCustomScheme = QStringLiteral("lectorio");
const QString kOpenPath = QStringLiteral("/open");

// The last value of each key, as decoded text (as the routes read them).
class LinkParameters {
public:
    explicit LinkParameters(QueryItems items) : _items(std::move(items)) {}

    [[nodiscard]] std::optional<QString> value(const QString &key) const
    {
        for (auto it = _items.crbegin(); it != _items.crend(); ++it)
            if (it->first == key)
                return it->second;
        return std::nullopt;
    }
    [[nodiscard]] std::optional<QString> nonEmpty(const QString &key) const
    {
        auto v = value(key);
        return v && !v->isEmpty() ? v : std::nullopt;
    }
    // Absent is fine; present must be an integer.
    [[nodiscard]] bool integerOrAbsent(const QString &key) const
    {
        const auto v = value(key);
        return !v || parseInteger(*v).has_value();
    }

private:
    QueryItems _items;
};

std::optional<QString> bibleLocation(const LinkParameters &p)
{
    const auto book = p.nonEmpty(QStringLiteral("book"));
    const auto chapter = p.value(QStringLiteral("chapter"));
    if (!book || !chapter || !parseInteger(*chapter) || !p.integerOrAbsent(QStringLiteral("verse")))
        return std::nullopt;
    QueryItems query{{QStringLiteral("book"), *book}, {QStringLiteral("chapter"), *chapter}};
    if (const auto verse = p.value(QStringLiteral("verse")))
        query.append({QStringLiteral("verse"), *verse});
    return QStringLiteral("/bible?") + encodeQuery(query);
}

std::optional<QString> idLocation(const LinkParameters &p, const QString &prefix)
{
    const auto id = p.nonEmpty(QStringLiteral("id"));
    if (!id)
        return std::nullopt;
    return prefix + encodeUriComponent(*id);
}

std::optional<QString> insightsLocation(const LinkParameters &p)
{
    const auto book = p.nonEmpty(QStringLiteral("book"));
    if (!book || !p.integerOrAbsent(QStringLiteral("chapter")))
        return std::nullopt;
    QueryItems query;
    if (const auto chapter = p.value(QStringLiteral("chapter")))
        query.append({QStringLiteral("chapter"), *chapter});
    if (const auto focus = p.nonEmpty(QStringLiteral("focus")))
        query.append({QStringLiteral("focus"), *focus});
    const QString path = QStringLiteral("/insights/") + encodeUriComponent(*book);
    return query.isEmpty() ? path : path + QLatin1Char('?') + encodeQuery(query);
}

std::optional<QString> theologianLocation(const LinkParameters &p)
{
    auto location = idLocation(p, QStringLiteral("/theologian/"));
    if (!location)
        return std::nullopt;
    if (const auto book = p.nonEmpty(QStringLiteral("book")))
        *location += QStringLiteral("?book=") + encodeUriComponent(*book);
    return location;
}

std::optional<QString> locationForKind(const QString &kind, const LinkParameters &p)
{
    if (kind == QLatin1String("bible"))
        return bibleLocation(p);
    if (kind == QLatin1String("confessions"))
        return idLocation(p, QStringLiteral("/confessions/"));
    if (kind == QLatin1String("topics"))
        return idLocation(p, QStringLiteral("/topics/"));
    if (kind == QLatin1String("insights"))
        return insightsLocation(p);
    if (kind == QLatin1String("theologian"))
        return theologianLocation(p);
    return std::nullopt;
}

} // namespace

DeepLinkService::DeepLinkService(DeepLinkSource &source, Navigate go, QObject *parent)
    : QObject(parent), _source(&source), _go(std::move(go))
{
}

void DeepLinkService::initialize()
{
    if (!_source)
        return;
    if (!_listener)
        _listener = connect(_source, &DeepLinkSource::linkReceived, this, &DeepLinkService::_handle);
    if (const auto initial = _source->initialLink())
        _handle(*initial);
}

void DeepLinkService::dispose()
{
    disconnect(_listener);
    _listener = {};
}

void DeepLinkService::_handle(const QString &link)
{
    if (const auto location = locationForDeepLink(link))
        _go(*location);
}

std::optional<QString> DeepLinkService::locationForDeepLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    LinkParameters parameters(decodeQuery(url.query(QUrl::FullyEncoded)));
    const QString scheme = url.scheme();
    if (scheme == kCustomScheme)
        return locationForKind(url.host(), parameters);
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && url.host() == websiteHost()
        && url.path(QUrl::FullyEncoded) == kOpenPath) {
        const auto kind = parameters.nonEmpty(QStringLiteral("to"));
        if (!kind)
            return std::nullopt;
        QueryItems rest = decodeQuery(url.query(QUrl::FullyEncoded));
        rest.removeIf([](const auto &item) { return item.first == QLatin1String("to"); });
        return locationForKind(*kind, LinkParameters(std::move(rest)));
    }
    return std::nullopt;
}

} // namespace lectorio
