/*
 * Supplies the list of suggested sermon videos and picks a varied lead from it.
 * SuggestedSermonsLoader::load tries a fresh cache, the backend table, a stale cache and the
 * built-in asset in that order, and the first that yields a list ends the search. Cached, fetched
 * and built-in rows all pass through parseSuggestedSermonRows, so one set of checks covers them.
 * Only a backend answer is written to the cache, which lives in PreferenceStore. The lookups and
 * the lead picker work on lists already parsed and do no loading.
 */
#include "features/sermons/application/suggested_sermons.h"

#include "config/app_paths.h"
#include "platform/preference_store.h"
#include "services/backend/backend_client.h"
#include "services/backend/table_query.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/micro_date_time.h"
#include "utils/seeded_random.h"
#include "utils/youtube_video_id.h"

#include <QFile>
#include <QHash>

#include <optional>

namespace lectorio {

namespace {

const QString kSermonSeparator = QStringLiteral(" \u00B7 ");

// Placeholders for the operator's channels (see docs/suggested-sermons.md): the
// shape is fixed (10 Reformed, 3 Lutheran, 6 Anglican, 5 Evangelical, 4 Catholic, 3 Orthodox).
const QHash<QString, QString> &sermonChannelTraditions()
{
    // Built once, on first use. A count becomes a numbered series: add("Lutheran", 3) yields
    // "Lutheran Channel 1" to "Lutheran Channel 3", each mapped to "Lutheran".
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> channels;
        const auto add = [&channels](const char *tradition, int count) {
            for (int i = 1; i <= count; ++i)
                channels.insert(QStringLiteral("%1 Channel %2").arg(QLatin1String(tradition)).arg(i), QLatin1String(tradition));
        };
        add("Reformed", 10);
        add("Lutheran", 3);
        add("Anglican", 6);
        add("Evangelical", 5);
        add("Catholic", 4);
        add("Orthodox", 3);
        return channels;
    }();
    return table;
}

// An absent key and a null both read as empty text. Any other value that is not text throws, and
// as parseSuggestedSermonRows does not catch it, one such value rejects the whole list, not just
// its row.
QString sermonRowText(const Json &row, const char *key)
{
    const auto found = row.find(key);
    if (found == row.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw JsonError(QStringLiteral("suggested sermon: %1 is not text").arg(QLatin1String(key)));
    return QString::fromStdString(found->get<std::string>()).trimmed();
}

// Writes the same six keys that parseSuggestedSermonRows reads, so a list survives the trip
// through the cache. A new field has to be added in both places and in the select of
// fetchSuggestedSermonRows.
Json sermonRow(const SuggestedSermon &sermon)
{
    return Json{{"url", sermon.url},         {"title", sermon.title},     {"speaker", sermon.speaker},
                {"source", sermon.source},   {"passage", sermon.passage}, {"kind", sermon.kind}};
}

struct CachedSermonPool {
    QList<SuggestedSermon> sermons;
    // A stale pool is still usable: load falls back on it when the fetch fails.
    bool stale = false;
};

// A missing store, an absent or malformed entry and rows that fail to parse all give nullopt,
// which load treats as having no cache.
std::optional<CachedSermonPool> loadCachedSermons()
{
    if (!PreferenceStore::hasInstance())
        return std::nullopt;
    try {
        const std::optional<QString> text = PreferenceStore::instance().getString(SuggestedSermonsLoader::kCacheKey);
        if (!text)
            return std::nullopt;
        const Json cache = json::parse(*text);
        if (!cache.is_object() || !cache.contains("fetched_at") || !cache.at("fetched_at").is_string())
            return std::nullopt;
        const std::optional<MicroDateTime> fetchedAt =
            MicroDateTime::parse(QString::fromStdString(cache.at("fetched_at").get<std::string>()));
        if (!fetchedAt || !cache.contains("rows") || !cache.at("rows").is_array())
            return std::nullopt;
        // The age is negative when the clock now reads earlier than the stamp. That counts as
        // stale, or a stamp far in the future would keep the cache fresh until that day.
        const qint64 age = MicroDateTime::now().epochMicros - fetchedAt->epochMicros;
        return CachedSermonPool{parseSuggestedSermonRows(cache.at("rows")),
                                age < 0 || age > SuggestedSermonsLoader::kFreshMicros};
    } catch (...) {
        return std::nullopt;
    }
}

void cacheSuggestedSermons(const QList<SuggestedSermon> &sermons)
{
    if (!PreferenceStore::hasInstance())
        return;
    // The text is complete before setString runs, so an error while building it leaves the stored
    // entry untouched.
    try {
        Json rows = Json::array();
        for (const SuggestedSermon &sermon : sermons)
            rows.push_back(sermonRow(sermon));
        const Json cache{{"fetched_at", MicroDateTime::now().toLocal().toIso8601()}, {"rows", rows}};
        PreferenceStore::instance().setString(SuggestedSermonsLoader::kCacheKey, QString::fromStdString(cache.dump()));
    } catch (...) {
        // The old cache stays.
    }
}

QCoro::Task<Json> fetchSuggestedSermonRows()
{
    QCoro::Task<Json> fetching = SupabaseService::instance()
                                     .client()
                                     .from(QStringLiteral("journal_suggested_sermons"))
                                     .select(QStringLiteral("url,title,speaker,source,passage,kind"))
                                     .order(QStringLiteral("sort_order"), false, NullsOrder::Last)
                                     .execute();
    co_return co_await std::move(fetching);
}

} // namespace

QString SuggestedSermon::byline() const
{
    QStringList parts;
    if (!speaker.isEmpty())
        parts.append(speaker);
    if (!source.isEmpty())
        parts.append(source);
    return parts.join(kSermonSeparator);
}

QList<SuggestedSermon> parseSuggestedSermonRows(const Json &rows)
{
    QList<SuggestedSermon> sermons;
    if (!rows.is_array())
        throw JsonError(QStringLiteral("suggested sermons: expected an array of rows"));
    for (const Json &row : rows) {
        if (!row.is_object())
            continue;
        SuggestedSermon sermon;
        sermon.url = sermonRowText(row, "url");
        sermon.title = sermonRowText(row, "title");
        // Checked before the other fields are read, so a row dropped here cannot throw over a
        // speaker or kind of the wrong type.
        if (sermon.title.isEmpty() || !youtubeVideoId(sermon.url))
            continue;
        sermon.speaker = sermonRowText(row, "speaker");
        sermon.source = sermonRowText(row, "source");
        sermon.passage = sermonRowText(row, "passage");
        sermon.kind = sermonRowText(row, "kind");
        sermons.append(std::move(sermon));
    }
    return sermons;
}

QList<SuggestedSermon> parseSuggestedSermons(const QByteArray &json)
{
    const Json document = json::parse(json);
    if (!document.is_object())
        throw JsonError(QStringLiteral("suggested sermons: expected an object"));
    const auto sermons = document.find("sermons");
    if (sermons == document.end())
        return {};
    return parseSuggestedSermonRows(*sermons);
}

// An empty function or path selects its default, so a caller can replace either one alone.
SuggestedSermonsLoader::SuggestedSermonsLoader(FetchRows fetchRows, QString assetFile)
    : _fetchRows(fetchRows ? std::move(fetchRows) : FetchRows(fetchSuggestedSermonRows)),
      _assetFile(assetFile.isEmpty() ? assetPath(QStringLiteral("journal/suggested_sermons.json")) : std::move(assetFile))
{
}

// The loader must outlive the returned task, because the coroutine still reads _assetFile after
// the fetch resumes it.
QCoro::Task<QList<SuggestedSermon>> SuggestedSermonsLoader::load() const
{
    const std::optional<CachedSermonPool> cached = loadCachedSermons();
    if (cached && !cached->stale)
        co_return cached->sermons;
    std::optional<QList<SuggestedSermon>> remote;
    try {
        QCoro::Task<std::optional<Json>> fetching = withTimeout(_fetchRows(), kRemoteLimit);
        const std::optional<Json> rows = co_await std::move(fetching);
        if (rows)
            remote = parseSuggestedSermonRows(*rows);
    } catch (...) {
        remote.reset();
    }
    // An empty list from the backend is an answer too: it replaces the cache and is returned,
    // without a look at the old pool or the asset.
    if (remote) {
        cacheSuggestedSermons(*remote);
        co_return *remote;
    }
    if (cached)
        co_return cached->sermons;
    try {
        QFile asset(_assetFile);
        if (!asset.open(QIODevice::ReadOnly))
            co_return QList<SuggestedSermon>();
        co_return parseSuggestedSermons(asset.readAll());
    } catch (...) {
        co_return QList<SuggestedSermon>();
    }
}

QString traditionForSermonChannel(const QString &source)
{
    return sermonChannelTraditions().value(source.trimmed(), QStringLiteral("Evangelical"));
}

QString sermonKindLabel(const QString &kind)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("sermon"), QStringLiteral("Sermon")},       {QStringLiteral("lecture"), QStringLiteral("Lecture")},
        {QStringLiteral("debate"), QStringLiteral("Debate")},       {QStringLiteral("qa"), QStringLiteral("Q&A")},
        {QStringLiteral("interview"), QStringLiteral("Interview")}, {QStringLiteral("music"), QStringLiteral("Music")},
        {QStringLiteral("documentary"), QStringLiteral("Doc")},
    };
    return labels.value(kind, QStringLiteral("Video"));
}

QList<SuggestedSermon> diverseLeadSermons(const QList<SuggestedSermon> &sermons, SeededRandom &random)
{
    constexpr qsizetype kLead = 10;
    if (sermons.size() <= kLead) {
        QList<SuggestedSermon> all = sermons;
        seededShuffle(all, random);
        return all;
    }
    // Each round takes one sermon from every source that still has one, so a large channel cannot
    // crowd out small ones. With sources of 8, 3 and 1, the rounds take 3, 2, 2, 1, 1 and 1, which
    // gives a lead of 6, 3 and 1.
    QList<QList<SuggestedSermon>> groups;
    QHash<QString, qsizetype> groupOf;
    for (const SuggestedSermon &sermon : sermons) {
        auto found = groupOf.constFind(sermon.source);
        if (found == groupOf.constEnd()) {
            // The map stores positions because appending to groups may move its elements. The size
            // before the append is the new group's index.
            found = groupOf.insert(sermon.source, groups.size());
            groups.append(QList<SuggestedSermon>());
        }
        groups[*found].append(sermon);
    }
    for (QList<SuggestedSermon> &group : groups)
        seededShuffle(group, random);
    seededShuffle(groups, random);
    QList<SuggestedSermon> lead;
    for (qsizetype depth = 0; lead.size() < kLead; ++depth) {
        bool took = false;
        for (const QList<SuggestedSermon> &group : groups) {
            if (lead.size() >= kLead)
                break;
            if (depth < group.size()) {
                lead.append(group.at(depth));
                took = true;
            }
        }
        if (!took)
            break;
    }
    return lead;
}

} // namespace lectorio
