/*
 * Reads a topic-verse answer into topics sorted by share, and writes it back under the same JSON
 * keys. TopicVerseWeight::fromJson cleans each topic's name first and skips the topic if none is
 * left, then reads its share, note and phrases. Shares and strengths are read leniently: numbers
 * written as text are accepted, and unreadable values get a fallback instead of failing the
 * answer. Shares are bounded one by one and are not scaled to add up to 100.
 */
#include "models/analysis/topic_verse_weight.h"

#include "models/analysis/analysis_json_fields.h"
#include "utils/json_lenient.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// Used when a phrase's strength is absent or cannot be read. A strength given as 0 is kept as 0.
constexpr double kStrengthWhenUnread = 0.6;

int shareOf(const Json &topic)
{
    const auto it = topic.find("share");
    qint64 share = 0;
    if (it != topic.end() && it->is_number()) {
        share = qint64(std::round(std::clamp(it->get<double>(), 0.0, 100.0)));
    } else {
        bool ok = false;
        // Text must be a whole number: "45" gives 45, while "45%" and "45.5" do not parse and give
        // 0, as does an absent share.
        share = json::textForm(it == topic.end() ? Json() : *it).trimmed().toLongLong(&ok);
        if (!ok)
            share = 0;
    }
    // Needed for the text branch, where "250" parses and has to become 100.
    return int(std::clamp<qint64>(share, 0, 100));
}

double strengthOf(const Json &phrase)
{
    const auto it = phrase.find("strength");
    double strength = kStrengthWhenUnread;
    if (it != phrase.end() && it->is_number()) {
        strength = it->get<double>();
    } else if (it != phrase.end()) {
        bool ok = false;
        const double parsed = json::textForm(*it).trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed))
            strength = parsed;
    }
    return std::clamp(strength, 0.0, 1.0);
}

QList<TopicPhrase> phrasesOf(const Json &topic)
{
    QList<TopicPhrase> phrases;
    if (const Json *list = analysis_json::listAt(topic, "highlights"))
        for (const Json &entry : *list)
            if (entry.is_object())
                if (TopicPhrase phrase{analysis_json::trimmedText(entry, "text"), strengthOf(entry)}; !phrase.text.isEmpty())
                    phrases.append(std::move(phrase));
    return phrases;
}

} // namespace

namespace topic_verse_weight_json {

QString topicNameOf(const QString &answered)
{
    // Whitespace is required on both sides of the dash, so "Self-control" stays whole while "Grace
    // - unmerited favour" becomes "Grace".
    static const QRegularExpression separator(QStringLiteral("\\s+[-\\x{2014}]\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QString name = answered.trimmed();
    const QRegularExpressionMatch match = separator.match(name);
    // Cuts at the first separator. The name is already trimmed, so a match cannot start at 0 and
    // the cut cannot empty a name that had text.
    return match.hasMatch() ? name.left(match.capturedStart()).trimmed() : name;
}

} // namespace topic_verse_weight_json

TopicVerseWeight TopicVerseWeight::fromJson(const Json &answer)
{
    json::requireObject(answer, "topic-verse weight");
    TopicVerseWeight weight;
    if (const Json *list = analysis_json::listAt(answer, "topics"))
        for (const Json &entry : *list) {
            if (!entry.is_object())
                continue;
            TopicWeight topic;
            topic.name = topic_verse_weight_json::topicNameOf(analysis_json::trimmedText(entry, "name"));
            if (topic.name.isEmpty())
                continue;
            topic.share = shareOf(entry);
            topic.note = analysis_json::trimmedText(entry, "note");
            topic.phrases = phrasesOf(entry);
            weight.topics.append(std::move(topic));
        }
    // Stable, so topics with equal shares keep the order of the answer.
    std::stable_sort(weight.topics.begin(), weight.topics.end(),
                     [](const TopicWeight &a, const TopicWeight &b) { return a.share > b.share; });
    weight.summary = analysis_json::trimmedText(answer, "summary");
    return weight;
}

Json TopicVerseWeight::toJson() const
{
    Json list = Json::array();
    for (const TopicWeight &topic : topics) {
        Json phrases = Json::array();
        for (const TopicPhrase &phrase : topic.phrases)
            phrases.push_back(Json{{"text", phrase.text}, {"strength", phrase.strength}});
        list.push_back(Json{{"name", topic.name}, {"share", topic.share}, {"note", topic.note}, {"highlights", std::move(phrases)}});
    }
    return Json{{"topics", std::move(list)}, {"summary", summary}};
}

} // namespace lectorio
