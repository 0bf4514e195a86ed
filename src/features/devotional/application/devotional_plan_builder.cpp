/*
 * Turns a level number, a date and a profile into the ordered steps of a devotional. The level's
 * type picks the branch in build: practice levels return fixed steps without loading anything,
 * legendary levels return three steps about the day's chapter, and the others return a single
 * scripture step. Outside the practice branch the day's verse is loaded first, and its link and
 * title feed the routes and citations. The builder keeps nothing between calls, so one shared
 * const instance serves them.
 */
#include "features/devotional/application/devotional_plan_builder.h"

#include "features/devotional/application/devotional_links.h"
#include "services/daily/daily_content_service.h"
#include "utils/uri_encoding.h"

namespace lectorio {
namespace {

// In days, used when the profile has no shuffle salt: a fresh level 3 looks up the verse of (3 -
// 1) * 173 = 346 days later.
constexpr qint64 kFreshLevelDayShift = 173;
// In shuffle places, used when there is a salt: a fresh level 3 gets the offset (3 - 1) * 13 = 26
// while its date stays put.
constexpr qint64 kFreshLevelShuffleShift = 13;
constexpr int kPracticeMinutes = 2;
const QString kOpenBookIcon = QStringLiteral("menu_book_outlined");

// The switch has no default, so a compiler that checks enum switches can point out a new stage.
// The last two stages leave it for the plain title below.
QString scriptureTitleFor(FaithStage stage)
{
    switch (stage) {
    case FaithStage::seeker:
        return QStringLiteral("A Passage to Consider");
    case FaithStage::newBeliever:
        return QStringLiteral("Today's Reading");
    case FaithStage::growing:
    case FaithStage::mature:
        break;
    }
    return QStringLiteral("Scripture");
}

// The table's order is the order of the steps, and each id is made from the base id and the level.
// The route stays empty; the three steps come to 3 * 2 = 6 minutes.
QList<DevotionalStep> practiceSteps(int level)
{
    struct Practice {
        const char *baseId;
        const char *title;
        const char *icon;
    };
    static const Practice practices[] = {
        {"practice-catechism", "Catechism Practice", "history_edu"},
        {"practice-scripture", "Scripture Memory", "menu_book_outlined"},
        {"practice-vocab", "Original Words", "translate"},
    };
    QList<DevotionalStep> steps;
    for (const Practice &practice : practices) {
        steps << DevotionalStep{
            .id = devotionalLevelStepId(QLatin1String(practice.baseId), level),
            .kind = DevotionalStepKind::practice,
            .title = QLatin1String(practice.title),
            .toolLabel = QStringLiteral("Review decks"),
            .body = QStringLiteral("Tap Continue and answer the review card — spaced repetition keeps what you "
                                   "have learned fresh."),
            .minutes = kPracticeMinutes,
            .icon = QLatin1String(practice.icon),
            .route = {},
            .verseLink = std::nullopt,
        };
    }
    return steps;
}

// A null id is left out of the query rather than sent as an empty value, which gives
// "/add-note?instant=1".
QString reflectRoute(const std::optional<QString> &passageId)
{
    QueryItems query;
    if (passageId)
        query.append({QStringLiteral("passageId"), *passageId});
    query.append({QStringLiteral("instant"), QStringLiteral("1")});
    return QStringLiteral("/add-note?") + encodeQuery(query);
}

// The minutes add up to 5 + 3 + 2 = 10, whatever depth the profile asks for. "&hard=1" is appended
// as plain text, so synthesisLink has to return a link that already carries a query.
QList<DevotionalStep> legendarySteps(int level, const QString &chapterCitation, const QString &chapterLink,
                                     const std::optional<QString> &passageId, const QString &verseLink)
{
    return {
        DevotionalStep{.id = devotionalLevelStepId(QStringLiteral("scripture"), level),
                       .kind = DevotionalStepKind::scripture,
                       .title = QStringLiteral("Legendary Read"),
                       .toolLabel = chapterCitation,
                       .minutes = 5,
                       .icon = kOpenBookIcon,
                       .route = chapterLink},
        DevotionalStep{.id = devotionalLevelStepId(QStringLiteral("synthesis"), level),
                       .kind = DevotionalStepKind::synthesis,
                       .title = QStringLiteral("Legendary Synthesis"),
                       .toolLabel = QStringLiteral("A closer look at ") + chapterCitation,
                       .minutes = 3,
                       .icon = QStringLiteral("balance"),
                       .route = synthesisLink(verseLink, level) + QStringLiteral("&hard=1")},
        DevotionalStep{.id = devotionalLevelStepId(QStringLiteral("reflect"), level),
                       .kind = DevotionalStepKind::reflect,
                       .title = QStringLiteral("Reflect Again"),
                       .toolLabel = QStringLiteral("A second reflection on ") + chapterCitation,
                       .minutes = 2,
                       .icon = QStringLiteral("edit_note"),
                       .route = reflectRoute(passageId)},
    };
}

std::optional<DailyChapter> dailyChapterOf(const std::optional<DevotionalChapter> &chapter)
{
    if (!chapter)
        return std::nullopt;
    return DailyChapter{chapter->bookId, chapter->chapter};
}

} // namespace

const DevotionalPlanBuilder &DevotionalPlanBuilder::instance()
{
    static const DevotionalPlanBuilder builder;
    return builder;
}

// The arguments are taken by value because the coroutine still uses them after it suspends, when
// references to a caller's temporaries could dangle.
QCoro::Task<QList<DevotionalStep>> DevotionalPlanBuilder::build(std::optional<DevotionalChapter> chapter,
                                                                QString catechismSourceId, int level, QDate day,
                                                                DevotionalProfile profile,
                                                                QString translationId) const
{
    const DevotionalLevelType type = devotionalLevelType(level);
    if (type == DevotionalLevelType::practice)
        co_return practiceSteps(level);
    const QDateTime dayStart = day.startOfDay();
    // The constant makes this product a qint64, so a high level does not overflow int. Level 1
    // gives a shift of 0.
    const QDateTime shifted =
        type == DevotionalLevelType::fresh ? dayStart.addSecs((level - 1) * kFreshLevelDayShift * 24 * 3600) : dayStart;
    const std::optional<qint64> salt = profile.votdShuffleSalt();
    // A fresh level moves either by offset or by date, not by both: with a salt the call below
    // gets the unshifted dayStart, without one this offset is 0 and the shifted date does the
    // work.
    const qint64 shuffleOffset = salt && type == DevotionalLevelType::fresh ? (level - 1) * kFreshLevelShuffleShift : 0;
    DayContentOptions options;
    options.votdShuffleOffset = shuffleOffset;
    const WidgetDayContent content = co_await DailyContentService::instance().contentForDay(
        catechismSourceId, QStringLiteral("votd"), salt ? dayStart : shifted, false, translationId,
        dailyChapterOf(chapter), profile.votdPool(), salt, LordsDayWindow{}, options);

    // The fallback has no book or chapter, so passageId is then null, the reflect step goes out
    // without one, and chapterLink stays "/bible".
    const QString verseLink = content.deepLink.isEmpty() ? QStringLiteral("/bible") : content.deepLink;
    const std::optional<QString> passageId = passageIdFromBibleLink(verseLink);
    const QString verseCitation = content.title.isEmpty() ? QStringLiteral("today's passage") : content.title;
    const QString chapterLink = chapterLinkOf(verseLink);
    const QString chapterCitation = chapterCitationOf(verseCitation);
    if (type == DevotionalLevelType::legendary)
        co_return legendarySteps(level, chapterCitation, chapterLink, passageId, verseLink);
    const DevotionalScriptureDepth depth =
        scriptureDepth(profile.depth, chapterCitation, chapterLink, verseCitation, verseLink);
    // An empty body becomes null rather than an empty text. The verse link is kept beside the
    // route because the profile's depth decides what the route opens.
    co_return QList<DevotionalStep>{DevotionalStep{
        .id = devotionalLevelStepId(QStringLiteral("scripture"), level),
        .kind = DevotionalStepKind::scripture,
        .title = scriptureTitleFor(profile.faithStage),
        .toolLabel = depth.toolLabel,
        .body = content.body.isEmpty() ? std::nullopt : std::optional(content.body),
        .minutes = depth.minutes,
        .icon = kOpenBookIcon,
        .route = depth.route,
        .verseLink = verseLink,
    }};
}

} // namespace lectorio
