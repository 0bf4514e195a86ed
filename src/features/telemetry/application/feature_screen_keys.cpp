/*
 * Turns a route location into the key that feature telemetry counts under, and builds and checks
 * the event keys made from such keys. featureScreenKey cuts the location down to its path, takes
 * the first row of kScreenKeys whose prefix matches, and otherwise makes a key of the path's first
 * segment. Keys from the table are returned as written there, while keys made from input have to
 * pass isValidFeatureKey. The result depends on the arguments alone, so calls may come in any
 * order.
 */
#include "features/telemetry/application/feature_screen_keys.h"

#include <QRegularExpression>

#include <utility>

namespace lectorio {

namespace {

// Searched in order; the more specific prefix of a path comes first.
constexpr std::pair<const char *, const char *> kScreenKeys[] = {
    {"/studies", "map"},
    {"/devotional/session", "devotional_session"},
    {"/devotional/synthesis", "devotional_synthesis"},
    {"/devotional", "devotional"},
    {"/paths/trivia/book", "paths_trivia_book"},
    {"/paths/trivia", "paths_trivia"},
    {"/paths/", "path_session"},
    {"/paths", "paths"},
    {"/bible-audio/catalog", "catalog_bible_audio"},
    {"/bible-translations/catalog", "catalog_translations"},
    {"/bible", "bible"},
    {"/commentaries/catalog", "catalog_commentaries"},
    {"/confessions/quiz", "confession_quiz"},
    {"/confessions/catalog", "catalog_confessions"},
    {"/confessions/compare", "confession_compare"},
    {"/confessions/saved", "confession_saved"},
    {"/confessions/westminster", "confession_reader"},
    {"/confessions/", "confession_reader"},
    {"/confessions", "confessions"},
    {"/councils/", "council"},
    {"/councils", "councils"},
    {"/topics/quiz", "topic_quiz"},
    {"/topics/", "topic_detail"},
    {"/topics", "topics"},
    {"/hymns/catalog", "catalog_hymns"},
    {"/hymns/score-demo", "hymn_score_demo"},
    {"/hymns", "hymns"},
    {"/now-playing", "now_playing"},
    {"/letters/catalog", "catalog_letters"},
    {"/letters/author/", "letters_by_author"},
    {"/letters/", "letter_reader"},
    {"/letters", "letters"},
    {"/lexicon/quiz", "lexicon_quiz"},
    {"/lexicon/", "lexeme"},
    {"/lexicon", "lexicon"},
    {"/analyze/browse-topics", "analyze_browse_topics"},
    {"/analyze/my-analyses", "analyze_my_analyses"},
    {"/analyze/see-all", "analyze_see_all"},
    {"/analyze/themes", "analyze_themes"},
    {"/analyze/stub", "analyze_stub"},
    {"/analyze", "analyze"},
    {"/analytics/", "analytics_focus"},
    {"/analytics", "analytics"},
    {"/journal/", "journal_detail"},
    {"/journal", "journal"},
    {"/insights/", "insights"},
    {"/diagram/", "diagram"},
    {"/theologian/", "theologian"},
    {"/edition/", "edition"},
    {"/library/history", "library_story"},
    {"/library/timeline", "library_timeline"},
    {"/library", "library"},
    {"/notes", "notes"},
    {"/highlights", "highlights"},
    {"/history", "history"},
    {"/add-note", "add_note"},
    {"/add-reference", "add_reference"},
    {"/add-topic", "add_topic"},
    {"/settings/bottom-links", "settings_bottom_links"},
    {"/settings/notifications", "settings_notifications"},
    {"/settings/reading", "settings_reading"},
    {"/settings", "settings"},
    {"/account", "account"},
    {"/sync-backup", "sync_backup"},
    {"/export", "export"},
    {"/about", "about"},
    {"/tour/analyze", "tour_analyze"},
    {"/tour/studies", "tour_studies"},
    {"/tour/paths", "tour_paths"},
    {"/tour/library", "tour_library"},
    {"/tour/bible", "tour_bible"},
    {"/tour/topics", "tour_topics"},
    {"/tour/journal", "tour_journal"},
    {"/tour/devotional", "tour_devotional"},
    {"/tour/widgets", "tour_widgets"},
    {"/tour", "tour"},
    {"/profile-setup", "onboarding_profile"},
    {"/personalize", "onboarding_personalize"},
    {"/sign-in", "sign_in"},
    {"/sign-up", "sign_up"},
    {"/forgot-password", "forgot_password"},
    {"/verify-email", "verify_email"},
};

// Matches whole segments: "/paths" covers "/paths" and "/paths/42" but not "/pathsfinder".
bool pathMatchesPrefix(const QString &path, const QString &prefix)
{
    if (path == prefix)
        return true;
    // A prefix with its own closing slash stands for what lies below it. Adding another slash, as
    // the last line does, would look for "/paths//" and miss "/paths/42".
    if (prefix.endsWith(QLatin1Char('/')))
        return path.startsWith(prefix);
    return path.startsWith(prefix + QLatin1Char('/'));
}

QString pathOfLocation(const QString &location)
{
    // section returns the whole string when the separator is absent, so a plain path passes
    // through unchanged. "/bible?ref=1#top" gives "/bible", and "/bible#a?b" is cut twice to the
    // same result.
    QString path = location.section(QLatin1Char('?'), 0, 0);
    return path.section(QLatin1Char('#'), 0, 0);
}

} // namespace

bool isValidFeatureKey(const QString &key)
{
    // One leading letter and up to 39 further characters make the limit of 40. The pattern is
    // static, so it is compiled on the first call only.
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9_]{0,39}$"));
    return pattern.match(key).hasMatch();
}

std::optional<QString> featureScreenKey(const QString &location)
{
    const QString path = pathOfLocation(location);
    // Tested after the cut, so "?ref=1" and "/#top" count as the Bible screen too.
    if (path.isEmpty() || path == QLatin1String("/"))
        return QStringLiteral("bible");
    // Has to come before the fallback below, which would make the key "welcome" of this path.
    if (path == QLatin1String("/welcome"))
        return std::nullopt;
    // The first match wins, so the order of rows decides. "/paths/42" passes both trivia rows and
    // stops at "/paths/" with "path_session", while "/paths" alone goes on to "paths". With
    // "/paths/" moved above them, the trivia rows would never be reached.
    for (const auto &[prefix, key] : kScreenKeys) {
        if (pathMatchesPrefix(path, QLatin1String(prefix)))
            return QString::fromLatin1(key);
    }
    // Fallback for a path without a row: "/My-Page/7" becomes "my_page". Empty parts are skipped,
    // so "//" leaves no segment and gets no key.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    QString key = segments.first().toLower();
    key.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Lower-casing and replacing hyphens does not make each segment a key: "/42-days" becomes
    // "42_days", which starts with a digit and is refused.
    if (!isValidFeatureKey(key))
        return std::nullopt;
    return key;
}

std::optional<QString> featureEventKey(const QString &screenKey, const QString &action)
{
    if (action != QLatin1String("tap") && action != QLatin1String("done"))
        return std::nullopt;
    // The joined text is checked, not screenKey by itself. An empty screenKey gives "_tap",
    // refused for its first character, and with "_done" a screenKey may have at most 35
    // characters.
    const QString key = screenKey + QLatin1Char('_') + action;
    if (!isValidFeatureKey(key))
        return std::nullopt;
    return key;
}

// Judges the form only: the part before the ending is not looked up in kScreenKeys, so "x_tap" is
// accepted.
bool isFeatureEventKey(const QString &key)
{
    if (!isValidFeatureKey(key))
        return false;
    for (const QLatin1String ending : {QLatin1String("_tap"), QLatin1String("_done")}) {
        if (key.endsWith(ending) && key.size() > ending.size())
            return true;
    }
    return false;
}

} // namespace lectorio
