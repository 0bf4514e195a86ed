/*
 * Builds two kinds of graph in the same way: a list of nodes with the root first, a list of links
 * by node id, then an OrbitGraph made from both and the root's id. Links refer to nodes by
 * position in the list while they are built, so the order of the nodes matters in both functions.
 * Nothing is random or read from outside, so the same call gives the same nodes and links in the
 * same order.
 */
#pragma once

// Orbit graphs for tests and benchmarks, both deterministic: a hand-made map
// around the topic "Grace" and generated maps of any size with twelve
// first-ring nodes and the rest two and three rings deep.

#include "features/topic_orbit/domain/orbit_graph.h"

#include <memory>

namespace lectorio::test {

// 20 nodes: the root, five passages (John 3:16 among them, each with its
// verse), four letters, three hymns, five related topics, a note and a
// reference three rings out.
// Among the links: one dashed (the letter "l2" to John 3:16), a reversed
// duplicate of root–John 3:16 and a self-loop on the reference.
inline std::shared_ptr<OrbitGraph> sampleOrbitGraph()
{
    // The base of the other helpers. It sets no payload, so the root, the note and the reference,
    // which are made with it directly, have none.
    auto node = [](QString id, OrbitNodeKind kind, QString label, QString sublabel = {}) {
        return OrbitNode{.id = std::move(id), .kind = kind, .label = std::move(label), .sublabel = std::move(sublabel)};
    };
    // The year goes in twice, as text for the sublabel and as a number in the payload. The strings
    // are copied into the node first because the payload needs the id and title again.
    auto letter = [&](QString id, QString title, int year, QString author, QString tradition) {
        OrbitNode n = node(id, OrbitNodeKind::letter, title, QString::number(year));
        n.payload = makeOrbitPayload(OrbitLetterPayload{.letterId = id, .title = title, .author = author,
                                                        .year = year, .tradition = tradition,
                                                        .why = QStringLiteral("Cites grace")});
        return n;
    };
    // The sublabel doubles as the payload's note, so a passage given {} has neither, as with Rom
    // 3:24.
    auto passage = [&](QString id, QString label, QString sublabel, QString bookId, QString book, int chapter,
                       int verse) {
        OrbitNode n = node(id, OrbitNodeKind::passage, label, sublabel);
        n.payload = makeOrbitPayload(OrbitVersePayload{.bookId = std::move(bookId), .bookLabel = std::move(book),
                                                       .chapter = chapter, .verse = verse, .note = sublabel});
        return n;
    };
    // The node id is the hymn id as well, so "h1" finds both.
    auto hymn = [&](QString id, QString title, QString sublabel, QString firstLine) {
        OrbitNode n = node(id, OrbitNodeKind::hymn, title, sublabel);
        n.payload = makeOrbitPayload(OrbitHymnPayload{.hymnId = id, .title = title, .firstLine = firstLine});
        return n;
    };
    auto topic = [&](QString id, QString label) {
        OrbitNode n = node(id, OrbitNodeKind::related, label, QStringLiteral("Related topic"));
        n.payload = makeOrbitPayload(OrbitTopicPayload{.topicId = id});
        return n;
    };
    // The loop over the links relies on this order: the root at 0, passages at 1 to 5, letters at
    // 6 to 9, hymns at 10 to 12, related topics at 13 to 17, then the note at 18 and the reference
    // at 19. A new first-ring node belongs before the note, and the loop's bound has to grow with
    // it.
    QList<OrbitNode> nodes{
        node(QStringLiteral("t:grace"), OrbitNodeKind::topic, QStringLiteral("Grace"), QStringLiteral("Topic")),
        passage(QStringLiteral("p:john-3-16"), QStringLiteral("John 3:16"), QStringLiteral("Cited by 3"),
                QStringLiteral("john"), QStringLiteral("John"), 3, 16),
        passage(QStringLiteral("p:eph-2-8"), QStringLiteral("Eph 2:8"), QStringLiteral("Cited by 5"),
                QStringLiteral("ephesians"), QStringLiteral("Ephesians"), 2, 8),
        passage(QStringLiteral("p:rom-3-24"), QStringLiteral("Rom 3:24"), {}, QStringLiteral("romans"),
                QStringLiteral("Romans"), 3, 24),
        passage(QStringLiteral("p:titus-2-11"), QStringLiteral("Titus 2:11"), {}, QStringLiteral("titus"),
                QStringLiteral("Titus"), 2, 11),
        passage(QStringLiteral("p:2cor-12-9"), QStringLiteral("2 Cor 12:9"), {}, QStringLiteral("2-corinthians"),
                QStringLiteral("2 Corinthians"), 12, 9),
        letter(QStringLiteral("l1"), QStringLiteral("On Grace and Works"), 426, QStringLiteral("Augustine of Hippo"),
               QStringLiteral("Latin")),
        letter(QStringLiteral("l2"), QStringLiteral("A Letter on Faith"), 1520, QStringLiteral("Martin Luther"),
               QStringLiteral("Lutheran")),
        letter(QStringLiteral("l3"), QStringLiteral("Of Free Grace"), 1740, QStringLiteral("John Wesley"),
               QStringLiteral("Methodist")),
        letter(QStringLiteral("l4"), QStringLiteral("On Assurance"), 1652, QStringLiteral("John Owen"),
               QStringLiteral("Puritan")),
        hymn(QStringLiteral("h1"), QStringLiteral("Amazing Grace"), QStringLiteral("Hymn"),
             QStringLiteral("Amazing grace! how sweet the sound")),
        hymn(QStringLiteral("h2"), QStringLiteral("Grace Greater than Our Sin"), {},
             QStringLiteral("Marvelous grace of our loving Lord")),
        hymn(QStringLiteral("h3"), QStringLiteral("And Can It Be"), {},
             QStringLiteral("And can it be that I should gain")),
        topic(QStringLiteral("r:faith"), QStringLiteral("Faith")),
        topic(QStringLiteral("r:mercy"), QStringLiteral("Mercy")),
        topic(QStringLiteral("r:salvation"), QStringLiteral("Salvation")),
        topic(QStringLiteral("r:forgiveness"), QStringLiteral("Forgiveness")),
        topic(QStringLiteral("r:justification"), QStringLiteral("Justification")),
        node(QStringLiteral("n1"), OrbitNodeKind::note, QStringLiteral("A gift, not a wage")),
        node(QStringLiteral("x1"), OrbitNodeKind::reference, QStringLiteral("Rom 5:20")),
    };
    QList<OrbitEdge> edges;
    const QString root = QStringLiteral("t:grace");
    // Ties nodes 1 to 17 to the root, which makes them the first ring. The note and the reference
    // are left out so that they end up further away.
    for (qsizetype i = 1; i < 18; ++i)
        edges.append({.from = root, .to = nodes[i].id, .label = QStringLiteral("tied to grace")});
    // A link between two nodes that both hang on the root already, so it adds a second path and no
    // new ring.
    edges.append({.from = QStringLiteral("l2"), .to = QStringLiteral("p:john-3-16"), .dashed = true,
                  .label = QStringLiteral("AI-tagged")});
    edges.append({.from = QStringLiteral("l2"), .to = QStringLiteral("h1"), .label = QStringLiteral("quotes")});
    // The loop above has already linked this pair the other way round. This one also differs in
    // its label and in being dashed, so a test can tell which of the two a graph kept.
    edges.append({.from = QStringLiteral("p:john-3-16"), .to = root, .dashed = true, .label = QStringLiteral("again")});
    // This link and the next make the chain root, Eph 2:8, note, reference, which puts the note
    // two steps out and the reference three. Linking either to the root would flatten the map.
    edges.append({.from = QStringLiteral("p:eph-2-8"), .to = QStringLiteral("n1"), .label = QStringLiteral("note")});
    edges.append({.from = QStringLiteral("n1"), .to = QStringLiteral("x1"), .label = QStringLiteral("see also")});
    // Starts and ends at the same node, so it brings that node no nearer to the root.
    edges.append({.from = QStringLiteral("x1"), .to = QStringLiteral("x1")});
    // The last of 24 links in all, 17 from the loop and seven by hand; it joins two related topics
    // and has no label.
    edges.append({.from = QStringLiteral("r:mercy"), .to = QStringLiteral("r:forgiveness"), .dashed = true});
    return std::make_shared<OrbitGraph>(edges, nodes, root);
}

// A root, twelve first-ring nodes, then up to 120 nodes on the second ring
// (ten under each first-ring node) and the rest on the third, each under a
// second-ring node in turn; every seventh link is dashed.
inline std::shared_ptr<OrbitGraph> generatedOrbitGraph(int nodeCount)
{
    static const OrbitNodeKind firstRingKinds[] = {OrbitNodeKind::passage, OrbitNodeKind::topic,
                                                   OrbitNodeKind::related, OrbitNodeKind::letter,
                                                   OrbitNodeKind::hymn,    OrbitNodeKind::reference};
    // The root is there before any count is checked, so a nodeCount of 1 or less still gives a
    // graph of one node and no links.
    QList<OrbitNode> nodes{{.id = QStringLiteral("root"), .kind = OrbitNodeKind::topic,
                            .label = QStringLiteral("Root")}};
    QList<OrbitEdge> edges;
    auto add = [&](OrbitNodeKind kind, QString parent) { // by value: `nodes` grows under it
        // The number is the node's position in the list, as the size is read before the append:
        // the first node added is "n1" at index 1. The loops below rely on positions to find
        // parents.
        const QString id = QStringLiteral("n%1").arg(nodes.size());
        nodes.append({.id = id, .kind = kind, .label = QStringLiteral("Node %1").arg(nodes.size()),
                      .sublabel = QStringLiteral("ring of %1").arg(parent)});
        // Each added node brings exactly one link, so the graph is a tree with one link fewer than
        // nodes. The size is read before the append, so the seventh link, to n7, is the first
        // dashed one, then those to n14 and n21.
        edges.append({.from = parent, .to = id, .dashed = edges.size() % 7 == 6});
    };
    // Goes through the six kinds twice, so n1 and n7 are both passages. A small nodeCount cuts the
    // ring short: with 5 there are only n1 to n4.
    for (int i = 0; i < 12 && nodes.size() < nodeCount; ++i)
        add(firstRingKinds[i % 6], QStringLiteral("root"));
    // 13 once the first ring is full: the root and twelve nodes come before it.
    const qsizetype secondStart = nodes.size();
    // Runs only when the first ring is full, since a shorter one means that nodeCount is already
    // reached; the index from 1 to 12 therefore exists. Parents take turns: n13 goes under n1, n24
    // under n12 and n25 under n1 again.
    for (int i = 0; i < 120 && nodes.size() < nodeCount; ++i)
        add(OrbitNodeKind::note, nodes[1 + i % 12].id);
    // Zero when nodeCount is 13 or less, and 120 at most.
    const qsizetype secondCount = nodes.size() - secondStart;
    // The test for zero comes first and keeps the remainder below from dividing by it. With 200
    // nodes, 133 are placed by now and 67 follow: n133 goes under n13, n134 under n14, up to n199
    // under n79. Past 253 nodes the parents come round again, so n253 goes under n13 too.
    for (int i = 0; secondCount > 0 && nodes.size() < nodeCount; ++i)
        add(OrbitNodeKind::phrase, nodes[secondStart + i % secondCount].id);
    return std::make_shared<OrbitGraph>(edges, nodes, QStringLiteral("root"));
}

} // namespace lectorio::test
