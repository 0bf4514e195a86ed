/*
 * Resolves the backend's address and key anew on each call, taking the environment first and the
 * built-in macro second. The macros fall back to placeholders, so the program builds without
 * settings and isConfigured can tell that the address was not set.
 */
#include "services/session/supabase_config.h"

#include <QtGlobal>

#ifndef LECTORIO_SUPABASE_URL
#define LECTORIO_SUPABASE_URL "https://YOUR_PROJECT.supabase.co"
#endif
#ifndef LECTORIO_SUPABASE_PUBLISHABLE_KEY
#define LECTORIO_SUPABASE_PUBLISHABLE_KEY "YOUR_PROJECT_PUBLISHABLE_KEY"
#endif

namespace lectorio {
namespace {

QString setting(const char *environmentName, const char *builtIn)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentName);
    // A variable that is set but empty counts as unset, so it cannot blank the built-in value.
    return fromEnvironment.isEmpty() ? QString::fromUtf8(builtIn) : fromEnvironment;
}

} // namespace

QUrl SupabaseConfig::url()
{
    QString text = setting("SUPABASE_URL", LECTORIO_SUPABASE_URL);
    // Removes all trailing slashes, not just one.
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return QUrl(text);
}

QString SupabaseConfig::publishableKey()
{
    return setting("SUPABASE_PUBLISHABLE_KEY", LECTORIO_SUPABASE_PUBLISHABLE_KEY);
}

bool SupabaseConfig::isConfigured() { return isConfigured(url()); }

// Only the address is judged; a key left at its placeholder does not make this false.
bool SupabaseConfig::isConfigured(const QUrl &url)
{
    // QUrl lower-cases the host, so the placeholder is matched in any case.
    return url.isValid() && !url.isEmpty() && !url.toString().contains(QLatin1String("YOUR_PROJECT"), Qt::CaseInsensitive);
}

QString SupabaseConfig::notConfiguredMessage()
{
    return QStringLiteral("Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY.");
}

QString SupabaseConfig::noServerNotice()
{
    return QStringLiteral("This copy of Lectorio has no account server set up, so signing in, sync and the study "
                          "assistant are off. Everything else works on this device.");
}

} // namespace lectorio
