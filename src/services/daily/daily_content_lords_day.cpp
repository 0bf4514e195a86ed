/*
 * Builds two cards whose text and links are fixed, so the date is the one part that varies and
 * nothing has to be loaded.
 */
#include "services/daily/daily_content_lords_day.h"

namespace lectorio {

WidgetDayContent lordsDayContent(const QString &dateText)
{
    // Designated initializers must follow the member order of WidgetDayContent; members left out,
    // such as label and question, keep their defaults.
    return WidgetDayContent{
        .date = dateText,
        .renderKind = QStringLiteral("lordsDay"),
        .title = QStringLiteral("The Lord's Day"),
        .body = QStringLiteral("This is the day which the LORD hath made. Rest from your labors and go up to worship "
                               "with the people of God. (Psalm 118:24)"),
        .deepLink = QStringLiteral("/bible?book=psalms&chapter=118&verse=24&translation=kjv"),
    };
}

// The link has the same shape as a catechism card's link. Its section and the citation in the body
// name the same passage, so change them together.
WidgetDayContent sabbathPrepContent(const QString &dateText)
{
    // The body's possessive takes the typographic apostrophe, the title the plain one.
    return WidgetDayContent{
        .date = dateText,
        .renderKind = QStringLiteral("sabbathPrep"),
        .title = QStringLiteral("Prepare for the Lord's Day"),
        .body = QStringLiteral("Prepare your heart and order your affairs beforehand, that you may keep the coming "
                               "Lord\u2019s Day holy. (WCF 21.8)"),
        .deepLink = QStringLiteral("/confessions/westminster-confession?section=wcf-21.8"),
    };
}

} // namespace lectorio
