/*
 * Builds the orbit map of one word from data that has already been gathered: nodes and labelled
 * edges first, then the layout. The word sits at the centre and is linked to its renderings, peers
 * and collocates; verses hang from the renderings that brought them in. The steps depend on their
 * order, because the collocates are linked to the verses that the rendering step has put on the
 * map. Edges refer to nodes by id, and each sort of node has its own prefix, which keeps the ids
 * apart.
 */
#include "features/lexicon/application/lexeme_orbit_graph.h"

#include "features/lexicon/application/lexeme_orbit_helpers.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/topic_orbit/application/orbit_layout.h"
#include "utils/reference_format.h"

#include <QSet>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kShownRenderings = 4;
constexpr int kShownPeers = 3;
constexpr int kShownCollocates = 4;
// The longest gloss shown uncut, in QString characters; a cut one has this length too, ellipsis
// included.
constexpr int kWholeGloss = 18;

const QString kTimesSign = QStringLiteral("\u00D7");
const QString kDot = QStringLiteral(" \u00B7 ");
const QString kWordGroup = QStringLiteral("Word group \u2014 ");

// Only a leading capital H counts as Hebrew. Any other text, an empty one included, is treated as
// Greek, which decides both the node kind and the reading direction.
bool isHebrewNumber(const QString &strong) { return strong.startsWith(QLatin1Char('H')); }

OrbitNodeKind wordKind(const QString &strong)
{
    return isHebrewNumber(strong) ? OrbitNodeKind::hebrew : OrbitNodeKind::greek;
}

// Leaves no stray separator when one part is missing, and returns an empty string when both are,
// which callers test before adding a line.
QString joinedPresent(const QString &a, const QString &b)
{
    QStringList parts;
    for (const QString &part : {a, b})
        if (!part.isEmpty())
            parts << part;
    return parts.join(kDot);
}

QString cutGloss(const QString &gloss)
{
    // A gloss of 20 characters keeps its first 17 and gains the ellipsis, 18 in all; one of
    // exactly 18 stays whole.
    return gloss.size() <= kWholeGloss ? gloss : gloss.left(kWholeGloss - 1) + QStringLiteral("\u2026");
}

// Built from book, chapter and verse alone, so the same verse reached through two renderings gets
// the same id. Book "x", chapter 3, verse 16 gives "v:x:3:16".
QString verseId(const LexemeOccurrence &verse)
{
    return QStringLiteral("v:%1:%2:%3").arg(verse.bookId).arg(verse.chapter).arg(verse.verse);
}

OrbitNode rootNode(const LexemeOrbitInputs &in)
{
    const QString display = LexiconExplorerService::displayStrong(in.strong);
    std::optional<QString> curated;
    // The word's own chip can stand among its peers, and this is where its curated label comes
    // from. Should several chips carry the number, the last one decides.
    for (const LexemeChip &chip : in.peerChips)
        if (chip.strong == in.strong)
            curated = chip.label;
    OrbitInfoPayload info;
    info.title = in.headword;
    if (const QString head = joinedPresent(in.transliteration, display); !head.isEmpty())
        info.lines << head;
    if (const std::optional<QString> meaning = lexemeMeaning(curated, in.gloss, in.transliteration))
        info.lines << *meaning;
    if (in.occurrences)
        info.lines << QStringLiteral("Occurs ") + lexemeTimes(*in.occurrences) + QStringLiteral(".");
    info.rtl = isHebrewNumber(in.strong);
    OrbitNode node;
    node.id = QStringLiteral("w");
    node.kind = wordKind(in.strong);
    node.label = in.transliteration.isEmpty() ? in.headword : in.transliteration;
    // Without statistics the sublabel is the number alone, and the "Occurs" line above is left
    // out, so a missing count is never shown as zero.
    node.sublabel = in.occurrences ? display + kDot + QString::number(*in.occurrences) + kTimesSign : display;
    node.payload = makeOrbitPayload(std::move(info));
    return node;
}

OrbitNode renderingNode(int index, const WordRenderingStat &stat, int total)
{
    QString share;
    // The percentage is rounded to a whole number: 1 of 8 is 12.5 and shows as 13%. A total below
    // 1 drops the share altogether, which also avoids dividing by zero.
    if (total >= 1)
        share = QStringLiteral(" (") + QString::number(qRound(double(stat.count) * 100.0 / double(total))) +
                QStringLiteral("%)");
    OrbitInfoPayload info;
    info.title = lexemeQuoted(stat.rendering);
    info.lines << QStringLiteral("Rendered this way ") + lexemeTimes(stat.count) + QStringLiteral(" in your Bible") +
                      share + QStringLiteral(".");
    OrbitNode node;
    node.id = QStringLiteral("r:") + QString::number(index);
    node.kind = OrbitNodeKind::rendering;
    node.label = lexemeQuoted(stat.rendering);
    node.sublabel = QString::number(stat.count) + kTimesSign;
    node.payload = makeOrbitPayload(std::move(info));
    return node;
}

OrbitNode verseNode(const LexemeOccurrence &verse, const QString &rendering, const QHash<QString, QString> &names)
{
    // Falls back to the book id when the name is not known, so the label is not left blank.
    const QString book = names.value(verse.bookId, verse.bookId);
    OrbitVersePayload payload{.bookId = verse.bookId,
                              .bookLabel = book,
                              .chapter = verse.chapter,
                              .verse = verse.verse,
                              .note = QStringLiteral("Rendered \u201C") + rendering + QStringLiteral("\u201D here.")};
    OrbitNode node;
    node.id = verseId(verse);
    node.kind = OrbitNodeKind::passage;
    node.label = abbreviateBookName(book) + QStringLiteral(" %1:%2").arg(verse.chapter).arg(verse.verse);
    node.sublabel = lexemeQuoted(rendering);
    node.payload = makeOrbitPayload(std::move(payload));
    return node;
}

OrbitNode peerNode(int index, const LexemeChip &chip, const QString &groupTitle)
{
    OrbitInfoPayload info;
    info.title = chip.lemma;
    if (const QString head = joinedPresent(chip.translit, LexiconExplorerService::displayStrong(chip.strong));
        !head.isEmpty())
        info.lines << head;
    if (const std::optional<QString> meaning = lexemeMeaning(chip.label, chip.gloss, chip.translit))
        info.lines << *meaning;
    // An empty group title leaves this line out, while the edge leading to the node uses a general
    // phrase instead.
    if (!groupTitle.isEmpty())
        info.lines << kWordGroup + groupTitle;
    info.route = QStringLiteral("/lexicon/") + chip.strong;
    info.actionLabel = QStringLiteral("Open in Lexicon");
    info.rtl = chip.isHebrew();
    OrbitNode node;
    node.id = QStringLiteral("p:") + QString::number(index);
    node.kind = wordKind(chip.strong);
    node.label = chip.translit.isEmpty() ? chip.lemma : chip.translit;
    node.sublabel = LexiconExplorerService::displayStrong(chip.strong) + kDot + QString::number(chip.count) + kTimesSign;
    node.payload = makeOrbitPayload(std::move(info));
    return node;
}

OrbitNode collocateNode(int index, const Collocate &collocate)
{
    OrbitInfoPayload info;
    info.title = collocate.lemma;
    if (const QString head =
            joinedPresent(collocate.transliteration, LexiconExplorerService::displayStrong(collocate.strong));
        !head.isEmpty())
        info.lines << head;
    // A gloss that only repeats the transliteration, whatever its case, adds nothing to the card
    // and is left out. The sublabel below still shows it.
    if (!collocate.gloss.isEmpty() && collocate.gloss.compare(collocate.transliteration, Qt::CaseInsensitive) != 0)
        info.lines << collocate.gloss;
    info.lines << QStringLiteral("Appears near this word ") + lexemeTimes(collocate.count) + QStringLiteral(".");
    info.route = QStringLiteral("/lexicon/") + collocate.strong;
    info.actionLabel = QStringLiteral("Open in Lexicon");
    info.rtl = isHebrewNumber(collocate.strong);
    OrbitNode node;
    node.id = QStringLiteral("c:") + QString::number(index);
    node.kind = OrbitNodeKind::collocate;
    node.label = collocate.transliteration.isEmpty() ? collocate.lemma : collocate.transliteration;
    node.sublabel = cutGloss(collocate.gloss);
    node.payload = makeOrbitPayload(std::move(info));
    return node;
}

} // namespace

OrbitGraphPtr buildLexemeOrbitGraph(const LexemeOrbitInputs &in)
{
    QList<OrbitNode> nodes{rootNode(in)};
    QList<OrbitEdge> edges;
    const QString root = QStringLiteral("w");
    const auto edge = [&edges](const QString &from, const QString &to, QString label) {
        edges.append(OrbitEdge{.from = from, .to = to, .dashed = false, .label = std::move(label)});
    };

    // Sorted on a copy, as the inputs are const. The stable sort lets equally frequent renderings
    // keep their given order, so ties choose the same nodes on each run.
    QList<WordRenderingStat> sorted = in.renderings;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const WordRenderingStat &a, const WordRenderingStat &b) { return a.count > b.count; });
    // The set answers whether a verse already has a node; the list keeps the verses themselves,
    // with their tokens, for the collocate step.
    QSet<QString> verseIds;
    QList<LexemeOccurrence> shownVerses; // in the order their nodes were added
    for (int i = 0; i < sorted.size() && i < kShownRenderings; ++i) {
        const WordRenderingStat &stat = sorted[i];
        OrbitNode node = renderingNode(i, stat, in.renderingTotal);
        // Copied before the node is moved into the list, since the edges below still need it.
        const QString id = node.id;
        nodes.append(std::move(node));
        edge(root, id, QStringLiteral("Rendered \u201C") + stat.rendering + QStringLiteral("\u201D ") +
                           lexemeTimes(stat.count));
        for (const LexemeOccurrence &verse : versesRenderedAs(stat.rendering, in.verses)) {
            const QString vid = verseId(verse);
            // A verse that matches two renderings gets one node but an edge from each. Its note
            // and sublabel name the first rendering that reached it, which is the more frequent
            // one or, in a tie, the earlier one.
            if (!verseIds.contains(vid)) {
                verseIds.insert(vid);
                shownVerses.append(verse);
                nodes.append(verseNode(verse, stat.rendering, in.bookNames));
            }
            edge(id, vid, QStringLiteral("Rendered \u201C") + stat.rendering + QStringLiteral("\u201D in this verse"));
        }
    }

    // With 7 renderings, four have nodes of their own and this one stands for the other 3, its
    // edge giving their summed count.
    if (sorted.size() > kShownRenderings) {
        const QList<WordRenderingStat> rest = sorted.mid(kShownRenderings);
        int sum = 0;
        for (const WordRenderingStat &stat : rest)
            sum += stat.count;
        nodes.append(otherRenderingsNode(rest));
        // The id must match the one otherRenderingsNode sets, or the edge would point at no node.
        edge(root, QStringLiteral("r:more"),
             QStringLiteral("Rendered ") + QString::number(rest.size()) + QStringLiteral(" other ways, ") +
                 lexemeTimes(sum) + QStringLiteral(" in all"));
    }

    // The word's own chip is dropped before the limit is applied; otherwise it could take one of
    // the three places and link the word to itself.
    QList<LexemeChip> peers;
    for (const LexemeChip &chip : in.peerChips)
        if (chip.strong != in.strong)
            peers.append(chip);
    std::stable_sort(peers.begin(), peers.end(),
                     [](const LexemeChip &a, const LexemeChip &b) { return a.count > b.count; });
    const QString groupLabel =
        kWordGroup + (in.peerGroupTitle.isEmpty() ? QStringLiteral("the same word group") : in.peerGroupTitle);
    for (int j = 0; j < peers.size() && j < kShownPeers; ++j) {
        nodes.append(peerNode(j, peers[j], in.peerGroupTitle));
        edge(root, nodes.last().id, groupLabel);
    }

    // Takes the first four in the order given, without sorting, so the caller's order decides
    // which neighbours appear.
    for (int k = 0; k < in.collocates.size() && k < kShownCollocates; ++k) {
        const Collocate &collocate = in.collocates[k];
        nodes.append(collocateNode(k, collocate));
        const QString id = nodes.last().id;
        edge(root, id, QStringLiteral("Appears near it ") + lexemeTimes(collocate.count));
        const QString name = collocate.transliteration.isEmpty() ? collocate.lemma : collocate.transliteration;
        // Links the neighbour to each verse on the map that has a token with exactly its number.
        // Verses that were passed in but not chosen for a rendering get no edge, as they have no
        // node.
        for (const LexemeOccurrence &verse : shownVerses)
            if (std::any_of(verse.tokens.cbegin(), verse.tokens.cend(),
                            [&](const LexemeToken &token) { return token.strong == collocate.strong; }))
                edge(id, verseId(verse), name + QStringLiteral(" appears in this verse too"));
    }

    auto graph = std::make_shared<OrbitGraph>(std::move(edges), std::move(nodes), root);
    // The seed comes from the Strong's number alone, so the layout's starting point does not vary
    // with the word's data or between runs.
    layoutOrbitGraph(*graph, stableSeed(in.strong), {0.0, 250.0, 360.0});
    return graph;
}

} // namespace lectorio
