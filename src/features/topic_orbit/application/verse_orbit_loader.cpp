/*
 * Builds the graph around one verse: the verse as root, its topics, further passages of those
 * topics, and the letters that cite the verse. The verse's topic sources are awaited first,
 * because the chosen topics decide which passage reads to start. The letter read and the passage
 * reads then run together, but their results are taken in a fixed order, topics before letters,
 * since letter links point at topic and passage nodes already added. Nodes and edges collect in
 * two lists, which become an OrbitGraph that is laid out before it is returned.
 */
#include "features/topic_orbit/application/verse_orbit_loader.h"

#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/domain/orbit_why.h"
#include "services/topics/topic_scripture_queries.h"
#include "services/topics/verse_topic_sources.h"
#include "utils/async.h"
#include "utils/reference_format.h"

#include <QSet>

#include <stdexcept>

namespace lectorio {

namespace {

constexpr int kVerseOrbitTopics = 6;
constexpr int kVerseOrbitPassagesPerTopic = 2;

// These texts are also keys: whyPassageTopic compares them word for word to choose an edge's
// sentence. Changing one only here makes those edges fall back to the plain "is linked to"
// wording.
const QString kYourTopic = QStringLiteral("Your topic");
const QString kReformers = QStringLiteral("Cited by the Reformers");
const QString kAiTagged = QStringLiteral("AI-tagged");

struct VerseTopicEntry {
    Topic topic;
    QString why;
    bool dashed = false;
};

// Takes its strings by value because a coroutine may still be running after its caller's arguments
// are gone; the copies live in the coroutine frame. An empty result leaves the topic's node in the
// graph, just without passages from it.
QCoro::Task<QList<OrbitPassageCandidate>> passagesOf(QString topicId, QString excludeKey, VerseOrbitLimits limits)
{
    try {
        QCoro::Task<std::optional<TopicScriptureSources>> limited =
            withTimeout(TopicScriptureQueries::scriptureCandidatesForTopic(topicId), limits.topicCandidates);
        const std::optional<TopicScriptureSources> sources = co_await std::move(limited);
        // An empty optional means the time limit ran out. Throwing sends it through the same catch
        // as a failed read, so both end in one warning and an empty list.
        if (!sources)
            throw std::runtime_error(QStringLiteral("timed out after %1 ms").arg(limits.topicCandidates.count()).toStdString());
        // Cited references go in ahead of the AI-tagged ones, and each carries the note and dashed
        // flag that its edge will later use.
        QList<OrbitPassageCandidate> candidates;
        for (const TopicVerseRef &ref : sources->cited)
            candidates.append({ref, QStringLiteral("Cited"), false});
        for (const TopicVerseRef &ref : sources->aiTagged)
            candidates.append({ref, kAiTagged, true});
        co_return pickSpreadPassages(candidates, kVerseOrbitPassagesPerTopic, excludeKey);
    } catch (const std::exception &error) {
        qWarning("VerseOrbit: passages for %s failed: %s", qPrintable(topicId), error.what());
    }
    co_return QList<OrbitPassageCandidate>{};
}

// A second guard around the letter read: an exception that did get out of it would otherwise end
// loadGraph and lose the topics and passages too.
QCoro::Task<VerseCitingLetters> lettersOrNone(QString bookId, int chapter, int verse, VerseOrbitLimits limits)
{
    try {
        QCoro::Task<VerseCitingLetters> loading = citingLettersFor(bookId, chapter, verse, limits);
        co_return co_await std::move(loading);
    } catch (const std::exception &error) {
        qWarning("VerseOrbit: letters failed: %s", error.what());
    }
    co_return VerseCitingLetters{};
}

// The user's topics first, then those the sources cite, then the AI-tagged
// ones: six at most, each once.
QList<VerseTopicEntry> verseTopicEntries(const VerseOrbitRequest &request, const QList<VerseTopicSource> &sources)
{
    // The order of the add calls is the priority, since add ignores a topic already taken and
    // everything after the sixth. With two user topics, three cited and three AI-tagged, all
    // different, the result is 2 + 3 + 1 and two AI-tagged topics are left out.
    QList<VerseTopicEntry> entries;
    QSet<QString> taken;
    const auto add = [&](const Topic &topic, const QString &why, bool dashed) {
        if (entries.size() >= kVerseOrbitTopics || taken.contains(topic.id))
            return;
        taken.insert(topic.id);
        entries.append({topic, why, dashed});
    };
    for (const Topic &topic : request.userTopics)
        add(topic, kYourTopic, false);
    // Two passes over the same sources, first those not from "llm", then those that are. A topic
    // found in both ways is therefore kept as cited, with a solid line. Source topics missing from
    // topicsById are skipped, as there would be no name to show.
    for (const bool llm : {false, true})
        for (const VerseTopicSource &source : sources)
            if ((source.source == QLatin1String("llm")) == llm && request.topicsById.contains(source.topicId))
                add(request.topicsById.value(source.topicId), llm ? kAiTagged : kReformers, llm);
    return entries;
}

// The short form used inside edge sentences; the root node's own label keeps the full book label.
QString verseShortReference(const QString &bookLabel, int chapter, int verse)
{
    return QStringLiteral("%1 %2:%3").arg(abbreviateBookName(bookLabel)).arg(chapter).arg(verse);
}

QCoro::Task<VerseOrbitResult> loadGraph(VerseOrbitRequest request, VerseOrbitLimits limits)
{
    QCoro::Task<QList<VerseTopicSource>> sourcing = verseTopicSources(request.bookId, request.chapter, request.verse);
    const QList<VerseTopicSource> sources = co_await std::move(sourcing);
    const QList<VerseTopicEntry> topics = verseTopicEntries(request, sources);
    // Serves twice: it keeps the root verse out of the passages of each topic, and it seeds the
    // layout, so the same verse gives the same seed on every load.
    const QString rootKey = verseKey(request.bookId, request.chapter, request.verse);
    const QString rootReference = verseShortReference(request.bookLabel, request.chapter, request.verse);

    // The letters and every topic's passages are read side by side.
    QCoro::Task<VerseCitingLetters> letterLoad = lettersOrNone(request.bookId, request.chapter, request.verse, limits);
    // One task per topic, at the topic's own index. QCoro tasks start running when called, so the
    // waits overlap instead of adding up.
    std::vector<QCoro::Task<QList<OrbitPassageCandidate>>> passageLoads;
    for (const VerseTopicEntry &entry : topics)
        passageLoads.push_back(passagesOf(entry.topic.id, rootKey, limits));

    QList<OrbitNode> nodes;
    QList<OrbitEdge> edges;
    // The id "v" is repeated in the edges and as the graph's root id below, and all must agree.
    // Topics, passages and letters use the prefixes "t:", "p:" and "l:", so ids of different kinds
    // cannot clash.
    nodes.append({.id = QStringLiteral("v"),
                  .kind = OrbitNodeKind::verse,
                  .label = QStringLiteral("%1 %2:%3").arg(request.bookLabel).arg(request.chapter).arg(request.verse),
                  .sublabel = QStringLiteral("This verse"),
                  .payload = makeOrbitPayload(OrbitVersePayload{.bookId = request.bookId,
                                                                .bookLabel = request.bookLabel,
                                                                .chapter = request.chapter,
                                                                .verse = request.verse,
                                                                .note = {}}),
                  .color = std::nullopt,
                  .position = {}});
    QList<QPair<QString, TopicVerseRef>> passages; // id and reference, in the order added
    for (qsizetype j = 0; j < topics.size(); ++j) {
        const VerseTopicEntry &entry = topics[j];
        const QString topicNode = QStringLiteral("t:") + entry.topic.id;
        nodes.append({.id = topicNode,
                      .kind = OrbitNodeKind::topic,
                      .label = entry.topic.name,
                      .sublabel = entry.why == kReformers ? QStringLiteral("Cited") : entry.why,
                      .payload = makeOrbitPayload(OrbitTopicPayload{.topicId = entry.topic.id, .why = entry.why}),
                      .color = std::nullopt,
                      .position = {}});
        edges.append({.from = QStringLiteral("v"),
                      .to = topicNode,
                      .dashed = entry.dashed,
                      .label = whyPassageTopic(entry.why, rootReference, entry.topic.name)});
        // Awaited in topic order, not in order of completion, so node order does not depend on
        // which read finishes first.
        const QList<OrbitPassageCandidate> found = co_await std::move(passageLoads[size_t(j)]);
        for (const OrbitPassageCandidate &candidate : found) {
            const QString id = QStringLiteral("p:") + verseKey(candidate.ref.bookId, candidate.ref.chapter, candidate.ref.verse);
            // A passage shared by two topics gets one node but an edge from each. Its sublabel
            // names the topic that brought it in first. The graph keeps nodes as given, so without
            // this check the passage would appear twice.
            const bool known = std::any_of(passages.cbegin(), passages.cend(), [&](const auto &p) { return p.first == id; });
            if (!known) {
                nodes.append(orbitPassageNode(id, candidate.ref, candidate.note + QStringLiteral(" \u00B7 ") + entry.topic.name));
                passages.append({id, candidate.ref});
            }
            edges.append({.from = topicNode,
                          .to = id,
                          .dashed = candidate.dashed,
                          .label = whyPassageTopic(candidate.note, passageLabel(candidate.ref), entry.topic.name)});
        }
    }

    // Awaited after the topic loop because the links below need the complete passage list.
    const VerseCitingLetters letters = co_await std::move(letterLoad);
    for (qsizetype i = 0; i < letters.letters.size(); ++i) {
        const Letter &letter = letters.letters[i];
        const OrbitLetterPayload payload{
            .letterId = letter.id,
            .title = letter.shortTitle.value_or(letter.title),
            .author = letter.author,
            .year = letter.yearWritten,
            .tradition = letter.tradition,
            .why = QStringLiteral("This letter cites %1 %2:%3.").arg(request.bookLabel).arg(request.chapter).arg(request.verse)};
        // The id is the letter's place in the chosen list; the letter's real id travels in the
        // payload.
        const QString id = QStringLiteral("l:%1").arg(i);
        const QString author = payload.shortAuthor();
        nodes.append(orbitLetterNode(id, payload));
        edges.append({.from = id,
                      .to = QStringLiteral("v"),
                      .dashed = false,
                      .label = author + QStringLiteral(" cites ") + rootReference + QStringLiteral(" in this letter")});
        // A letter with no entry yields an empty set here, and an empty list for its references
        // below, so it keeps just its link to the verse.
        const QSet<QString> letterTopics = letters.topicIdsByLetter.value(letter.id);
        for (const VerseTopicEntry &entry : topics)
            if (letterTopics.contains(entry.topic.id))
                edges.append({.from = id,
                              .to = QStringLiteral("t:") + entry.topic.id,
                              .dashed = false,
                              .label = whyLetterTopic(author, entry.topic.name)});
        const QList<LetterScriptureRef> refs = letters.refsByLetter.value(letter.id);
        for (const auto &[passageId, ref] : std::as_const(passages)) {
            const bool cites = std::any_of(refs.cbegin(), refs.cend(), [&ref](const LetterScriptureRef &r) {
                return r.covers(ref.bookId, ref.chapter, ref.verse);
            });
            if (cites)
                edges.append({.from = id,
                              .to = passageId,
                              .dashed = false,
                              .label = author + QStringLiteral(" cites ") + passageLabel(ref) + QStringLiteral(" in this letter")});
        }
    }

    // Held as non-const because the layout still has to write the positions.
    auto graph = std::make_shared<OrbitGraph>(std::move(edges), std::move(nodes), QStringLiteral("v"));
    layoutOrbitGraph(*graph, stableSeed(rootKey), {0, 250, 360});
    // The letter count is the total before the choice, so it can be larger than the number of
    // letter nodes: nine citing letters still show at most four.
    co_return VerseOrbitResult{.graph = graph, .topicCount = int(topics.size()), .letterCount = letters.total};
}

} // namespace

QCoro::Task<QList<OrbitPassageCandidate>> VerseOrbitLoader::topicPassagesFor(QString topicId, QString excludeKey) const
{
    return passagesOf(std::move(topicId), std::move(excludeKey), _limits);
}

QCoro::Task<VerseCitingLetters> VerseOrbitLoader::citingLettersFor(QString bookId, int chapter, int verse) const
{
    // The namespace must be spelled out: inside the class the bare name finds this member, which
    // takes no limits.
    return lectorio::citingLettersFor(std::move(bookId), chapter, verse, _limits);
}

// The limits are handed over by value, so the running task does not refer back to the loader.
QCoro::Task<VerseOrbitResult> VerseOrbitLoader::load(VerseOrbitRequest request) const
{
    return loadGraph(std::move(request), _limits);
}

} // namespace lectorio
