/*
 * Assembles a topic's orbit as a list of nodes and a list of links, then builds the graph from
 * both and lays it out. The order of the sections matters: passages come first because letters are
 * ranked by whether they cite a shown passage, and related topics come last because they link back
 * to the letters and hymns already chosen. A node's id is a prefix and its index in the shown
 * list, such as "p:0" or "l:2", so a later section can name the end of a link from the index
 * alone.
 */
#include "features/topic_orbit/application/topic_orbit_graph.h"

#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/application/orbit_passages.h"
#include "features/topic_orbit/domain/orbit_why.h"

#include <QSet>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kPassages = 5;
constexpr int kLetters = 4;
constexpr int kHymns = 3;
constexpr int kRelated = 5;
constexpr int kHymnLabel = 20;
// Stands in for a missing year, so that undated letters sort behind those with an earlier one.
constexpr int kUndated = 3000;

// Lower means closer. An empty optional compares unequal to both strings, so a letter or hymn
// without a kind gets 2, like one with an unknown kind.
int attestationRank(const std::optional<QString> &kind)
{
    if (kind == QStringLiteral("word"))
        return 0;
    return kind == QStringLiteral("definition") ? 1 : 2;
}

int yearOrLast(const TopicLetterSummary &letter) { return letter.yearWritten.value_or(kUndated); }

// Candidates come in a fixed order: cited, scan, AI-tagged. A verse present in several lists
// appears here once for each, with a different note. The last field ends up as the link's dashed
// flag, so AI-tagged passages alone are drawn dashed.
QList<OrbitPassageCandidate> passageCandidates(const TopicScriptureSources &scripture)
{
    QList<OrbitPassageCandidate> candidates;
    for (const TopicVerseRef &ref : scripture.cited)
        candidates.append({ref,
                           QStringLiteral("Cited by %1 author%2").arg(ref.authorCount).arg(ref.authorCount == 1 ? "" : "s"),
                           false});
    for (const TopicVerseRef &ref : scripture.scanCited)
        candidates.append({ref, QStringLiteral("From your AI scan"), false});
    for (const TopicVerseRef &ref : scripture.aiTagged)
        candidates.append({ref, QStringLiteral("AI-tagged"), true});
    return candidates;
}

bool refCovers(const LetterScriptureRef &ref, const TopicVerseRef &passage)
{
    return ref.covers(passage.bookId, passage.chapter, passage.verse);
}

// One letter per author, citing letters first, then the closer attestation,
// then the earlier year; shown by year.
QList<TopicLetterSummary> shownLetters(QList<TopicLetterSummary> letters, const QSet<QString> &citing)
{
    std::sort(letters.begin(), letters.end(), [&citing](const TopicLetterSummary &a, const TopicLetterSummary &b) {
        const bool aCites = citing.contains(a.id);
        const bool bCites = citing.contains(b.id);
        if (aCites != bCites)
            return aCites;
        if (attestationRank(a.attestationKind) != attestationRank(b.attestationKind))
            return attestationRank(a.attestationKind) < attestationRank(b.attestationKind);
        return yearOrLast(a) < yearOrLast(b);
    });
    QList<TopicLetterSummary> kept;
    QSet<QString> authors;
    // After the sort, the first letter met for an author is that author's best one, and later ones
    // are skipped. A citing letter of 1600 thus beats a non-citing one of 1500 by the same author.
    // Skipped letters do not use up one of the four places.
    for (const TopicLetterSummary &letter : letters) {
        if (kept.size() >= kLetters)
            break;
        if (authors.contains(letter.author))
            continue;
        authors.insert(letter.author);
        kept.append(letter);
    }
    // The first sort decided which letters stay; this one decides their order, and with it the
    // index in their node ids.
    std::sort(kept.begin(), kept.end(),
              [](const TopicLetterSummary &a, const TopicLetterSummary &b) { return yearOrLast(a) < yearOrLast(b); });
    return kept;
}

QString letterWhy(const std::optional<QString> &kind, const QString &topicName)
{
    if (kind == QStringLiteral("word"))
        return QStringLiteral("Uses the word \u201C") + topicName + QStringLiteral("\u201D.");
    if (kind == QStringLiteral("definition"))
        return QStringLiteral("Teaches the idea without the word.");
    // Reached for other kinds and for a letter with no kind at all.
    return QStringLiteral("Tagged with this topic.");
}

QString hymnLabel(const QString &title)
{
    // The ellipsis counts towards the limit: a title of 20 characters stays whole, while one of 21
    // becomes its first 19 and the ellipsis.
    return title.size() <= kHymnLabel ? title : title.left(kHymnLabel - 1) + QChar(0x2026);
}

} // namespace

OrbitGraphPtr buildTopicOrbitGraph(const TopicOrbitInputs &inputs)
{
    const QString &name = inputs.topic.name;
    QList<OrbitNode> nodes;
    QList<OrbitEdge> edges;
    // The links below start at this id, and the graph is given it as its root, so the three must
    // stay the same.
    nodes.append({.id = QStringLiteral("t"),
                  .kind = OrbitNodeKind::topic,
                  .label = name,
                  .sublabel = QStringLiteral("This topic"),
                  .payload = makeOrbitPayload(OrbitTopicPayload{.topicId = inputs.topic.id, .why = {}}),
                  .color = std::nullopt,
                  .position = {}});

    // May return fewer than five, so the loops below go by the list's size and not by the
    // constant.
    const QList<OrbitPassageCandidate> passages = pickSpreadPassages(passageCandidates(inputs.scripture), kPassages);
    for (qsizetype i = 0; i < passages.size(); ++i) {
        const QString id = QStringLiteral("p:%1").arg(i);
        nodes.append(orbitPassageNode(id, passages[i].ref, passages[i].note));
        edges.append({.from = QStringLiteral("t"),
                      .to = id,
                      .dashed = passages[i].dashed,
                      .label = whyPassageTopic(passages[i].note, passageLabel(passages[i].ref), name)});
    }

    // Filled from the chosen passages, not from the candidates: citing a passage that is not shown
    // earns a letter no place. Ids of letters outside inputs.letters may get in, but the set is
    // only asked about those in it.
    QSet<QString> citing;
    for (const LetterScriptureRef &ref : inputs.letterRefs)
        for (const OrbitPassageCandidate &passage : passages)
            if (refCovers(ref, passage.ref))
                citing.insert(ref.letterId);

    const QList<TopicLetterSummary> letters = shownLetters(inputs.letters, citing);
    // Runs parallel to `letters`, so that the related topics can caption their links with the
    // author by index.
    QStringList letterAuthors;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const TopicLetterSummary &letter = letters[i];
        const OrbitLetterPayload payload{.letterId = letter.id,
                                         .title = letter.shortTitle.value_or(letter.title),
                                         .author = letter.author,
                                         .year = letter.yearWritten,
                                         .tradition = letter.tradition,
                                         .why = letterWhy(letter.attestationKind, name)};
        const QString id = QStringLiteral("l:%1").arg(i);
        const QString author = payload.shortAuthor();
        letterAuthors.append(author);
        nodes.append(orbitLetterNode(id, payload));
        edges.append({.from = QStringLiteral("t"),
                      .to = id,
                      .dashed = false,
                      .label = whyLetterTopic(author, name, letter.attestationKind)});
        for (qsizetype j = 0; j < passages.size(); ++j) {
            // One link per letter and passage, however many of the letter's references cover it.
            // These links come on top of the one that each end has to the topic.
            const bool cites = std::any_of(inputs.letterRefs.begin(), inputs.letterRefs.end(), [&](const LetterScriptureRef &ref) {
                return ref.letterId == letter.id && refCovers(ref, passages[j].ref);
            });
            if (cites)
                edges.append({.from = id,
                              .to = QStringLiteral("p:%1").arg(j),
                              .dashed = false,
                              .label = author + QStringLiteral(" cites ") + passageLabel(passages[j].ref)
                                       + QStringLiteral(" in this letter")});
        }
    }

    QList<TopicHymnSummary> hymns = inputs.hymns;
    // Hymns have no year to break a tie, so the stable sort keeps the given order among equal
    // ranks.
    std::stable_sort(hymns.begin(), hymns.end(), [](const TopicHymnSummary &a, const TopicHymnSummary &b) {
        return attestationRank(a.attestationKind) < attestationRank(b.attestationKind);
    });
    // mid() stops at the end of the list, so fewer than three hymns need no check.
    hymns = hymns.mid(0, kHymns);
    for (qsizetype i = 0; i < hymns.size(); ++i) {
        const TopicHymnSummary &hymn = hymns[i];
        const QString id = QStringLiteral("h:%1").arg(i);
        nodes.append({.id = id,
                      .kind = OrbitNodeKind::hymn,
                      .label = hymnLabel(hymn.title),
                      .sublabel = QStringLiteral("Hymn"),
                      .payload = makeOrbitPayload(OrbitHymnPayload{
                          .hymnId = hymn.id, .title = hymn.title, .author = hymn.author, .firstLine = hymn.firstLine}),
                      .color = std::nullopt,
                      .position = {}});
        // Just the "word" kind claims that the word occurs; a definition, another kind or none is
        // captioned as tagged.
        edges.append({.from = QStringLiteral("t"),
                      .to = id,
                      .dashed = false,
                      .label = hymn.attestationKind == QStringLiteral("word")
                                   ? QStringLiteral("This hymn uses the word \u201C") + name + QStringLiteral("\u201D")
                                   : QStringLiteral("This hymn is tagged ") + name});
    }

    // Study topics tagged on the same letters and hymns, most shared first.
    QHash<QString, int> shared;
    // Counts over the full inputs, not just the shown letters and hymns: a topic on six letters
    // and two hymns gets 8, though at most four letters and three hymns can link to it. While the
    // topic maps are empty, value() gives empty lists and no related topic appears.
    for (const TopicLetterSummary &letter : inputs.letters)
        for (const QString &id : inputs.letterTopicIds.value(letter.id))
            ++shared[id];
    for (const TopicHymnSummary &hymn : inputs.hymns)
        for (const QString &id : inputs.hymnTopicIds.value(hymn.id))
            ++shared[id];
    QList<QPair<QString, int>> related;
    // The topic itself is left out, as it would count as shared with its own letters and hymns.
    // Ids missing from topicsById go too, since their name is looked up there below.
    for (auto it = shared.cbegin(); it != shared.cend(); ++it)
        if (it.key() != inputs.topic.id && inputs.topicsById.contains(it.key()))
            related.append({it.key(), it.value()});
    // A QHash has no dependable iteration order. Breaking ties by id makes the choice of five,
    // their node ids and the layout's input the same for the same data.
    std::sort(related.begin(), related.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    related = related.mid(0, kRelated);
    for (qsizetype i = 0; i < related.size(); ++i) {
        const auto &[topicId, count] = related[i];
        const QString relatedName = inputs.topicsById.value(topicId).name;
        const QString id = QStringLiteral("r:%1").arg(i);
        nodes.append({.id = id,
                      .kind = OrbitNodeKind::related,
                      .label = relatedName,
                      .sublabel = QStringLiteral("%1 shared").arg(count),
                      .payload = makeOrbitPayload(OrbitTopicPayload{
                          .topicId = topicId, .why = QStringLiteral("Tagged together on %1 letters and hymns.").arg(count)}),
                      .color = std::nullopt,
                      .position = {}});
        edges.append({.from = QStringLiteral("t"),
                      .to = id,
                      .dashed = false,
                      .label = QStringLiteral("Tagged together on %1 %2")
                                   .arg(count)
                                   .arg(count == 1 ? QStringLiteral("letter or hymn") : QStringLiteral("letters and hymns"))});
        // Links only to letters on show, so the index j matches the "l:" ids given out above; the
        // hymns below follow the same rule.
        for (qsizetype j = 0; j < letters.size(); ++j)
            if (inputs.letterTopicIds.value(letters[j].id).contains(topicId))
                edges.append({.from = QStringLiteral("l:%1").arg(j),
                              .to = id,
                              .dashed = false,
                              .label = whyLetterTopic(letterAuthors[j], relatedName)});
        for (qsizetype j = 0; j < hymns.size(); ++j)
            if (inputs.hymnTopicIds.value(hymns[j].id).contains(topicId))
                edges.append({.from = QStringLiteral("h:%1").arg(j),
                              .to = id,
                              .dashed = false,
                              .label = QStringLiteral("This hymn is tagged ") + relatedName});
    }

    // Links go in before nodes. Both lists are moved from and must not be read after this.
    auto graph = std::make_shared<OrbitGraph>(std::move(edges), std::move(nodes), QStringLiteral("t"));
    // Positions are computed on the finished graph, in place, before it is handed out. The seed
    // depends on the topic's id alone, so rebuilding with changed letters or hymns still starts
    // from the same seed.
    layoutOrbitGraph(*graph, stableSeed(inputs.topic.id), {0, 250, 360});
    return graph;
}

} // namespace lectorio
