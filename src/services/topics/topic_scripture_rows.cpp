/*
 * Turns raw verse rows into three sorted lists of verses. Each row is read strictly, then merged
 * into a group for its verse, which gathers the source names and counts. Only when all rows are
 * merged is each group put into exactly one list, because a later row can still bring a stronger
 * source. The lists are sorted last.
 */
#include "services/topics/topic_scripture_rows.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace lectorio {
namespace {

struct TopicScriptureRow {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QString source;
    std::optional<int> letterCount;
    std::optional<int> authorCount;
    std::optional<int> confessionCount;
};

// Throws on a field of the wrong kind; the caller's catch then skips just that row.
TopicScriptureRow readTopicScriptureRow(const Json &row)
{
    return TopicScriptureRow{
        .bookId = json::requireString(row, "book_id"),
        .chapter = json::requireInt32(row, "chapter"),
        .verse = json::requireInt32(row, "verse"),
        .source = json::requireString(row, "source"),
        .letterCount = json::optionalInt32(row, "letter_count"),
        .authorCount = json::optionalInt32(row, "author_count"),
        .confessionCount = json::optionalInt32(row, "confession_count"),
    };
}

struct TopicVerseGroup {
    TopicVerseRef ref;
    QSet<QString> sources;
};

// Books compare by the text of their ids, chapters and verses as numbers, so chapter 2 comes
// before chapter 10.
bool byBookChapterVerse(const TopicVerseRef &a, const TopicVerseRef &b)
{
    if (a.bookId != b.bookId)
        return a.bookId < b.bookId;
    return a.chapter != b.chapter ? a.chapter < b.chapter : a.verse < b.verse;
}

} // namespace

TopicScriptureSources parseTopicScriptureRows(const Json &rows)
{
    TopicScriptureSources sources;
    if (!rows.is_array())
        return sources;
    QList<TopicVerseGroup> groups;
    // Verse key to position in groups, which keeps the groups in the order first seen.
    QHash<QString, qsizetype> groupIndex;
    for (const Json &raw : rows) {
        TopicScriptureRow row;
        try {
            row = readTopicScriptureRow(raw);
        } catch (const std::exception &error) {
            qWarning("TopicScriptureQueries: row skipped: %s", error.what());
            continue;
        }
        // The separators keep verses apart: chapter 1 verse 11 ends in "|1|11", chapter 11 verse 1
        // in "|11|1".
        const QString key = row.bookId + QLatin1Char('|') + QString::number(row.chapter) + QLatin1Char('|') +
                            QString::number(row.verse);
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.cend()) {
            found = groupIndex.insert(key, groups.size());
            groups.push_back({TopicVerseRef{.bookId = row.bookId, .chapter = row.chapter, .verse = row.verse}, {}});
        }
        // Taken after the push_back above, which may move the list's elements.
        TopicVerseGroup &group = groups[*found];
        group.sources.insert(row.source);
        // A missing count leaves the earlier one alone; among several present counts the last row
        // wins. A confessional row with 3 confessions and a citation row with 12 letters thus give
        // one verse holding both numbers.
        if (row.letterCount)
            group.ref.letterCount = *row.letterCount;
        if (row.authorCount)
            group.ref.authorCount = *row.authorCount;
        if (row.confessionCount)
            group.ref.confessionCount = *row.confessionCount;
    }
    // The strongest source decides, so a verse that is both confessional and cited appears only
    // among the confessional ones. Any unknown source name falls to aiTagged.
    for (const TopicVerseGroup &group : std::as_const(groups)) {
        if (group.sources.contains(QStringLiteral("confessional")))
            sources.confessional.push_back(group.ref);
        else if (group.sources.contains(QStringLiteral("corpus-citation")))
            sources.cited.push_back(group.ref);
        else
            sources.aiTagged.push_back(group.ref);
    }
    std::stable_sort(sources.confessional.begin(), sources.confessional.end(), byBookChapterVerse);
    std::stable_sort(sources.aiTagged.begin(), sources.aiTagged.end(), byBookChapterVerse);
    std::stable_sort(sources.cited.begin(), sources.cited.end(), citedMoreWidely);
    return sources;
}

} // namespace lectorio
