/*
 * Decides whether an address matches an entry of the allow list, trying the entries in order until
 * one fits. An entry that does not parse is skipped and allows nothing; an empty list refuses
 * every address.
 */
#include "redirect_allow_list.h"

namespace lectorio::local {

QStringList defaultRedirectAllowList()
{
    return {QStringLiteral("lectorio://"), QStringLiteral("http://127.0.0.1"), QStringLiteral("http://localhost"),
            QStringLiteral("http://[::1]")};
}

bool isAllowedRedirect(const QUrl &url, const QStringList &allowList)
{
    // User names in the address are a way to dress one host up as another.
    if (!url.isValid() || url.scheme().isEmpty() || !url.userInfo().isEmpty())
        return false;
    for (const QString &text : allowList) {
        const QUrl entry(text, QUrl::StrictMode);
        if (!entry.isValid() || entry.scheme().compare(url.scheme(), Qt::CaseInsensitive) != 0)
            continue;
        if (entry.host().isEmpty()) {
            if (entry.path().isEmpty() || url.path().startsWith(entry.path()))
                return true;
            continue;
        }
        if (entry.host().compare(url.host(), Qt::CaseInsensitive) != 0)
            continue;
        if (entry.port() != -1 && entry.port() != url.port())
            continue;
        if (url.path().startsWith(entry.path()))
            return true;
    }
    return false;
}

} // namespace lectorio::local
