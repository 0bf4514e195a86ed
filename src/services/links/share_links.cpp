/*
 * Builds links that the deep-link service can read back, with the destination under "to" and each
 * key once in the query.
 */
#include "services/links/share_links.h"

#include "config/website_config.h"
#include "utils/uri_encoding.h"

#include <algorithm>

namespace lectorio {

QString shareBaseUrl()
{
    return QStringLiteral("https://") + websiteHost() + QStringLiteral("/open");
}

QString buildShareUrl(const QString &key, const QList<QPair<QString, QString>> &params)
{
    QueryItems items{{QStringLiteral("to"), key}};
    for (const auto &param : params) {
        // A repeated key keeps its first position and takes the last value: book=John, chapter=3,
        // book=Ruth gives book=Ruth, chapter=3.
        const auto existing = std::find_if(items.begin(), items.end(),
                                           [&](const auto &item) { return item.first == param.first; });
        if (existing != items.end())
            existing->second = param.second;
        else
            items.push_back(param);
    }
    return shareBaseUrl() + QLatin1Char('?') + encodeQuery(items);
}

} // namespace lectorio
