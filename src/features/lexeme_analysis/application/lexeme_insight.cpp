/*
 * Turns answer JSON into the three reading models without failing on missing keys or wrong types:
 * the helpers test each type first and fall back to empty text, a null list or no references. The
 * same parsers serve streamed partials, final answers and stored device entries, so half-filled
 * input is normal here. Callers then ask isEmpty whether anything usable came through.
 */
#include "features/lexeme_analysis/application/lexeme_insight.h"

#include <QHash>

namespace lectorio {

namespace {

// The trimmed text under key; empty when absent or not a string.
QString insightText(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? json::toQString(*it).trimmed() : QString();
}

// Null when the key is absent or holds no array. The pointer leads into the given JSON, so it must
// not outlive it.
const Json *insightList(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// Blank and non-string references are dropped; the others keep their order, and duplicates stay.
QStringList insightRefs(const Json &era)
{
    QStringList refs;
    if (const Json *list = insightList(era, "refs"))
        for (const Json &ref : *list)
            if (ref.is_string())
                if (const QString text = json::toQString(ref).trimmed(); !text.isEmpty())
                    refs << text;
    return refs;
}

} // namespace

const QStringList &LexemeHistoryInsight::eraOrder()
{
    // Serves fromJson as both filter and sort order: an era whose name is not listed here is
    // dropped.
    static const QStringList order{QStringLiteral("classical"), QStringLiteral("septuagint"), QStringLiteral("nt"),
                                   QStringLiteral("reception")};
    return order;
}

LexemeHistoryInsight LexemeHistoryInsight::fromJson(const Json &map)
{
    // Collecting by name lets the answer give the eras in any order. A later valid entry replaces
    // an earlier one, so two "nt" entries leave only the second.
    QHash<QString, LexemeHistoryEra> byName;
    if (const Json *eras = insightList(map, "eras"))
        for (const Json &element : *eras) {
            if (!element.is_object())
                continue;
            LexemeHistoryEra era{insightText(element, "era"), false, insightText(element, "text"), insightRefs(element)};
            // The name must match exactly, so "NT" is dropped, as is an era whose text has not
            // arrived yet.
            if (!eraOrder().contains(era.era) || era.text.isEmpty())
                continue;
            const auto flag = element.find("beyond_corpus");
            // The type is tested before get<bool>, which would throw on text such as "true"; a
            // missing flag counts as false.
            const bool flagged = flag != element.end() && flag->is_boolean() && flag->get<bool>();
            // The eras before the New Testament lie outside the tagged text whatever the answer says.
            era.beyondCorpus = era.era == QLatin1String("classical") || era.era == QLatin1String("septuagint") || flagged;
            byName.insert(era.era, std::move(era));
        }
    LexemeHistoryInsight insight;
    // Absent eras are skipped, not filled with blanks, so the list can hold fewer than four.
    for (const QString &name : eraOrder())
        if (const auto it = byName.constFind(name); it != byName.constEnd())
            insight.eras << *it;
    insight.summary = insightText(map, "summary");
    return insight;
}

LexemeCompareInsight LexemeCompareInsight::fromJson(const Json &map)
{
    LexemeCompareInsight insight;
    if (const Json *words = insightList(map, "words"))
        for (const Json &word : *words)
            if (const QString line = insightText(word, "line"); !line.isEmpty())
                insight.words << LexemeCompareWord{insightText(word, "lemma"), line};
    insight.divergence = insightText(map, "divergence");
    // The key passage is optional and isEmpty ignores it, so an answer holding nothing else counts
    // as empty.
    if (map.is_object())
        if (const auto passage = map.find("key_passage"); passage != map.end() && passage->is_object()) {
            insight.keyPassageRef = insightText(*passage, "ref");
            insight.keyPassageNote = insightText(*passage, "note");
        }
    return insight;
}

LexemeChartInsight LexemeChartInsight::fromJson(const Json &map)
{
    LexemeChartInsight insight;
    // Each item must be an object with a "point" text; a bare string in the list is dropped.
    if (const Json *reading = insightList(map, "reading"))
        for (const Json &point : *reading)
            if (const QString text = insightText(point, "point"); !text.isEmpty())
                insight.points << text;
    insight.headline = insightText(map, "headline");
    insight.caution = insightText(map, "caution");
    return insight;
}

} // namespace lectorio
