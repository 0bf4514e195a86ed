/*
 * Counts how many letters carry each built-in topic, picks out one topic's letters and turns topic
 * colour text into a number. Nothing is kept between calls: the caller passes the map from letter
 * id to topic ids. The default topics decide which ids count, and the query search narrows the
 * ordered counts rather than counting again.
 */
#include "features/letters/application/letters_topics.h"

#include "data/default_topics.h"

#include <algorithm>
#include <limits>

namespace lectorio {

namespace {

// Sort key for a letter without a year; it only has to be larger than any real year.
constexpr int kUndatedLetterYear = 999999;

} // namespace

std::optional<Topic> letterTopicById(const QString &topicId)
{
    for (const Topic &topic : defaultTopics())
        if (topic.id == topicId)
            return topic;
    return std::nullopt;
}

QList<LetterTopicCount> orderedLetterTopicCounts(const QHash<QString, QStringList> &topicsByLetter)
{
    QHash<QString, QString> names;
    for (const Topic &topic : defaultTopics())
        names.insert(topic.id, topic.name);
    QHash<QString, int> counts;
    // Ids outside the default topics are dropped here, so the later name lookups, also the
    // unchecked one in letterTopicCountsMatching, find a topic for each entry.
    for (const QStringList &ids : topicsByLetter)
        for (const QString &id : ids)
            if (names.contains(id))
                ++counts[id];
    QList<LetterTopicCount> entries;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        entries.append({it.key(), it.value()});
    // A QHash has no fixed order, so this sort alone decides how the entries come out.
    std::sort(entries.begin(), entries.end(), [&names](const LetterTopicCount &a, const LetterTopicCount &b) {
        if (a.count != b.count)
            return a.count > b.count;
        return names.value(a.topicId) < names.value(b.topicId);
    });
    return entries;
}

QList<LetterTopicCount> letterTopicCountsMatching(const QHash<QString, QStringList> &topicsByLetter,
                                                  const QString &query)
{
    QList<LetterTopicCount> entries;
    for (const LetterTopicCount &entry : orderedLetterTopicCounts(topicsByLetter))
        if (query.isEmpty() || letterTopicById(entry.topicId)->name.toLower().contains(query))
            entries.append(entry);
    return entries;
}

QList<Letter> lettersForTopic(const QList<Letter> &letters, const QHash<QString, QStringList> &topicsByLetter,
                              const QString &topicId)
{
    QList<Letter> tagged;
    for (const Letter &letter : letters)
        if (topicsByLetter.value(letter.id).contains(topicId))
            tagged.append(letter);
    // Stable, so letters of the same year keep the order they came in.
    std::stable_sort(tagged.begin(), tagged.end(), [](const Letter &a, const Letter &b) {
        return a.yearWritten.value_or(kUndatedLetterYear) < b.yearWritten.value_or(kUndatedLetterYear);
    });
    return tagged;
}

std::optional<quint32> parseTopicHexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString digits = *text;
    digits.remove(QLatin1Char('#'));
    if (digits.isEmpty())
        return std::nullopt;
    // Past 64 bits the number would wrap; such text is no colour.
    const QString full = QStringLiteral("FF") + digits;
    if (full.size() > 16)
        return std::nullopt;
    bool ok = false;
    const qulonglong value = full.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Keeps the low 32 bits: "#336699" gives FF336699, while "#80336699" gives FF80336699, loses
    // the added FF and keeps its own alpha 80.
    return quint32(value & std::numeric_limits<quint32>::max());
}

} // namespace lectorio
