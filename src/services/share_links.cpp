/*
 * Builds share links as the configured site address, a fixed path and a query that starts with the
 * item "to".
 */
#include "services/share_links.h"

#include <QUrl>
#include <QUrlQuery>

namespace lectorio {

QString shareBaseUrl()
{
    QString site = QStringLiteral(LECTORIO_WEBSITE_URL);
    // Strips every trailing slash, so a site ending in "//" still gives a single slash before
    // "open".
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/open");
}

QString buildShareUrl(const QString &key, const QList<QPair<QString, QString>> &params)
{
    QList<QPair<QString, QString>> items{{QStringLiteral("to"), key}};
    for (const auto &param : params) {
        // A repeated name takes the latest value but keeps its first position; a parameter named
        // "to" therefore replaces key.
        const auto existing = std::find_if(items.begin(), items.end(),
                                           [&](const auto &item) { return item.first == param.first; });
        if (existing != items.end())
            existing->second = param.second;
        else
            items.push_back(param);
    }
    QUrlQuery query;
    for (const auto &item : std::as_const(items))
        query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(item.first)),
                           QString::fromUtf8(QUrl::toPercentEncoding(item.second)));
    QUrl url(shareBaseUrl());
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace lectorio
