/*
 * Holds the process-wide link source, built on first use, and picks the first argument after the
 * program's name that DeepLinkService maps to a location.
 */
#include "platform/deep_link_source.h"

#include "services/links/deep_link_service.h"

namespace lectorio {

DeepLinkSource &DeepLinkSource::instance()
{
    static DeepLinkSource source;
    return source;
}

std::optional<QString> deepLinkFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (DeepLinkService::locationForDeepLink(arguments[i]))
            return arguments[i];
    return std::nullopt;
}

} // namespace lectorio
