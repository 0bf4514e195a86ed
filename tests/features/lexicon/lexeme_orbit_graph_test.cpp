/*
 * Checks the two builders that turn word data into an orbit graph, one for a single lexeme and one
 * for a root family, together with the code around them. Most tests take a ready-made input,
 * change one or two fields, build the graph and look up nodes and edges by id, so the expected
 * texts double as a record of which field ends up where. The inputs are plain values and no
 * lexicon is loaded. The verse picker and the cache are asynchronous: the tests hand them their
 * own loader and run the tasks to their end, and the cache also gets hand-driven timers in place
 * of real time.
 */
#include "features/lexeme_analysis/application/lexeme_connections.h"
#include "features/lexicon/application/lexeme_orbit_cache.h"
#include "features/lexicon/application/lexeme_orbit_graph.h"
#include "features/lexicon/application/lexeme_orbit_helpers.h"
#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "features/lexicon/application/root_family_orbit_graph.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace orbit_graph_fixtures {

// The tokens are just the numbers passed in strongs, without the lexeme itself. That is enough
// here, because renderings are matched against the English text and collocates against the tokens'
// numbers.
LexemeOccurrence verseOf(const QString &book, int chapter, int verse, const QString &english,
                         const QStringList &strongs = {})
{
    LexemeOccurrence occurrence{.bookId = book, .chapter = chapter, .verse = verse, .tokens = {}, .matchIndexes = {0},
                                .english = english};
    for (const QString &strong : strongs)
        occurrence.tokens.append(LexemeToken{.form = strong, .strong = strong, .morph = {}, .gloss = {}, .translit = {},
                                             .editions = kAllGreekEditions});
    return occurrence;
}

// The figures are chosen to be traced by hand. The renderings add up to 86 + 13 + 1 = 100, the
// same as renderingTotal, so a count is also its percentage. Of the three verses all contain
// "love", only 1 John 4:8 contains "dear", and none contains "charity".
LexemeOrbitInputs loveInputs()
{
    LexemeOrbitInputs in;
    in.bookNames = {{QStringLiteral("john"), QStringLiteral("John")}, {QStringLiteral("1-john"), QStringLiteral("1 John")}};
    in.headword = QStringLiteral("ἀγάπη");
    in.transliteration = QStringLiteral("agapē");
    in.gloss = QStringLiteral("love");
    in.strong = QStringLiteral("G0026");
    in.occurrences = 116;
    in.renderingTotal = 100;
    in.renderings = {{QStringLiteral("love"), 86}, {QStringLiteral("charity"), 13}, {QStringLiteral("dear"), 1}};
    in.verses = {verseOf(QStringLiteral("john"), 5, 42, QStringLiteral("ye have not the love of God"), {QStringLiteral("G2316")}),
                 verseOf(QStringLiteral("1-john"), 4, 8, QStringLiteral("for God is love; dear children")),
                 verseOf(QStringLiteral("1-john"), 4, 18, QStringLiteral("perfect love casteth out fear"))};
    return in;
}

// Returns a reference into the node's payload, so the caller has to keep the graph alive while
// using it. With no such node, or a payload of another type, there is nothing to refer to and
// qFatal ends the run with the id in its message.
const OrbitInfoPayload &infoOf(const OrbitGraph &graph, const QString &id)
{
    const OrbitNode *node = graph.byId(id);
    const OrbitInfoPayload *info = node ? orbitPayloadAs<OrbitInfoPayload>(node->payload) : nullptr;
    if (!info)
        qFatal("no info payload on %s", qPrintable(id));
    return *info;
}

// The transliteration and gloss are the lemma with "-t" and "-g" added, so an expected text such
// as "Derived from one-t" shows that the transliteration was used. A member without a parent
// stands at the top of its family.
RootFamilyMember member(const QString &strong, const QString &lemma, int count = 1,
                        std::optional<QString> parent = std::nullopt, int flags = 0)
{
    return RootFamilyMember{.strong = strong, .lemma = lemma, .translit = lemma + QStringLiteral("-t"),
                            .gloss = lemma + QStringLiteral("-g"), .count = count, .flags = flags,
                            .parent = std::move(parent)};
}

// Thirty Greek words under G5000, in order.
RootFamily thirtyFamily()
{
    RootFamily family;
    family.rootStrong = QStringLiteral("G5000");
    // Gives G5000 to G5029 with lemmas w0 to w29 and counts 10 to 39. The first has no parent and
    // the other 29 hang directly on it, so position, number and lemma can be worked out from one
    // another.
    for (int i = 0; i < 30; ++i)
        family.members.append(member(QStringLiteral("G%1").arg(5000 + i), QStringLiteral("w%1").arg(i), 10 + i,
                                     i ? std::optional<QString>(QStringLiteral("G5000")) : std::nullopt));
    return family;
}

// Keeps the order in which the graph lists its nodes, which the tests on blocks and parent chains
// rely on.
QStringList idsOf(const OrbitGraph &graph)
{
    QStringList ids;
    for (const OrbitNode &node : graph.nodes())
        ids << node.id;
    return ids;
}

} // namespace orbit_graph_fixtures

using namespace orbit_graph_fixtures;

// Node ids are what the tests hold on to. In a lexeme graph the word is "w", renderings are "r:0"
// onwards with "r:more" for the folded rest, verses are "v:book:chapter:verse", peers "p:" and
// collocates "c:" with an index. In a family graph a member's id is its number, beside "more" for
// the folded rest and "root" for a root that is not itself a member.
class LexemeOrbitGraphTest final : public QObject {
    Q_OBJECT
private slots:
    void renderingNodesFoldAfterFour()
    {
        struct Case {
            int renderings;
            bool more;
        };
        for (const Case c : {Case{4, false}, Case{5, true}}) {
            LexemeOrbitInputs in = loveInputs();
            in.renderings.clear();
            // The counts fall by one from 50. With five renderings r0 to r3 keep nodes of their
            // own and r4, with 50 - 4 = 46, is the one that is folded; with four there is nothing
            // to fold.
            for (int i = 0; i < c.renderings; ++i)
                in.renderings.append({QStringLiteral("r%1").arg(i), 50 - i});
            const OrbitGraphPtr graph = buildLexemeOrbitGraph(in);
            QCOMPARE(graph->byId(QStringLiteral("r:more")) != nullptr, c.more);
            if (!c.more)
                continue;
            const OrbitNode *more = graph->byId(QStringLiteral("r:more"));
            QCOMPARE(more->label, QStringLiteral("+1 other"));
            QCOMPARE(more->sublabel, QStringLiteral("46\u00D7"));
            QCOMPARE(infoOf(*graph, QStringLiteral("r:more")).lines,
                     QStringList({QStringLiteral("Also in your Bible:"), QStringLiteral("\u201Cr4\u201D \u2014 46 times")}));
            QCOMPARE(graph->edgeBetween(QStringLiteral("w"), QStringLiteral("r:more"))->label,
                     QStringLiteral("Rendered 1 other ways, 46 times in all"));
        }
    }

    void renderingCardsSayOnceAndLeaveOutAShareOfNothing()
    {
        LexemeOrbitInputs in = loveInputs();
        // The total stays at 100 although these two add up to 87. The share is taken from the
        // total, so 86 gives 86%; from the sum it would have been 99%.
        in.renderings = {{QStringLiteral("love"), 86}, {QStringLiteral("dear"), 1}};
        OrbitGraphPtr graph = buildLexemeOrbitGraph(in);
        QCOMPARE(infoOf(*graph, QStringLiteral("r:1")).lines.first(),
                 QStringLiteral("Rendered this way once in your Bible (1%)."));
        QCOMPARE(graph->edgeBetween(QStringLiteral("w"), QStringLiteral("r:1"))->label,
                 QStringLiteral("Rendered \u201Cdear\u201D once"));
        QCOMPARE(infoOf(*graph, QStringLiteral("r:0")).lines.first(),
                 QStringLiteral("Rendered this way 86 times in your Bible (86%)."));
        // Without a total there is nothing to divide by, so the bracket with the share is dropped
        // and the count stays.
        in.renderingTotal = 0;
        graph = buildLexemeOrbitGraph(in);
        QCOMPARE(infoOf(*graph, QStringLiteral("r:0")).lines.first(),
                 QStringLiteral("Rendered this way 86 times in your Bible."));
    }

    void aVerseOfTwoRenderingsIsOneNodeNamedAfterTheFirst()
    {
        const OrbitGraphPtr graph = buildLexemeOrbitGraph(loveInputs());
        // "love" picks John 5:42 and the last verse of another book, 1 John 4:18; "dear" picks 1 John 4:8.
        const QString shared = QStringLiteral("v:1-john:4:8");
        LexemeOrbitInputs in = loveInputs();
        // Takes "love" out of 1 John 4:18, so the last match in another book becomes 4:8, which is
        // also the verse that "dear" picks. Both renderings now lead to the same verse.
        in.verses[2].english = QStringLiteral("no rendering here");
        const OrbitGraphPtr both = buildLexemeOrbitGraph(in);
        QCOMPARE(both->ids().count(shared), 1);
        QVERIFY(both->edgeBetween(QStringLiteral("r:0"), shared));
        QVERIFY(both->edgeBetween(QStringLiteral("r:2"), shared));
        const OrbitNode *node = both->byId(shared);
        QCOMPARE(node->label, QStringLiteral("1 John 4:8"));
        // The node is made when "love" reaches it, and keeps that name. The later "dear" adds an
        // edge with its own label and leaves the node's sublabel and note alone.
        QCOMPARE(node->sublabel, QStringLiteral("\u201Clove\u201D"));
        QCOMPARE(orbitPayloadAs<OrbitVersePayload>(node->payload)->note, QStringLiteral("Rendered \u201Clove\u201D here."));
        QCOMPARE(both->edgeBetween(QStringLiteral("r:2"), shared)->label,
                 QStringLiteral("Rendered \u201Cdear\u201D in this verse"));
        // Nodes stay in blocks: root, a rendering and its new verses, the next rendering.
        QCOMPARE(idsOf(*graph).mid(0, 4), QStringList({QStringLiteral("w"), QStringLiteral("r:0"),
                                                       QStringLiteral("v:john:5:42"), QStringLiteral("v:1-john:4:18")}));
    }

    void peersLeaveOutTheLexemeAndFollowTheirOwnLanguage()
    {
        LexemeOrbitInputs in = loveInputs();
        in.peerGroupTitle = QStringLiteral("Love");
        in.peerChips = {LexemeChip{.strong = QStringLiteral("G0026"), .lemma = QStringLiteral("ἀγάπη"), .translit = {},
                                   .pronunciation = {}, .gloss = {}, .count = 116,
                                   .label = QStringLiteral("self-giving love"), .usage = {}},
                        LexemeChip{.strong = QStringLiteral("H0157"), .lemma = QStringLiteral("אָהַב"),
                                   .translit = QStringLiteral("ahav"), .pronunciation = {},
                                   .gloss = QStringLiteral("to love"), .count = 200, .label = {}, .usage = {}},
                        LexemeChip{.strong = QStringLiteral("G5368"), .lemma = QStringLiteral("φιλέω"),
                                   .translit = QStringLiteral("phileō"), .pronunciation = {},
                                   .gloss = QStringLiteral("phileō"), .count = 25, .label = {}, .usage = {}}};
        const OrbitGraphPtr graph = buildLexemeOrbitGraph(in);
        // The index counts the chips that remain once the word's own is left out: H0157 becomes
        // p:0 and G5368 p:1, so there is no p:2. Kind and text direction follow the chip's number,
        // not the language of the word in the centre.
        QCOMPARE(graph->byId(QStringLiteral("p:0"))->kind, OrbitNodeKind::hebrew);
        QVERIFY(infoOf(*graph, QStringLiteral("p:0")).rtl);
        QCOMPARE(graph->byId(QStringLiteral("p:1"))->kind, OrbitNodeKind::greek);
        QVERIFY(!graph->byId(QStringLiteral("p:2")));
        for (const OrbitNode &node : graph->nodes())
            QVERIFY(node.id == QLatin1String("w") || node.label != QStringLiteral("agapē"));
        // The own chip's curated label is the root's meaning; a gloss equal to the transliteration says nothing.
        QCOMPARE(infoOf(*graph, QStringLiteral("w")).lines,
                 QStringList({QStringLiteral("agapē \u00B7 G26"), QStringLiteral("self-giving love"),
                              QStringLiteral("Occurs 116 times.")}));
        QCOMPARE(infoOf(*graph, QStringLiteral("p:1")).lines,
                 QStringList({QStringLiteral("phileō \u00B7 G5368"), QStringLiteral("Word group \u2014 Love")}));
        // The route keeps the number's leading zero, while the text on a card drops it, as in
        // "G26" for G0026.
        QCOMPARE(infoOf(*graph, QStringLiteral("p:0")).route, QStringLiteral("/lexicon/H0157"));
        // With the word's own chip as the only one, the group has no peers left and adds no node.
        in.peerChips = {in.peerChips.first()};
        QVERIFY(!buildLexemeOrbitGraph(in)->byId(QStringLiteral("p:0")));
    }

    void collocateGlossesAreCutAfterEighteen()
    {
        LexemeOrbitInputs in = loveInputs();
        // Exactly at the limit. The second collocate gets one letter more, so the pair tests both
        // sides of the cut.
        const QString eighteen = QStringLiteral("abcdefghijklmnopqr");
        in.collocates = {Collocate{.strong = QStringLiteral("G2316"), .lemma = QStringLiteral("θεός"),
                                   .transliteration = QStringLiteral("theos"), .gloss = eighteen, .pos = MorphPos::noun,
                                   .count = 3},
                         Collocate{.strong = QStringLiteral("G5399"), .lemma = QStringLiteral("φόβος"),
                                   .transliteration = {}, .gloss = eighteen + QStringLiteral("s"),
                                   .pos = MorphPos::noun, .count = 1}};
        const OrbitGraphPtr graph = buildLexemeOrbitGraph(in);
        QCOMPARE(graph->byId(QStringLiteral("c:0"))->sublabel, eighteen);
        // Nineteen letters are cut to 17 plus the ellipsis, so the shortened text is again 18
        // characters long.
        QCOMPARE(graph->byId(QStringLiteral("c:1"))->sublabel, eighteen.left(17) + QStringLiteral("\u2026"));
        // This collocate has no transliteration, so the lemma serves as its label.
        QCOMPARE(graph->byId(QStringLiteral("c:1"))->label, QStringLiteral("φόβος"));
        // The collocate reaches the verse whose tokens carry it.
        QCOMPARE(graph->edgeBetween(QStringLiteral("c:0"), QStringLiteral("v:john:5:42"))->label,
                 QStringLiteral("theos appears in this verse too"));
        // G5399 is not among the tokens of John 5:42, and the English text plays no part in this
        // link.
        QVERIFY(!graph->edgeBetween(QStringLiteral("c:1"), QStringLiteral("v:john:5:42")));
        QCOMPARE(graph->edgeBetween(QStringLiteral("w"), QStringLiteral("c:1"))->label,
                 QStringLiteral("Appears near it once"));
    }

    void withoutStatisticsThereAreNoVersesNorCountOnTheRoot()
    {
        LexemeOrbitInputs in = loveInputs();
        // An empty optional means that the count is unknown, which is not the same as a count of
        // zero.
        in.occurrences.reset();
        in.verses.clear();
        const OrbitGraphPtr graph = buildLexemeOrbitGraph(in);
        QCOMPARE(graph->byId(QStringLiteral("w"))->sublabel, QStringLiteral("G26"));
        for (const OrbitNode &node : graph->nodes())
            QVERIFY(node.kind != OrbitNodeKind::passage && node.kind != OrbitNodeKind::collocate);
        // The line "Occurs 116 times." is gone; the transliteration with the number and the
        // meaning remain.
        QCOMPARE(infoOf(*graph, QStringLiteral("w")).lines.size(), 2);
    }

    void versesRenderedAsTakesTheFirstAndTheLastOfAnotherBook()
    {
        const QList<LexemeOccurrence> verses = loveInputs().verses;
        // All three verses match whatever the case, yet two are taken: John 5:42 as the first,
        // then 1 John 4:18 as the last one from another book. 1 John 4:8 lies between them and is
        // passed over.
        QCOMPARE(versesRenderedAs(QStringLiteral("LOVE"), verses).size(), 2);
        QCOMPARE(versesRenderedAs(QStringLiteral("love"), verses).last().verse, 18);
        // A rendering has to match a whole word, so the beginning of "love" finds nothing.
        QCOMPARE(versesRenderedAs(QStringLiteral("lov"), verses).size(), 0);
        // Only 1 John 4:18 has this word, and a single match is not listed twice.
        QCOMPARE(versesRenderedAs(QStringLiteral("fear"), verses).size(), 1);
        QCOMPARE(lexemeTimes(1), QStringLiteral("once"));
        QCOMPARE(lexemeTimes(0), QStringLiteral("0 times"));
    }

    void pickedVersesReadEachChapterOnceAndSurviveAFailedRead()
    {
        QList<LexemeOccurrence> occurrences;
        // The occurrences start without English text, so what is compared later can only have come
        // from the reader.
        for (const auto &[book, chapter, verse] : QList<std::tuple<QString, int, int>>{
                 {QStringLiteral("matthew"), 5, 44}, {QStringLiteral("matthew"), 5, 46}, {QStringLiteral("john"), 3, 16},
                 {QStringLiteral("romans"), 5, 8}, {QStringLiteral("jude"), 1, 21}})
            occurrences.append(verseOf(book, chapter, verse, {}));
        // Shared ownership lets the lambda, and any copy made of it, write to the same list that
        // the test reads afterwards.
        auto reads = std::make_shared<QStringList>();
        // The reader is a coroutine, so its book is taken by value and stays valid across a
        // suspension. The capture lives in the lambda object, which has to outlive the task; read
        // is a local variable and the task is run to its end below.
        const LexemeChapterReader read = [reads](QString book, int chapter, QString) -> QCoro::Task<QMap<int, QString>> {
            reads->append(book + QString::number(chapter));
            // Thrown inside a coroutine, this reaches the picker when it awaits the task. It must
            // then go on to the next book and not give up the whole pick.
            if (book == QLatin1String("romans"))
                throw std::runtime_error("unreadable");
            // One map serves for every chapter, as the verse numbers in the list don't clash.
            // Romans 5:8 is not in it because that read throws first.
            QMap<int, QString> verses{{44, QStringLiteral("Love your enemies")}, {46, QStringLiteral("if ye love them")},
                                      {16, QStringLiteral("God so loved the world")},
                                      {21, QStringLiteral("Keep yourselves in the love of God")}};
            co_return verses;
        };
        const QList<LexemeOccurrence> picked =
            runToEnd(pickRenderedVerses(occurrences, QStringLiteral("kjv"), {QStringLiteral("love")}, read));
        // The first match, then from the end one per further book: Jude (Romans failed, John says "loved").
        QCOMPARE(picked.size(), 2);
        // Matthew 5:46 also has "love", but Matthew is already represented by 5:44, so it is not
        // picked.
        QCOMPARE(picked[0].verse, 44);
        QCOMPARE(picked[1].bookId, QStringLiteral("jude"));
        // The text the reader returned has been filled into the picked occurrence.
        QCOMPARE(picked[1].english, QStringLiteral("Keep yourselves in the love of God"));
        // Two occurrences lie in Matthew 5, yet the chapter is read once.
        QCOMPARE(reads->count(QStringLiteral("matthew5")), 1);
        // A failed chapter is not tried a second time either.
        QCOMPARE(reads->count(QStringLiteral("romans5")), 1);
    }

    void connectionsSplitTheGraph()
    {
        LexemeOrbitInputs in = loveInputs();
        // Together with the three from loveInputs this makes six renderings. The first four, up to
        // "lonely", get nodes, while "beloved" and "kind" go into "r:more".
        in.renderings.append({QStringLiteral("lonely"), 1});
        in.renderings.append({QStringLiteral("beloved"), 1});
        in.renderings.append({QStringLiteral("kind"), 1});
        in.collocates = {Collocate{.strong = QStringLiteral("G2316"), .lemma = QStringLiteral("θεός"),
                                   .transliteration = QStringLiteral("theos"), .gloss = QStringLiteral("God"),
                                   .pos = MorphPos::noun, .count = 3}};
        in.peerChips = {LexemeChip{.strong = QStringLiteral("G0025"), .lemma = QStringLiteral("ἀγαπάω"),
                                   .translit = QStringLiteral("agapaō"), .pronunciation = {}, .gloss = {}, .count = 143,
                                   .label = {}, .usage = {}}};
        // The graph is a temporary that may be gone after this statement, so the connections must
        // hold their own nodes and not point into it.
        const LexemeConnections connections = LexemeConnections::from(*buildLexemeOrbitGraph(in));
        QCOMPARE(connections.renderings.size(), 4);
        QCOMPARE(connections.renderings[0].node.label, QStringLiteral("\u201Clove\u201D"));
        // These are the two verses linked to "love", John 5:42 and 1 John 4:18.
        QCOMPARE(connections.renderings[0].passages.size(), 2);
        // A rendering that no verse shows has no passages; "r:more" is never a rendering.
        QCOMPARE(connections.renderings[1].passages.size(), 0);
        QVERIFY(connections.more);
        QCOMPARE(connections.more->id, QStringLiteral("r:more"));
        QCOMPARE(connections.related.size(), 1);
        // Peers end up under related and collocates under nearby. The label is the
        // transliteration, since the chip has one.
        QCOMPARE(connections.related[0].label, QStringLiteral("agapaō"));
        QCOMPARE(connections.nearby.size(), 1);
    }

    void rootFamilyWithoutAListedRootHasAnUnusedRoot()
    {
        RootFamily family;
        // H3999 is not a member itself. H4000 names no parent and so hangs on the stand-alone
        // root, while H4001 keeps its edge to H4000.
        family.members = {member(QStringLiteral("H4000"), QStringLiteral("one")),
                          member(QStringLiteral("H4001"), QStringLiteral("two"), 9, QStringLiteral("H4000"))};
        family.rootStrong = QStringLiteral("H3999");
        const OrbitGraphPtr graph = buildRootFamilyOrbitGraph(QStringLiteral("H4001"), 0xFF112233, family);
        // The root has no member to take its id from, so the centre is called "root" and not
        // "H3999". It is not counted as a word either, hence "2 words".
        QCOMPARE(graph->rootId(), QStringLiteral("root"));
        QCOMPARE(graph->root()->label, QStringLiteral("unused root"));
        QCOMPARE(graph->root()->sublabel, QStringLiteral("2 words"));
        QCOMPARE(graph->edgeBetween(QStringLiteral("root"), QStringLiteral("H4000"))->label,
                 QStringLiteral("Derived from the root"));
        QCOMPARE(graph->edgeBetween(QStringLiteral("H4000"), QStringLiteral("H4001"))->label,
                 QStringLiteral("Derived from one-t"));
        const OrbitNode *focus = graph->byId(QStringLiteral("H4001"));
        // The colour passed to the builder belongs to the focus word alone; the other member is
        // left without one.
        QCOMPARE(focus->color, std::optional<quint32>(0xFF112233));
        QCOMPARE(focus->sublabel, QStringLiteral("this word \u00B7 9\u00D7"));
        QVERIFY(!graph->byId(QStringLiteral("H4000"))->color);
    }

    void thirtyMembersFoldAfterTheFirstTwentyFourAndTheFocus()
    {
        // The first 24 members are G5000 to G5023. The focus G5027 lies beyond them and is added,
        // which makes 25, and 30 - 25 = 5 words are folded: G5024 to G5026, G5028 and G5029.
        const OrbitGraphPtr graph = buildRootFamilyOrbitGraph(QStringLiteral("G5027"), 0xFF000000, thirtyFamily());
        int members = 0;
        // The folded node's id starts with a small letter, so it is not counted as a member.
        for (const OrbitNode &node : graph->nodes())
            members += node.id.startsWith(QLatin1Char('G')) ? 1 : 0;
        QCOMPARE(members, 25);
        QVERIFY(graph->byId(QStringLiteral("G5027")));
        const OrbitInfoPayload &more = infoOf(*graph, QStringLiteral("more"));
        QCOMPARE(graph->byId(QStringLiteral("more"))->label, QStringLiteral("+5 more"));
        // One line for each of the five folded words and a closing line. The first is w24, the
        // member right after the cut.
        QCOMPARE(more.lines.size(), 6);
        QCOMPARE(more.lines.last(), QStringLiteral("The list view has every one of them."));
        QCOMPARE(more.lines.first(), QStringLiteral("w24 \u2014 w24-g"));
        QCOMPARE(graph->edgeBetween(QStringLiteral("G5000"), QStringLiteral("more"))->label,
                 QStringLiteral("5 more words on the same root"));
        // The focus card opens nothing; every other member opens its page.
        QVERIFY(!infoOf(*graph, QStringLiteral("G5027")).route);
        QCOMPARE(infoOf(*graph, QStringLiteral("G5003")).route, QStringLiteral("/lexicon/G5003"));
        QCOMPARE(infoOf(*graph, QStringLiteral("G5003")).actionLabel, QStringLiteral("Open in Lexicon"));
        QCOMPARE(infoOf(*graph, QStringLiteral("G5000")).lines.last(), QStringLiteral("The root the family is built on."));
    }

    void aRootBeyondTheFirstTwentyFourIsStillTheCentre()
    {
        RootFamily family = thirtyFamily();
        // The move shifts the others up by one, so the first 24 places now hold G5001 to G5024 and
        // the root would be folded if position alone decided.
        family.members.move(0, 29); // the root listed last
        const OrbitGraphPtr graph = buildRootFamilyOrbitGraph(QStringLiteral("G5001"), 0xFF000000, family);
        QVERIFY(graph->root());
        QCOMPARE(graph->rootId(), QStringLiteral("G5000"));
        QVERIFY(graph->edgeBetween(QStringLiteral("G5000"), QStringLiteral("G5001")));
        // The folded words hang on the real root here too, although it was listed last.
        QVERIFY(graph->edgeBetween(QStringLiteral("G5000"), QStringLiteral("more")));
    }

    void anUnlistedFocusShowsItsAncestorAndChain()
    {
        RootFamily family = thirtyFamily();
        // The chain runs from G6002 through G6001 to G5028. That last one is a listed member but
        // stands beyond the first 24, so it is shown only because the focus descends from it.
        family.unlisted = {member(QStringLiteral("G6001"), QStringLiteral("nameA"), 1, QStringLiteral("G5028"),
                                  RootFamilyMember::kName),
                           member(QStringLiteral("G6002"), QStringLiteral("nameB"), 1, QStringLiteral("G6001"),
                                  RootFamilyMember::kName)};
        const OrbitGraphPtr graph = buildRootFamilyOrbitGraph(QStringLiteral("G6002"), 0xFF000000, family);
        const QStringList ids = idsOf(*graph);
        // indexOf gives -1 for a missing id and 0 for the first node, so a position above zero
        // means that the ancestor is there and is not the centre.
        const qsizetype ancestor = ids.indexOf(QStringLiteral("G5028"));
        QVERIFY(ancestor > 0);
        // Parents come directly before their children, so each edge finds its starting node
        // already in place.
        QCOMPARE(ids.mid(ancestor, 3),
                 QStringList({QStringLiteral("G5028"), QStringLiteral("G6001"), QStringLiteral("G6002")}));
        QCOMPARE(graph->edgeBetween(QStringLiteral("G5028"), QStringLiteral("G6001"))->label,
                 QStringLiteral("Name built on w28-t"));
        QCOMPARE(graph->edgeBetween(QStringLiteral("G6001"), QStringLiteral("G6002"))->label,
                 QStringLiteral("Name built on nameA-t"));
        // The parts have a fixed order: the focus mark, then what sort of word it is, then the
        // count.
        QCOMPARE(graph->byId(QStringLiteral("G6002"))->sublabel, QStringLiteral("this word \u00B7 name \u00B7 1\u00D7"));
    }

    void borrowedLabelsCrossOnlyTheLanguageLine()
    {
        RootFamily family;
        family.rootStrong = QStringLiteral("H1000");
        family.members = {member(QStringLiteral("H1000"), QStringLiteral("root")),
                          member(QStringLiteral("G0100"), QStringLiteral("greek"), 1, QStringLiteral("H1000"),
                                 RootFamilyMember::kBorrowed),
                          member(QStringLiteral("G0101"), QStringLiteral("greek2"), 1, QStringLiteral("G0100"),
                                 RootFamilyMember::kBorrowed | RootFamilyMember::kCompound),
                          member(QStringLiteral("H1002"), QStringLiteral("orphan"), 1, QStringLiteral("H9999"))};
        const OrbitGraphPtr graph = buildRootFamilyOrbitGraph(QStringLiteral("H1000"), 0xFF000000, family);
        // The parent is Hebrew and the borrowed word Greek, so the edge crosses from one language
        // to the other and gets the borrowing label.
        QCOMPARE(graph->edgeBetween(QStringLiteral("H1000"), QStringLiteral("G0100"))->label,
                 QStringLiteral("Greek form of root-t"));
        // This word carries the borrowed flag as well, but its parent is Greek already. With no
        // language line to cross, the compound flag decides and the label is "Built on".
        QCOMPARE(graph->edgeBetween(QStringLiteral("G0100"), QStringLiteral("G0101"))->label,
                 QStringLiteral("Built on greek-t"));
        // A parent that is not shown gives the root.
        QCOMPARE(graph->edgeBetween(QStringLiteral("H1000"), QStringLiteral("H1002"))->label,
                 QStringLiteral("Derived from the root"));
        QCOMPARE(graph->byId(QStringLiteral("H1000"))->sublabel, QStringLiteral("this word \u00B7 root \u00B7 1\u00D7"));
    }

    void theCacheServesAGraphForThreeMinutesAndBuildsAgainAfter()
    {
        // Being static, the counter can be used in the loader without a capture. It also outlives
        // the function, so it is set back to zero at the start.
        static int loads = 0;
        loads = 0;
        ManualTimers timers;
        // The other sources can stay null because load makes the graph by itself here. The timers
        // are declared before the cache and are therefore destroyed after it.
        LexemeOrbitCache cache({.translations = nullptr, .preferences = nullptr, .generation = nullptr,
                                .timers = timers.factory(),
                                .load = [](QStringList, QString strong, QString) -> QCoro::Task<std::optional<OrbitGraphPtr>> {
                                    ++loads;
                                    LexemeOrbitInputs in = loveInputs();
                                    in.strong = strong;
                                    co_return buildLexemeOrbitGraph(in);
                                }});
        OrbitGraphPtr first;
        {
            // The block ends the lease, so from there on only the keep-alive holds the graph in
            // the cache.
            const std::unique_ptr<LexemeOrbitLease> lease = cache.watch(QStringLiteral("G0026"));
            first = *runToEnd(lease->cell().get());
        }
        // 170 seconds is still inside the three minutes. Handling pending events gives a removal
        // that was wrongly queued the chance to run before the check.
        timers.advance(170s);
        QCoreApplication::processEvents();
        QVERIFY(cache.holds(QStringLiteral("G0026")));
        {
            const std::unique_ptr<LexemeOrbitLease> lease = cache.watch(QStringLiteral("G0026"));
            // Compares the pointers, so it has to be the very same graph and not one built again
            // with equal content.
            QCOMPARE(*runToEnd(lease->cell().get()), first);
            QCOMPARE(loads, 1);
        }
        // The clock now stands at 170 + 11 = 181 seconds, just past the three minutes. The second
        // watch at 170 seconds did not start them anew; otherwise the entry would have lasted
        // until 350.
        timers.advance(11s);
        // QTRY_VERIFY keeps the event loop running until the entry has gone, so the removal need
        // not happen inside advance.
        QTRY_VERIFY(!cache.holds(QStringLiteral("G0026")));
        const std::unique_ptr<LexemeOrbitLease> lease = cache.watch(QStringLiteral("G0026"));
        // The variable first still holds the old graph, so the new one can't have been placed at
        // the same address and the comparison is reliable.
        QVERIFY(*runToEnd(lease->cell().get()) != first);
        QCOMPARE(loads, 2);
        // A held graph outlives its keep-alive.
        timers.advance(200s);
        QCoreApplication::processEvents();
        // Unlike the two leases before, this one is still open when its graph's three minutes run
        // out, and that keeps the entry.
        QVERIFY(cache.holds(QStringLiteral("G0026")));
    }
};

LECTORIO_TEST(LexemeOrbitGraphTest)

#include "lexeme_orbit_graph_test.moc"
