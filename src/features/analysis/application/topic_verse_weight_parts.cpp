/*
 * Works out how a verse is tinted by topic and what is recorded of the run. Colours and
 * definitions are keyed by the normalised topic name, so a lookup must pass its name through the
 * same normalising first. The verse is painted character by character, then neighbours of equal
 * colour and strength are joined into runs. The functions keep no state between calls.
 */
#include "features/analysis/application/topic_verse_weight_parts.h"

#include <array>

namespace lectorio {

quint32 topicPaletteColour(int index)
{
    static constexpr std::array<quint32, 8> palette{0xFF3B82F6, 0xFFF59E0B, 0xFF10B981, 0xFF8B5CF6,
                                                    0xFFEC4899, 0xFF14B8A6, 0xFFF97316, 0xFF6366F1};
    // The index must not be negative. Index 9 gives 9 % 8 = 1, the second colour.
    return palette[size_t(index % int(palette.size()))];
}

QString normTopicName(const QString &name) { return name.trimmed().toLower(); }

QHash<QString, quint32> topicColoursByName(const QList<TopicWeight> &topics)
{
    QHash<QString, quint32> colours;
    // When two names normalise alike, the later one wins: "Grace" at 0 and " grace" at 2 leave one
    // entry with colour 2.
    for (int i = 0; i < topics.size(); ++i)
        colours.insert(normTopicName(topics.at(i).name), topicPaletteColour(i));
    return colours;
}

QHash<QString, QString> topicDefinitionsByName(const QList<TopicWeightInput> &inputs)
{
    QHash<QString, QString> definitions;
    for (const TopicWeightInput &input : inputs)
        definitions.insert(normTopicName(input.name), input.definition.trimmed());
    return definitions;
}

QList<TopicSpan> topicSpans(const std::function<quint32(const QString &name)> &colourFor,
                            const std::optional<QString> &focus, const QString &text, const QList<TopicWeight> &topics)
{
    // Empty text still gives one untinted run, 0 to 0, so the list has at least one entry.
    if (text.isEmpty())
        return {TopicSpan{}};
    const QString lower = text.toLower();
    QList<std::optional<quint32>> colours(text.size());
    QList<double> strengths(text.size(), 0.0);
    for (const TopicWeight &topic : topics) {
        // The focus is compared with the name as written, so case and outer spaces count here.
        if (focus && topic.name != *focus)
            continue;
        const quint32 colour = colourFor(topic.name);
        for (const TopicPhrase &phrase : topic.phrases) {
            const QString needle = phrase.text.trimmed().toLower();
            if (needle.isEmpty())
                continue;
            // Lower-casing can change a text's length; positions are kept within the verse.
            for (qsizetype at = lower.indexOf(needle); at >= 0; at = lower.indexOf(needle, at + needle.size())) {
                // When lower-casing lengthened the text, a match may reach past its end; the clamp
                // keeps the index inside both arrays.
                const qsizetype end = std::min<qsizetype>(at + needle.size(), text.size());
                for (qsizetype i = at; i < end; ++i)
                    if (strengths[i] < phrase.strength) {
                        // Strengths start at 0.0, so a phrase of strength 0 never tints.
                        strengths[i] = phrase.strength;
                        colours[i] = colour;
                    }
            }
        }
    }
    QList<TopicSpan> spans;
    for (int i = 0; i < text.size(); ++i) {
        // With "love" tinted in "love is love", the runs are 0-4, 4-8 untinted and 8-12.
        if (!spans.isEmpty() && spans.last().colour == colours[i] && spans.last().strength == strengths[i]) {
            spans.last().end = i + 1;
            continue;
        }
        spans.push_back({i, i + 1, colours[i], strengths[i]});
    }
    return spans;
}

QStringList topicStages()
{
    return {QStringLiteral("Reading the verse\u2026"), QStringLiteral("Weighing each topic\u2026"),
            QStringLiteral("Marking the carrying words\u2026"), QStringLiteral("Balancing the shares\u2026")};
}

AnalysisActivityEntry topicActivity(const TopicVerseRequest &request, const TopicVerseWeight &result, QDateTime at)
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("topic");
    // Verse 3 with end 5 is recorded as a range; an end of 0 or 3 gives a single verse.
    entry.refs = {AnalysisActivityRef::fromLabel(request.bookId, request.chapter, request.referenceLabel, request.verse,
                                                 request.verseEnd > request.verse ? std::optional<int>(request.verseEnd)
                                                                                  : std::nullopt)};
    for (const TopicWeight &topic : result.topics.mid(0, 3))
        entry.shares.push_back(AnalysisShare{.n = topic.name, .p = topic.share});
    entry.at = std::move(at);
    return entry;
}

} // namespace lectorio
