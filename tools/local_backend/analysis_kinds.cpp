/*
 * Answers analysis requests by counting words rather than by any model, so the same body gives the
 * same answer. A request's passage text is split into lines, tagged lines are parsed into
 * reference, type and text, and the words two texts share are turned into percentages, notes and
 * highlights. The pair weighing serves both the single and the multiple reference analysis, while
 * the interpretive and topic suggestion kinds work from one text's content words. No results are
 * kept between requests. The registration at the end connects the functions to their kind names
 * and decides which go out as a stream and which as a whole reply.
 */
#include "analysis_kinds.h"

#include "analysis_words.h"
#include "consensus_kind.h"
#include "lexeme_insight_kind.h"
#include "local_backend.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace lectorio::local {
namespace {

// A body that is no object, lacks the field or holds another type there gives an empty string, so
// the kinds built on this still answer with their figures for no words.
QString passageTextOf(const Json &body)
{
    const auto it = body.is_object() ? body.find("passage_text") : body.end();
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Empty text still gives a list of one empty line, which matches no tag.
QStringList linesOf(const Json &body) { return passageTextOf(body).split(QLatin1Char('\n')); }

// "<tag> (<reference>): <text>" lines, such as SOURCE and TARGET.
struct TaggedLine {
    QString reference;
    // Empty when the line has no "[type: ...]" part.
    QString type;
    QString text;
};

std::optional<TaggedLine> taggedLine(const QString &line, const QString &tag)
{
    // "REF 2 (John 3:16) [type: echo]: For God" gives the tag "REF 2", the reference "John 3:16",
    // the type "echo" and the text "For God". The reference ends at the first ")" after which the
    // rest still matches, so it may hold brackets of its own.
    static const QRegularExpression shape(QStringLiteral("^(\\w+(?: \\d+)?) \\((.*?)\\)(?: \\[type: ([^\\]]*)\\])?: (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = shape.match(line);
    // The tag is compared as a prefix because the captured one includes its number: "REF" has to
    // accept "REF 2".
    if (!match.hasMatch() || !match.captured(1).startsWith(tag))
        return std::nullopt;
    return TaggedLine{match.captured(2), match.captured(3), match.captured(4)};
}

// The first matching line wins; later lines with the same tag are ignored.
std::optional<TaggedLine> firstTagged(const QStringList &lines, const QString &tag)
{
    for (const QString &line : lines)
        if (std::optional<TaggedLine> tagged = taggedLine(line, tag))
            return tagged;
    return std::nullopt;
}

QStringList firstSpellings(const QList<SharedWord> &shared)
{
    QStringList words;
    for (const SharedWord &word : shared)
        words.append(word.inFirst);
    return words;
}

// Kept apart from the first spellings because a highlight quotes the text it belongs to: a word
// may be "Grace" in the source and "grace" in the target.
QStringList secondSpellings(const QList<SharedWord> &shared)
{
    QStringList words;
    for (const SharedWord &word : shared)
        words.append(word.inSecond);
    return words;
}

// The percent is a strength of its own, not a share: the dimensions of one pair need not add up to
// 100.
Json dimension(const char *key, const char *label, int percent, const QString &note)
{
    return Json{{"key", key}, {"label", label}, {"percent", percent}, {"note", note.toStdString()}};
}

Json verbalHighlights(const QStringList &words)
{
    Json list = Json::array();
    for (const QString &word : words)
        list.push_back(Json{{"text", word.toStdString()}, {"dimension", "verbal"}});
    return list;
}

QString sharedSummary(const QStringList &words)
{
    if (words.isEmpty())
        return QStringLiteral("The passages share no wording.");
    QStringList quoted;
    for (const QString &word : words)
        quoted.append(QStringLiteral("\u201C%1\u201D").arg(word));
    if (quoted.size() == 1)
        return QStringLiteral("The passages share the word %1.").arg(quoted.constFirst());
    // The last word is taken off so that "and" can stand before it: three words read as the first
    // two joined by a comma, then "and" and the third. The returns above keep this from running
    // with fewer than two words.
    const QString last = quoted.takeLast();
    return QStringLiteral("The passages share the words %1 and %2.").arg(quoted.join(QStringLiteral(", ")), last);
}

// One pair of passages weighed: the shared words give every figure.
Json pairWeight(const QString &source, const QString &target)
{
    // With k shared words the verbal figure is 35 * k, capped at 90: none gives 0, two give 70,
    // and three give 90 instead of 105. The theme stays at 40, and typology appears with a fixed
    // 20 from two words on.
    const QList<SharedWord> shared = sharedWords(source, target);
    const int k = int(shared.size());
    const QStringList words = firstSpellings(shared);
    Json dimensions = Json::array();
    dimensions.push_back(dimension("verbal", "Verbal echo", std::min(90, 35 * k),
                                   (k == 1 ? QStringLiteral("1 shared content word.")
                                           : QStringLiteral("%1 shared content words.").arg(k))));
    dimensions.push_back(dimension("theme", "Shared theme", 40, QStringLiteral("Both passages belong to one story.")));
    // Below two words the entry is left out rather than set to 0, so readers of the list must not
    // expect a fixed length.
    if (k >= 2)
        dimensions.push_back(dimension("typology", "Typology", 20, QStringLiteral("The shared wording suggests a pattern.")));
    Json evidence = Json{{"lexical", (k ? QStringLiteral("Shared words: ") + wordList(words) : QStringLiteral("No shared words.")).toStdString()}};
    // The check also protects words.first(), which needs a non-empty list. Without shared words
    // the "intertextual" key is absent.
    if (k >= 1)
        evidence["intertextual"] = QStringLiteral("The target takes up %1.").arg(words.first()).toStdString();
    return Json{{"summary", sharedSummary(words).toStdString()},
                {"dimensions", std::move(dimensions)},
                {"source_highlights", verbalHighlights(words)},
                {"target_highlights", verbalHighlights(secondSpellings(shared))},
                {"evidence", std::move(evidence)}};
}

} // namespace

Json referenceWeightOutput(const Json &body)
{
    const QStringList lines = linesOf(body);
    // A missing SOURCE or TARGET line counts as empty text, so the answer keeps its full shape
    // with a verbal figure of 0 instead of failing.
    const std::optional<TaggedLine> source = firstTagged(lines, QStringLiteral("SOURCE"));
    const std::optional<TaggedLine> target = firstTagged(lines, QStringLiteral("TARGET"));
    return pairWeight(source ? source->text : QString(), target ? target->text : QString());
}

namespace {

// "In the beginning, God created" gives "In the beginning". Text without any of these marks is
// returned whole, and text that starts with one gives an empty string.
QString firstClause(const QString &text)
{
    static const QRegularExpression clauseEnd(QStringLiteral("[,;:.]"));
    const qsizetype end = text.indexOf(clauseEnd);
    return (end < 0 ? text : text.left(end)).trimmed();
}

Json interpretiveWeightOutput(const Json &body)
{
    // The part up to the first spaced dash is dropped, so a reference in front of the verse does
    // not add to the word count.
    const QString text = afterDash(passageTextOf(body));
    const QStringList words = contentWords(text);
    // Repeated words count each time, since contentWords keeps duplicates.
    const int n = int(words.size());
    // The remainders bound the figures, so the literal share, which takes what is left, stays
    // between 56 and 85. Five words give 10 + 35 % 21 = 24 typological, 5 + 15 % 16 = 20 symbolic
    // and 56 literal; no words give 10, 5 and 85.
    const int typological = 10 + (n * 7) % 21;
    const int symbolic = 5 + (n * 3) % 16;
    const int literal = 100 - typological - symbolic;
    const QString count = QStringLiteral("%1 content words").arg(n);
    Json senses = Json::array();
    senses.push_back(Json{{"key", "literal"}, {"label", "Literal"}, {"percent", literal},
                          {"note", ("The plain sense of " + count + ".").toStdString()}});
    senses.push_back(Json{{"key", "typological"}, {"label", "Typological"}, {"percent", typological},
                          {"note", "A pattern fulfilled later."}});
    senses.push_back(Json{{"key", "symbolic"}, {"label", "Symbolic"}, {"percent", symbolic},
                          {"note", "Images that stand for more."}});
    static const char *const traditions[] = {"ante_nicene", "early_church", "eastern",      "medieval", "roman_catholic",
                                             "lutheran",    "reformation",  "confessional", "pietist",  "modern"};
    Json traditionWeights = Json::object();
    for (int i = 0; i < 10; ++i) {
        // Each tradition moves two more points from literal to typological, so its three figures
        // still sum to 100. At most 18 points move: with five words the last tradition has 38
        // literal, 42 typological and 20 symbolic. A longer list of traditions would lower the
        // literal figure further.
        const int typologicalHere = typological + 2 * i;
        traditionWeights[traditions[i]] = Json{{"literal", 100 - typologicalHere - symbolic},
                                               {"typological", typologicalHere},
                                               {"symbolic", symbolic}};
    }
    Json highlights = Json::array();
    // One phrase of the verse per sense, so that every sense can be tinted.
    static const char *const highlightSenses[] = {"literal", "typological", "symbolic"};
    // Word i is paired with sense i, so a verse with fewer than three content words leaves the
    // later senses without a highlight.
    for (int i = 0; i < std::min(3, n); ++i)
        highlights.push_back(Json{{"text", words.at(i).toStdString()}, {"sense", highlightSenses[i]}});
    Json crossReferences = Json::array();
    for (int i = 0; i < std::min(2, n); ++i)
        crossReferences.push_back(QStringLiteral("Other uses of %1").arg(words.at(i)).toStdString());
    return Json{{"primary_reading", firstClause(text).toStdString()},
                {"senses", std::move(senses)},
                {"traditions", std::move(traditionWeights)},
                {"evidence",
                 {{"genre", "Prose"},
                  {"grammar", ("The clause holds " + count + ".").toStdString()},
                  {"context", "Read within its chapter."},
                  {"cross_references", std::move(crossReferences)},
                  {"ot_nt_usage", "Echoed across both testaments."}}},
                {"highlights", std::move(highlights)},
                {"explanation", ("Weighed from " + count + ".").toStdString()}};
}

// Takes its label by value because replace() edits the string in place; the caller's reference
// keeps its hyphens.
QString withEnDashes(QString label) { return label.replace(QLatin1Char('-'), QChar(0x2013)); }

Json multiReferenceWeightOutput(const Json &body)
{
    const QStringList lines = linesOf(body);
    const std::optional<TaggedLine> source = firstTagged(lines, QStringLiteral("SOURCE"));
    const QString sourceText = source ? source->text : QString();
    Json references = Json::array();
    // Each dimension key in order of first use, with its summed percent.
    QList<std::pair<std::string, int>> sums;
    // Each shared source word with the numbers of the references that share it, in order of first
    // use.
    QList<std::pair<QString, QList<int>>> wordRefs;
    int count = 0;
    for (const QString &line : lines) {
        const std::optional<TaggedLine> ref = taggedLine(line, QStringLiteral("REF"));
        if (!ref)
            continue;
        // Raised before use, so references are numbered from 1 by their position among the
        // matching lines, not by the number in their tag. Number n is therefore entry n - 1 of the
        // "references" list.
        ++count;
        Json weighed = pairWeight(sourceText, ref->text);
        for (const Json &dim : weighed["dimensions"]) {
            const std::string key = dim["key"].get<std::string>();
            auto sum = std::find_if(sums.begin(), sums.end(), [&key](const auto &entry) { return entry.first == key; });
            if (sum == sums.end())
                sums.append({key, dim["percent"].get<int>()});
            else
                sum->second += dim["percent"].get<int>();
        }
        // The words are worked out again because pairWeight returns only the finished JSON. A word
        // comes once per reference, so no number is added twice to the same entry.
        for (const SharedWord &word : sharedWords(sourceText, ref->text)) {
            auto entry = std::find_if(wordRefs.begin(), wordRefs.end(),
                                      [&word](const auto &e) { return e.first.compare(word.inFirst, Qt::CaseInsensitive) == 0; });
            if (entry == wordRefs.end())
                wordRefs.append({word.inFirst, {count}});
            else
                entry->second.append(count);
        }
        references.push_back(Json{{"ref", withEnDashes(ref->reference).toStdString()},
                                  {"type", ref->type.toStdString()},
                                  {"summary", weighed["summary"]},
                                  {"dimensions", weighed["dimensions"]},
                                  {"target_highlights", weighed["target_highlights"]},
                                  {"evidence", weighed["evidence"]}});
    }
    Json aggregate = Json::array();
    for (const auto &[key, sum] : sums)
        aggregate.push_back(Json{{"key", key},
                                 {"percent", int(std::lround(double(sum) / std::max(1, count)))},
                                 {"note", QStringLiteral("The mean over %1 references.").arg(count).toStdString()}});
    Json sourceHighlights = Json::array();
    for (const auto &[word, refs] : wordRefs)
        sourceHighlights.push_back(
            Json{{"text", word.toStdString()}, {"refs", std::vector<int>(refs.begin(), refs.end())}, {"dimension", "verbal"}});
    return Json{{"aggregate",
                 {{"summary", QStringLiteral("The source is weighed against %1 references.").arg(count).toStdString()},
                  {"dimensions", std::move(aggregate)}}},
                {"source_highlights", std::move(sourceHighlights)},
                {"references", std::move(references)}};
}

// Shares proportional to the weights, summing to 100 (largest remainders first).
QList<int> sharesOf(const QList<int> &weights)
{
    int total = 0;
    for (const int weight : weights)
        total += weight;
    QList<int> shares;
    QList<std::pair<double, int>> remainders;
    int given = 0;
    for (int i = 0; i < weights.size(); ++i) {
        const double exact = 100.0 * weights[i] / std::max(1, total);
        // Cutting off the fraction can only give too little, and the shortfall is less than one
        // point per entry, so the single pass below can hand it out.
        shares.append(int(exact));
        given += shares.last();
        remainders.append({exact - shares.last(), i});
    }
    // The sort is stable so that equal remainders keep their input order and the result is
    // repeatable.
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // Weights 3, 2 and 2 give 42.86, 28.57 and 28.57, cut to 42, 28 and 28. The two missing points
    // go to the first and second entry, for 43, 29 and 28. This relies on a total above zero; an
    // empty list stays empty.
    for (int i = 0; given < 100 && i < remainders.size(); ++i, ++given)
        ++shares[remainders[i].second];
    return shares;
}

} // namespace

Json topicVerseWeightOutput(const Json &body)
{
    static const QRegularExpression topicLine(QStringLiteral("^TOPIC \\d+: (.*)$"));
    const QStringList lines = linesOf(body);
    const std::optional<TaggedLine> source = firstTagged(lines, QStringLiteral("SOURCE"));
    const QString verse = source ? source->text : QString();
    // "Romans 10:9-10" is a passage of several verses.
    const bool range = source && (source->reference.contains(QLatin1Char('-')) || source->reference.contains(QChar(0x2013)));
    const QString where = range ? QStringLiteral("the passage") : QStringLiteral("the verse");
    QStringList names;
    QList<QStringList> found;
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = topicLine.match(line);
        if (!match.hasMatch())
            continue;
        names.append(match.captured(1));
        // The verse goes second and its spellings are kept, because the highlights quote the verse
        // and not the topic's name. Names and found words are appended together, so one index
        // serves both lists and the shares made from them.
        found.append(secondSpellings(sharedWords(match.captured(1), verse)));
    }
    QList<int> weights;
    // The added 1 leaves a topic without any word in the verse a share of its own and keeps the
    // total above zero. Topics with two and no words found weigh 3 and 1, so they get 75 and 25.
    for (const QStringList &words : found)
        weights.append(1 + int(words.size()));
    const QList<int> shares = sharesOf(weights);
    Json topics = Json::array();
    for (int i = 0; i < names.size(); ++i) {
        Json phrases = Json::array();
        for (const QString &word : found[i])
            phrases.push_back(Json{{"text", word.toStdString()}, {"strength", 0.9}});
        topics.push_back(Json{{"name", names[i].toStdString()},
                              {"share", shares[i]},
                              {"highlights", std::move(phrases)},
                              {"note", (found[i].size() == 1 ? QStringLiteral("1 of its words stands in %1.").arg(where)
                                                             : QStringLiteral("%1 of its words stand in %2.")
                                                                   .arg(found[i].size())
                                                                   .arg(where))
                                           .toStdString()}});
    }
    return Json{{"topics", std::move(topics)},
                {"summary", (names.size() == 1 ? QStringLiteral("1 topic weighed on %1.").arg(where)
                                               : QStringLiteral("%1 topics weighed on %2.").arg(names.size()).arg(where))
                                .toStdString()}};
}

namespace {

// An empty word stays empty, as left() and mid() accept positions past the end.
QString capitalised(const QString &word) { return word.left(1).toUpper() + word.mid(1).toLower(); }

Json generateTopicsOutput(const Json &body)
{
    QStringList order;
    QHash<QString, int> counts;
    for (const QString &word : contentWords(afterDash(passageTextOf(body)))) {
        const QString folded = word.toCaseFolded();
        // Tested before the count is raised, because counts[folded] inserts the key; the other way
        // round no word would ever reach the order list.
        if (!counts.contains(folded))
            order.append(folded);
        ++counts[folded];
    }
    // Equal counts keep the order of first appearance. "Grace faith hope faith grace mercy" gives
    // Grace and Faith with two each, then Hope; Mercy falls outside the first three.
    std::stable_sort(order.begin(), order.end(), [&counts](const QString &a, const QString &b) { return counts[a] > counts[b]; });
    Json topics = Json::array();
    for (const QString &word : order.mid(0, 3))
        topics.push_back(Json{{"name", capitalised(word).toStdString()},
                              {"description", QStringLiteral("Where the passage speaks of %1.").arg(word).toStdString()}});
    return Json{{"topics", std::move(topics)}};
}

// Reads lines whose colon follows the tag directly, unlike taggedLine, which needs a reference in
// brackets. "SOURCE: John 3:16 — For God" gives "For God". A missing tag gives an empty string,
// which shares no words and so leads to "unrelated".
QString afterColonTag(const QStringList &lines, const QString &tag)
{
    for (const QString &line : lines)
        if (line.startsWith(tag + QStringLiteral(": ")))
            return afterDash(line.mid(tag.size() + 2));
    return {};
}

Json suggestReferenceTypeOutput(const Json &body)
{
    const QStringList lines = linesOf(body);
    const QStringList words =
        firstSpellings(sharedWords(afterColonTag(lines, QStringLiteral("SOURCE")), afterColonTag(lines, QStringLiteral("TARGET"))));
    const char *type = words.size() >= 2 ? "typology" : words.size() == 1 ? "echo" : "unrelated";
    const QString reason = words.isEmpty() ? QStringLiteral("No wording in common.")
                                           : QStringLiteral("Both passages speak of %1.").arg(wordList(words));
    return Json{{"reference_type", type}, {"reason", reason.toStdString()}};
}

// Wraps an output function as a responder with the status and body of a whole reply. Only the
// function pointer is captured, by value, so the handler depends on nothing that ends with this
// call.
FunctionHandler wholeReply(Json (*output)(const Json &))
{
    return [output](const Json &body) { return Json{{"status", 200}, {"body", {{"output", output(body)}}}}; };
}

} // namespace

void registerAnalysisKinds(LocalBackend &backend)
{
    backend.registerAiGenerateKind(QStringLiteral("interpretive_weight"), interpretiveWeightOutput);
    backend.registerAiGenerateKind(QStringLiteral("reference_weight"), referenceWeightOutput);
    backend.registerAiGenerateKind(QStringLiteral("multi_reference_weight"), multiReferenceWeightOutput);
    backend.registerAiGenerateKind(QStringLiteral("topic_verse_weight"), topicVerseWeightOutput);
    backend.registerAiGenerateKind(QStringLiteral("commentary_consensus"), commentaryConsensusOutput);
    registerLexemeInsightKind(backend);
    // These two are registered as responders, since an output registered as a kind would be sent
    // as a stream of deltas.
    backend.registerAiGenerateResponder(QStringLiteral("generate_topics"), wholeReply(generateTopicsOutput));
    backend.registerAiGenerateResponder(QStringLiteral("suggest_reference_type"), wholeReply(suggestReferenceTypeOutput));
}

} // namespace lectorio::local
