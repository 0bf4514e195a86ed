/*
 * Follows links that arrive from outside: parseLink reduces both accepted forms to a kind and its
 * parameters, locationForKind turns those into a route, and _follow hands the route to the
 * navigation callback. Bible links first wait for the canon and may end in the refusal callback
 * instead, while a link that gives no route is dropped without a message. The parsing keeps no
 * state, so the static methods work without a service object; a service receives links once
 * initialize has run.
 */
#include "services/links/deep_link_service.h"

#include "config/website_config.h"
#include "platform/deep_link_source.h"
#include "services/bible/bible_canon.h"
#include "utils/async.h"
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
    // Looks at the last value alone: "id=a&id=" gives none, although an earlier value had text.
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
    // One bad part rejects the whole link: a chapter must be present and an integer, while a verse
    // may be missing but not malformed. Whether the place exists is left to unreachablePlace.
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

// The book becomes part of the path and the rest goes into the query: book=Ruth&chapter=2 gives
// "/insights/Ruth?chapter=2". An empty focus is left out, but a chapter that is no integer rejects
// the link.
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
    // idLocation returns a path without a query, so the "?" can be appended directly. An empty
    // book is ignored rather than refused.
    if (const auto book = p.nonEmpty(QStringLiteral("book")))
        *location += QStringLiteral("?book=") + encodeUriComponent(*book);
    return location;
}

// Kinds are compared exactly, and an unlisted one gives none. "councils" is the one kind that
// still has a route without an id: its list page.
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
    // The councils have no rail entry: a link is their way in.
    if (kind == QLatin1String("councils"))
        return idLocation(p, QStringLiteral("/councils/")).value_or(QStringLiteral("/councils"));
    return std::nullopt;
}

struct ParsedLink {
    QString kind;
    LinkParameters parameters;
};

std::optional<ParsedLink> parseLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme == kCustomScheme)
        return ParsedLink{url.host(), LinkParameters(decodeQuery(url.query(QUrl::FullyEncoded)))};
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && url.host() == websiteHost()
        && url.path(QUrl::FullyEncoded) == kOpenPath) {
        // The query is taken still encoded, so that an encoded "&" inside a value is not mistaken
        // for a separator before decodeQuery splits the pairs.
        QueryItems rest = decodeQuery(url.query(QUrl::FullyEncoded));
        const auto kind = LinkParameters(rest).nonEmpty(QStringLiteral("to"));
        if (!kind)
            return std::nullopt;
        // Drops each "to" pair, repeated ones included, so that the parameters match those of the
        // custom scheme. The kind was copied out above and does not depend on this list.
        rest.removeIf([](const auto &item) { return item.first == QLatin1String("to"); });
        return ParsedLink{*kind, LinkParameters(std::move(rest))};
    }
    return std::nullopt;
}

} // namespace

DeepLinkService::DeepLinkService(DeepLinkSource &source, Navigate go, Refuse refuse, QObject *parent)
    : QObject(parent), _source(&source), _go(std::move(go)), _refuse(std::move(refuse))
{
}

void DeepLinkService::initialize()
{
    if (!_source)
        return;
    // A second call finds the connection and adds none; two connections would handle each link
    // twice.
    if (!_listener)
        _listener = connect(_source, &DeepLinkSource::linkReceived, this, &DeepLinkService::_handle);
    if (const auto initial = _source->initialLink())
        _handle(*initial);
}

void DeepLinkService::dispose()
{
    disconnect(_listener);
    // Cleared so that a later initialize connects again.
    _listener = {};
}

void DeepLinkService::_handle(const QString &link) { startDetached(_follow(QPointer<DeepLinkService>(this), link)); }

// Static, with its arguments held by value, because the coroutine can outlive both the service and
// the caller's string while it waits for the canon.
QCoro::Task<> DeepLinkService::_follow(QPointer<DeepLinkService> self, QString link)
{
    const std::optional<QString> location = locationForDeepLink(link);
    if (!location)
        co_return;
    // A location exists only when parseLink succeeded, so the same link can be parsed again and
    // dereferenced without a test.
    if (parseLink(link)->kind == QLatin1String("bible")) {
        // Checked against the canon, so that a place the Bible lacks is named, not swapped for another.
        co_await BibleCanon::instance().books();
        // The service may have been destroyed during the wait; no member may be touched before
        // this test.
        if (!self)
            co_return;
        if (const auto why = unreachablePlace(link, BibleCanon::instance())) {
            if (self->_refuse)
                self->_refuse(*why);
            co_return;
        }
    }
    // Called without a test, unlike _refuse, so the constructor must be given a navigation
    // callback that is not empty.
    self->_go(*location);
}

std::optional<QString> DeepLinkService::locationForDeepLink(const QString &link)
{
    const std::optional<ParsedLink> parsed = parseLink(link);
    return parsed ? locationForKind(parsed->kind, parsed->parameters) : std::nullopt;
}

std::optional<QString> DeepLinkService::unreachablePlace(const QString &link, const BibleCanon &canon)
{
    const std::optional<ParsedLink> parsed = parseLink(link);
    if (!parsed || parsed->kind != QLatin1String("bible") || !bibleLocation(parsed->parameters))
        return std::nullopt;
    // bibleLocation has accepted these parameters, so book and chapter are present and the chapter
    // parses.
    const QString book = *parsed->parameters.value(QStringLiteral("book"));
    const int chapter = parseInteger(*parsed->parameters.value(QStringLiteral("chapter"))).value_or(0);
    const std::optional<CanonBook> known = canon.byId(book);
    if (!known)
        return QStringLiteral("The link asks for a book this Bible does not have (\u201c%1\u201d), so it was not "
                              "opened.")
            .arg(book);
    // Zero and negative chapters are refused like those past the end: chapter 30 of a book with 28
    // is answered with "has 28 chapters". The verse is not checked here.
    if (chapter < 1 || chapter > known->chapterCount)
        return QStringLiteral("The link asks for %1 %2, but %1 has %3, so it was not opened.")
            .arg(known->name)
            .arg(chapter)
            .arg(known->chapterCount == 1 ? QStringLiteral("one chapter")
                                          : QStringLiteral("%1 chapters").arg(known->chapterCount));
    return std::nullopt;
}

} // namespace lectorio
