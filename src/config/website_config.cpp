/*
 * Returns the website's host, its home address and the social links, all from macros the build may
 * define beforehand. The home address is derived from the host, so the two cannot drift apart, and
 * the list of links is built once and shared.
 */
#include "config/website_config.h"

#ifndef LECTORIO_WEBSITE_HOST
// Bare host only: websiteHomeUrl() puts the scheme before it and a slash after it.
#define LECTORIO_WEBSITE_HOST "lectorio.app"
#endif

#ifndef LECTORIO_INSTAGRAM_URL
#define LECTORIO_INSTAGRAM_URL "https://www.instagram.com/lectorio.app"
#endif
#ifndef LECTORIO_FACEBOOK_URL
#define LECTORIO_FACEBOOK_URL "https://www.facebook.com/lectorio.app"
#endif
#ifndef LECTORIO_YOUTUBE_URL
#define LECTORIO_YOUTUBE_URL "https://www.youtube.com/@lectorio.app"
#endif
// Plain glyphs of our own: a rounded camera square, an "f" and a play button.
#ifndef LECTORIO_INSTAGRAM_LOGO
#define LECTORIO_INSTAGRAM_LOGO                                                                                        \
    "M7 2h10a5 5 0 0 1 5 5v10a5 5 0 0 1-5 5H7a5 5 0 0 1-5-5V7a5 5 0 0 1 5-5zm0 2a3 3 0 0 0-3 3v10a3 3 0 0 0 3 3h10a3 " \
    "3 0 0 0 3-3V7a3 3 0 0 0-3-3H7zm5 3.5a4.5 4.5 0 1 1 0 9 4.5 4.5 0 0 1 0-9zm0 2a2.5 2.5 0 1 0 0 5 2.5 2.5 0 0 0 "   \
    "0-5zM17.5 5.5a1 1 0 1 1 0 2 1 1 0 0 1 0-2z"
#endif
#ifndef LECTORIO_FACEBOOK_LOGO
#define LECTORIO_FACEBOOK_LOGO "M14 22v-8h3l.5-3.5H14V8.6c0-1 .3-1.7 1.8-1.7H18V3.8A26 26 0 0 0 15.3 3.6C12.6 3.6 10.6 5.2 10.6 8.3v2.2H7.5V14h3.1v8H14z"
#endif
#ifndef LECTORIO_YOUTUBE_LOGO
// The play triangle runs against the direction of the frame around it, so it stays a hole under
// both the non-zero and the even-odd fill rule.
#define LECTORIO_YOUTUBE_LOGO "M6 5h12a4 4 0 0 1 4 4v6a4 4 0 0 1-4 4H6a4 4 0 0 1-4-4V9a4 4 0 0 1 4-4zm4 3.5v7l6-3.5-6-3.5z"
#endif

namespace lectorio {

QString websiteHost() { return QStringLiteral(LECTORIO_WEBSITE_HOST); }

QString websiteHomeUrl() { return QStringLiteral("https://") + websiteHost() + QLatin1Char('/'); }

const QList<SocialLink> &socialLinks()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QList<SocialLink> links{
        {QStringLiteral("Instagram"), QStringLiteral(LECTORIO_INSTAGRAM_URL), QStringLiteral(LECTORIO_INSTAGRAM_LOGO)},
        {QStringLiteral("Facebook"), QStringLiteral(LECTORIO_FACEBOOK_URL), QStringLiteral(LECTORIO_FACEBOOK_LOGO)},
        {QStringLiteral("YouTube"), QStringLiteral(LECTORIO_YOUTUBE_URL), QStringLiteral(LECTORIO_YOUTUBE_LOGO)}};
    return links;
}

} // namespace lectorio
