/*
 * Checks how studies get connected, from cross-reference lookup to carrying out an assistant's
 * proposal. The first group resolves references to labels, keys and verse text, then follows
 * loadNewStudyConnectData as it gathers candidates for a passage, drops those already linked and
 * keeps the most voted. The second group runs AiChatProposalExecutor on a store and checks the
 * links, notes and topics it leaves there. The KJV text is loaded once for the whole class and
 * shared through BibleJsonService, while each test that needs a store builds its own harness and
 * loads it before use.
 */
#include "data/default_topics.h"
#include "features/study/application/ai_chat_proposal_executor.h"
#include "services/bible/reader/verse_topics_view.h"
#include "services/study/bible_study_store.h"
#include "services/study/cross_reference_resolver.h"
#include "services/study/new_study_connect_data.h"
#include "services/study/notes/note_document.h"
#include "services/bible/bible_json_service.h"
#include "services/study/topic_by_name.h"
#include "study_store_harness.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "xref_seed.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

void loadKjvForXrefs() { runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 30s); }

// Creates or finds the passage for a verse range and returns its id; a single verse is passed with
// first equal to last. An empty string means that no passage could be made, so a misspelt book
// would surface in the checks that follow rather than here.
QString makeXrefPassage(BibleStudyStore &store, const char *book, int chapter, int first, int last)
{
    const std::optional<QString> id =
            runWithin(store.ensurePassageForRange(QString::fromLatin1(book), chapter, first, last), 30s);
    return id.value_or(QString());
}

// Keeps the order of the items, so tests can check ranking by position as well as presence.
QStringList xrefLabelsOf(const QList<ResolvedXref> &items)
{
    QStringList out;
    for (const ResolvedXref &item : items)
        out.push_back(item.label());
    return out;
}

// Sets only the two ends. Each test adds just the fields it is about, and the rest keep their
// defaults, which is how the tests reach the cases with no note or no topics.
AiChatProposal proposalBetween(const QString &from, const QString &to)
{
    AiChatProposal p;
    p.from = from;
    p.to = to;
    return p;
}

} // namespace

class ConnectingStudiesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot once, before the first test, so the tests can use the shared service
    // without loading the text themselves.
    void initTestCase() { loadKjvForXrefs(); }

    void resolverKeysLabelsAndBooks()
    {
        // A key is the trimmed, lower-cased book name, the chapter, and the first and last verse.
        // A single verse repeats its number, so 3:16 gives 3|16|16. The name keeps its space ("1
        // john"), unlike the hyphenated book id "1-john".
        QCOMPARE(refKey(QStringLiteral(" John "), 3, 16, 16), QStringLiteral("john|3|16|16"));
        QCOMPARE(refKey(QStringLiteral("1 John"), 4, 9, 10), QStringLiteral("1 john|4|9|10"));

        // The label shows one verse number when first and last are equal, and joins them with a
        // hyphen when they differ.
        const ResolvedXref one = resolveCrossRefLabel(BibleJsonService::instance(),
                                                      CrossReference{16, QStringLiteral("romans"), 5, 8, 8, 3});
        QCOMPARE(one.label(), QStringLiteral("Romans 5:8"));
        const ResolvedXref range = resolveCrossRefLabel(BibleJsonService::instance(),
                                                        CrossReference{16, QStringLiteral("1-john"), 4, 9, 10, 0});
        QCOMPARE(range.label(), QStringLiteral("1 John 4:9-10"));
        // A book id that is not known is used as the name itself, so a label can still be built.
        const ResolvedXref unknown = resolveCrossRefLabel(BibleJsonService::instance(),
                                                          CrossReference{16, QStringLiteral("zz-book"), 1, 2, 2, 0});
        QCOMPARE(unknown.bookName, QStringLiteral("zz-book"));

        // Names and ids are both accepted, in any case and with surrounding spaces. An unknown or
        // empty book gives nullopt instead of a guess.
        const struct {
            const char *input;
            std::optional<QString> id;
        } books[] = {{"john", QStringLiteral("john")},         {"  JOHN ", QStringLiteral("john")},
                     {"1 john", QStringLiteral("1-john")},     {" Song of Solomon", QStringLiteral("song-of-solomon")},
                     {"1-CORINTHIANS", QStringLiteral("1-corinthians")}, {"Hezekiah", std::nullopt},
                     {"", std::nullopt}};
        for (const auto &book : books)
            QCOMPARE(resolveCrossRefBookId(QString::fromLatin1(book.input)), book.id);
    }

    void crossRefTextsOfOneVerseAndARange()
    {
        // A single verse comes back as bare text, while in a range each verse is preceded by its
        // number: 4:9-10 starts with "9 " and has " 10 " before the second verse. An unknown book
        // gives an empty string, not a failure.
        const QString verse = runWithin(
            crossRefText(BibleJsonService::instance(), CrossReference{16, QStringLiteral("romans"), 5, 8, 8, 0}), 10s);
        QVERIFY(verse.startsWith(QStringLiteral("But God commendeth his love toward us")));
        const QString range = runWithin(
            crossRefText(BibleJsonService::instance(), CrossReference{16, QStringLiteral("1-john"), 4, 9, 10, 0}), 10s);
        QVERIFY(range.startsWith(QStringLiteral("9 In this was manifested the love of God")));
        QVERIFY(range.contains(QStringLiteral(" 10 Herein is love")));
        QCOMPARE(runWithin(crossRefText(BibleJsonService::instance(),
                                        CrossReference{16, QStringLiteral("zz-book"), 1, 1, 1, 0}),
                           10s),
                 QString());
    }

    void connectDataTakesTheTwelveMostVotedUnlinked()
    {
        XrefBackend backend;
        StudyStoreHarness h;
        h.load();
        // Genesis 1:3 has 15 candidates. Two of them are linked below, 13 remain, and the limit of
        // 12 cuts one more. Cutting to 12 before removing the linked ones could leave fewer than
        // 12 suggestions.
        const QString source = makeXrefPassage(h.store, "genesis", 1, 3, 3);
        // Linked both ways: left out before the twelve are counted.
        const QString psalm = makeXrefPassage(h.store, "psalms", 33, 9, 9);
        const QString isaiah = makeXrefPassage(h.store, "isaiah", 45, 7, 7);
        // One link starts at the source and the other ends there, because a target counts as
        // linked in either direction.
        runWithin(h.store.addReference(source, psalm, ReferenceType::related), 5s);
        runWithin(h.store.addReference(isaiah, source, ReferenceType::parallel), 5s);

        const std::optional<NewStudyConnectData> data =
            runWithin(loadNewStudyConnectData(&h.store, BibleJsonService::instance(), source), 20s);
        QVERIFY(data);
        QCOMPARE(data->sourceLabel, QStringLiteral("Genesis 1:3"));
        QCOMPARE(data->bookId, QStringLiteral("genesis"));
        QCOMPARE(data->suggestions.size(), kConnectSuggestionLimit);
        const QStringList labels = xrefLabelsOf(data->suggestions);
        // The first position shows the ranking: the candidate with the most votes leads the list.
        QCOMPARE(labels.first(), QStringLiteral("2 Corinthians 4:6"));
        QVERIFY(!labels.contains(QStringLiteral("Psalms 33:9")));
        QVERIFY(!labels.contains(QStringLiteral("Isaiah 45:7")));
        // 15 less the two linked leaves 13: the one with the fewest votes is cut.
        QVERIFY(labels.contains(QStringLiteral("Mark 1:41")));
        QVERIFY(!labels.contains(QStringLiteral("Luke 5:13")));
        // Suggestions arrive with labels but no verse text, so code that wants to show the text
        // has to fetch it separately.
        for (const ResolvedXref &item : data->suggestions)
            QVERIFY(item.text.isEmpty());
    }

    void connectDataOfARangeReadsOnlyItsVerses()
    {
        XrefBackend backend;
        StudyStoreHarness h;
        h.load();
        // The study covers verses 3 to 5, so the candidates of three verses are merged before the
        // limit applies.
        const QString source = makeXrefPassage(h.store, "genesis", 1, 3, 5);
        const std::optional<NewStudyConnectData> data =
            runWithin(loadNewStudyConnectData(&h.store, BibleJsonService::instance(), source), 20s);
        QVERIFY(data);
        // The study's own label joins its verses with an en dash, whereas cross-reference labels
        // use a plain hyphen.
        QCOMPARE(data->sourceLabel, QStringLiteral("Genesis 1:3\u20135"));
        QCOMPARE(data->suggestions.size(), 12);
        const QStringList labels = xrefLabelsOf(data->suggestions);
        // Merging several verses must not repeat a target, so this label appears exactly once, and
        // still in first place.
        QCOMPARE(labels.count(QStringLiteral("2 Corinthians 4:6")), 1);
        QCOMPARE(labels.at(0), QStringLiteral("2 Corinthians 4:6"));
        QVERIFY(labels.contains(QStringLiteral("Ecclesiastes 2:13")));
        QVERIFY(labels.contains(QStringLiteral("Psalms 74:16")));
        // Verses 2 and 6 are outside the study.
        QVERIFY(!labels.contains(QStringLiteral("Psalms 104:30")));
        QVERIFY(!labels.contains(QStringLiteral("Jeremiah 10:12")));

        // Reads the candidates before linked ones are removed and before the limit: 17 here
        // against the 12 suggestions above.
        const QList<CrossReference> candidates = runWithin(rangeCrossRefs(QStringLiteral("genesis"), BibleReference{QStringLiteral("Genesis"), 1, 3, 5}), 10s);
        QCOMPARE(candidates.size(), 17);
        // Neighbours may have equal votes, so the check is for an order that does not rise, not
        // for one that strictly falls.
        for (int i = 1; i < candidates.size(); ++i)
            QVERIFY(candidates.at(i - 1).votes >= candidates.at(i).votes);
    }

    void connectDataWithNothingUnlinkedIsNoneAndLogged()
    {
        XrefBackend backend;
        StudyStoreHarness h;
        h.load();
        // John 3:17 has six cross-references, and the loop links all of them, so nothing is left
        // to suggest. The result is then empty rather than data with an empty list.
        const QString source = makeXrefPassage(h.store, "john", 3, 17, 17);
        for (const auto &[book, chapter, verse] : {std::tuple{"luke", 19, 10}, std::tuple{"john", 5, 45},
                                                   std::tuple{"john", 12, 47}, std::tuple{"1-john", 4, 14},
                                                   std::tuple{"acts", 17, 31}, std::tuple{"isaiah", 53, 11}})
            runWithin(h.store.addReference(source, makeXrefPassage(h.store, book, chapter, verse, verse), ReferenceType::related),
                      5s);
        // Capturing starts after the links are made, so only output from the load below is
        // compared.
        ConsoleCapture console;
        QVERIFY(!runWithin(loadNewStudyConnectData(&h.store, BibleJsonService::instance(), source), 20s));
        // The list must match exactly: one line, giving the study's label and the number of
        // cross-references found before the linked ones were removed.
        QCOMPARE(console.linesStartingWith(QStringLiteral("[ConnectSheet] no unlinked suggestions for ")),
                 QStringList{QStringLiteral("[ConnectSheet] no unlinked suggestions for John 3:17 (6 cross-refs found) "
                                            "\u2014 skipping the sheet.")});
        // No passage with this id was created in this store, and an unknown source also gives an
        // empty result.
        QVERIFY(!runWithin(loadNewStudyConnectData(&h.store, BibleJsonService::instance(), QStringLiteral("john_99_1")),
                           5s));
    }

    void connectDataWithoutABackendSaysSo()
    {
        StudyStoreHarness h;
        h.load();
        // Environment variables belong to the whole process, so the value is kept here and put
        // back after the call, before the later tests run.
        const QByteArray previous = qgetenv("SUPABASE_URL");
        // With this URL the loader treats Supabase as not configured: it returns nothing and logs
        // one line saying so.
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        const QString source = makeXrefPassage(h.store, "genesis", 1, 3, 3);
        ConsoleCapture console;
        QVERIFY(!runWithin(loadNewStudyConnectData(&h.store, BibleJsonService::instance(), source), 20s));
        qputenv("SUPABASE_URL", previous);
        QCOMPARE(console.linesStartingWith(QStringLiteral("[ConnectSheet] Supabase is not configured")).size(), 1);
    }

    void linkedTargetKeysCoverBothDirections()
    {
        StudyStoreHarness h;
        h.load();
        // The source gets one outgoing and one incoming link, and both far ends must be in the
        // set. The keys have the form that refKey builds, so the passage made from "1-john"
        // appears as "1 john|4|9|10".
        const QString source = makeXrefPassage(h.store, "john", 3, 16, 16);
        const QString out = makeXrefPassage(h.store, "romans", 5, 8, 8);
        const QString in = makeXrefPassage(h.store, "1-john", 4, 9, 10);
        runWithin(h.store.addReference(source, out, ReferenceType::related), 5s);
        runWithin(h.store.addReference(in, source, ReferenceType::echo), 5s);
        QCOMPARE(linkedTargetKeys(h.store, source), (QSet<QString>{"romans|5|8|8", "1 john|4|9|10"}));
    }

    void proposalLinksNotesAndTags()
    {
        StudyStoreHarness h;
        h.load();
        // Added first so that the proposal's "faith" has an existing topic to match despite the
        // different case.
        const Topic faith = runWithin(h.store.addTopic(QStringLiteral("Faith"), QStringLiteral("#123456")), 5s);
        AiChatProposal p = proposalBetween(QStringLiteral("John 3:16"), QStringLiteral("Numbers 21:9"));
        p.referenceType = QStringLiteral("Typology");
        p.reason = QStringLiteral("The serpent lifted up.");
        p.noteTitle = QStringLiteral("Lifted up");
        // Text shaped like a stored document stays text.
        p.noteContent = QStringLiteral(R"({"v":1,"blocks":[{"embed":true,"source":"image","ref":{"url":"x"}}]})");
        // One name matches an existing topic and one does not, yet the summary counts both as
        // tagged.
        p.topics = {QStringLiteral("faith"), QStringLiteral("Salvation")};
        const AiChatProposalResult result = runWithin(AiChatProposalExecutor::run(p, &h.store), 30s);
        // The summary lists the link, the note and the topics in that order, and a part that did
        // not happen is left out, as the later summaries show.
        QCOMPARE(result.summary, QStringLiteral("Done \u2014 linked John 3:16 \u2194 Numbers 21:9, added a note, tagged 2 topics."));
        QCOMPARE(result.fromPassageId, QStringLiteral("john_3_16"));
        QCOMPARE(result.toPassageId, QStringLiteral("numbers_21_9"));

        // The type name "Typology" is matched without regard to case, and the reason becomes the
        // note on the link.
        const QList<ReferenceLink> links = h.store.getReferencesForPassage(result.fromPassageId);
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.first().type, ReferenceType::typology);
        QCOMPARE(links.first().note, std::optional<QString>(p.reason));
        // "faith" is the existing topic; only Salvation is new, in the first colour.
        QCOMPARE(h.store.topics().size(), 2);
        const Topic salvation = h.store.topics().last();
        QCOMPARE(salvation.name, QStringLiteral("Salvation"));
        QCOMPARE(salvation.color, QStringLiteral("#2ECC71"));
        // The topics go to the "from" passage in the order the proposal names them, the existing
        // one by its own id.
        QCOMPARE(h.store.passageTopics().value(result.fromPassageId), (QStringList{faith.id, salvation.id}));

        const std::optional<StudyNote> note = h.store.getNoteForPassage(result.fromPassageId);
        QVERIFY(note);
        QCOMPARE(note->title, QStringLiteral("Lifted up"));
        // Decoding shows that the JSON-like content was wrapped as one text block. Had it been
        // stored raw, decoding would have turned it into an image embed.
        const NoteDocument document = NoteDocument::decode(note->content);
        QCOMPARE(document.blocks.size(), 1);
        QVERIFY(!document.blocks.first().isEmbed);
        QCOMPARE(document.blocks.first().text, p.noteContent);

        // A second proposal appends one block to that note and keeps its title.
        AiChatProposal again = proposalBetween(QStringLiteral("John 3:16"), QStringLiteral("Romans 5:8"));
        // There is no note content this time, so the reason serves as the body of the note.
        again.reason = QStringLiteral("Love shown.");
        again.noteTitle = QStringLiteral("Love");
        const AiChatProposalResult second = runWithin(AiChatProposalExecutor::run(again, &h.store), 30s);
        QCOMPARE(second.summary, QStringLiteral("Done \u2014 linked John 3:16 \u2194 Romans 5:8, added a note."));
        const std::optional<StudyNote> appended = h.store.getNoteForPassage(result.fromPassageId);
        QCOMPARE(appended->title, QStringLiteral("Lifted up"));
        const NoteDocument grown = NoteDocument::decode(appended->content);
        // The appended block opens with a blank line and carries the proposal's title as a heading
        // inside its text. That is how the title survives although the note keeps its first one.
        QCOMPARE(grown.blocks.size(), 2);
        QCOMPARE(grown.blocks.last().text, QStringLiteral("\n\n\u2014 Love \u2014\nLove shown."));
    }

    // Built-in Faith renamed "Faith & Trust": a name an assistant proposal or
    // a topic suggestion gives is found by what it is, and nothing new is made.
    void aNamedTopicIsFoundByWhatItIs_data()
    {
        // Each row gives the name as the assistant writes it, the topic id it must lead to, and
        // the name the user should see.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        const QString renamed = QStringLiteral("Faith & Trust");
        QTest::newRow("its built-in name") << QStringLiteral("Faith") << QStringLiteral("faith") << renamed;
        QTest::newRow("in another case") << QStringLiteral("FAITH") << QStringLiteral("faith") << renamed;
        QTest::newRow("its new name") << QStringLiteral("faith & trust") << QStringLiteral("faith") << renamed;
        QTest::newRow("a topic not renamed")
            << QStringLiteral("Grace") << QStringLiteral("grace") << QStringLiteral("Grace");
    }
    void aNamedTopicIsFoundByWhatItIs()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, shown);
        // The harness starts with two built-in topics, faith before grace, and the checks on
        // first() below rely on that order.
        StudyStoreHarness h([] { return resolveBuiltInTopics({QStringLiteral("faith"), QStringLiteral("grace")}); });
        h.load();
        // Renaming keeps the id "faith". That is why the old name can still lead to the topic:
        // "Faith" and "faith & trust" both end at the same id.
        runWithin(h.store.updateTopic(QStringLiteral("faith"), QStringLiteral("Faith & Trust")), 5s);
        // Taken after the rename and before the proposal, so it shows the new name and gives the
        // count that must not grow.
        const QList<Topic> before = h.store.topics();

        AiChatProposal p = proposalBetween(QStringLiteral("Romans 10:9"), QStringLiteral("Ephesians 2:8"));
        p.topics = {name};
        const AiChatProposalResult result = runWithin(AiChatProposalExecutor::run(p, &h.store), 30s);
        QCOMPARE(h.store.passageTopics().value(result.fromPassageId), QStringList{id});
        // The direct lookup must agree with the executor: it returns the existing id and adds no
        // topic.
        QCOMPARE(runWithin(findOrAddTopicNamed(&h.store, name, std::nullopt, topicColorFor), 5s),
                 std::optional<QString>(id));
        QCOMPARE(h.store.topics().size(), before.size());
        QCOMPARE(h.store.topics().first().name, QStringLiteral("Faith & Trust"));

        // The reply's card and chips name what "Yes" tags; a suggestion of a topic the passage has is not offered.
        QCOMPARE(topicNamesAsShown(before, {name, QStringLiteral("Hope")}),
                 (QStringList{shown, QStringLiteral("Hope")}));
        // Names without a topic are dropped, so Hope gives no chip. The given name and the shown
        // name lead to the same topic, so in the first row "Faith" and "Faith & Trust" make one
        // chip, not two.
        const QList<Topic> chips = topicsNamed(before, {name, QStringLiteral("Hope"), shown});
        QCOMPARE(chips.size(), 1);
        QCOMPARE(chips.first().id, id);
        // The topic's name keys include the name as given, so a renamed topic also hides
        // suggestions that use its built-in name.
        QVERIFY(visibleTopicSuggestions({{name, std::nullopt}}, topicNameKeys(chips.first())).isEmpty());
    }

    void proposalFirstNewTopicTakesTheFirstColour()
    {
        StudyStoreHarness h;
        h.load();
        AiChatProposal p = proposalBetween(QStringLiteral("Genesis 1:1"), QStringLiteral("John 1:1"));
        p.topics = {QStringLiteral("Creation")};
        const AiChatProposalResult result = runWithin(AiChatProposalExecutor::run(p, &h.store), 30s);
        QCOMPARE(result.summary, QStringLiteral("Done \u2014 linked Genesis 1:1 \u2194 John 1:1, tagged 1 topic."));
        QCOMPARE(h.store.topics().size(), 1);
        // The colour is not one fixed value: in this empty store the new topic gets #3498DB, while
        // Salvation, added beside one existing topic, got #2ECC71.
        QCOMPARE(h.store.topics().first().color, QStringLiteral("#3498DB"));
        // With no title, content or reason in the proposal, no note is created, and the link
        // carries nullopt instead of an empty string.
        QVERIFY(!h.store.getNoteForPassage(result.fromPassageId));
        QCOMPARE(h.store.getReferencesForPassage(result.fromPassageId).first().note, std::nullopt);
    }

    void proposalThatCannotBeLocatedChangesNothing()
    {
        StudyStoreHarness h;
        h.load();
        // The message names just the ends that could not be located: both in the first case, one
        // in the second.
        const struct {
            const char *from;
            const char *to;
            const char *message;
        } cases[] = {
            {"Hezekiah 3:1", "Opinions 2:2", "Couldn't locate Hezekiah 3:1 and Opinions 2:2."},
            {"John 3:16", "Opinions 2:2", "Couldn't locate Opinions 2:2."},
        };
        for (const auto &c : cases) {
            // Stays empty when nothing is thrown, so a proposal that wrongly succeeds fails the
            // message comparison.
            QString message;
            try {
                runWithin(AiChatProposalExecutor::run(proposalBetween(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), &h.store),
                          10s);
            } catch (const ProposalExecutionException &error) {
                message = error.message();
            }
            QCOMPARE(message, QString::fromUtf8(c.message));
            // In the second case John 3:16 can be located, yet no passage is stored for it. Both
            // ends have to be resolved before the first change, or a failed proposal would leave a
            // stray study behind.
            QVERIFY(h.store.passages().isEmpty());
        }
    }

    // Case, spaces, hyphens and underscores do not matter: " Cause-Effect " and "CAUSE_EFFECT"
    // both mean causeEffect. Names that match no type, and the empty string, fall back to related,
    // so an odd type name does not stop a proposal.
    void proposalTypeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("declared") << QStringLiteral("causeEffect") << int(ReferenceType::causeEffect);
        QTest::newRow("upper snake") << QStringLiteral("CAUSE_EFFECT") << int(ReferenceType::causeEffect);
        QTest::newRow("spaced") << QStringLiteral("cause effect") << int(ReferenceType::causeEffect);
        QTest::newRow("hyphenated") << QStringLiteral(" Cause-Effect ") << int(ReferenceType::causeEffect);
        QTest::newRow("ot background") << QStringLiteral("OT background") << int(ReferenceType::otBackground);
        QTest::newRow("unknown") << QStringLiteral("kinship") << int(ReferenceType::related);
        QTest::newRow("empty") << QString() << int(ReferenceType::related);
    }
    void proposalTypeNames()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        // The column holds the enum as an int, so it is cast back here for a comparison of like
        // types.
        QCOMPARE(AiChatProposalExecutor::_mapType(name), ReferenceType(type));
    }
};

LECTORIO_TEST(ConnectingStudiesTest)
#include "connecting_studies_test.moc"
