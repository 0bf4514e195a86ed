/*
 * Checks the data steps behind a comparison of commentators, in the order data passes through
 * them. A passage is limited to a few verses, its entries are loaded through a cache, each voice
 * is reduced to plain text and the voices are packed into a numbered digest. The answer is then
 * parsed, and a quote is traced back to the voice's own words. The bracketed numbers in the digest
 * are the ids an answer uses, which ties building and parsing together. The voice cache and its
 * clock are shared by the process, so the test that uses them clears the one and resets the other.
 */
#include "features/consensus/application/commentary_consensus_evidence.h"
#include "features/consensus/application/commentary_consensus_model.h"
#include "features/consensus/application/commentary_consensus_passage.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The fixed category is what puts "(Puritans)" into the digest headings expected below. The work
// is unset by default because its title decides whether an entry's text is used at all.
CommentaryEntry consensusEntry(const QString &author, const QString &text, std::optional<QString> work = std::nullopt,
                               int verse = 1)
{
    CommentaryEntry entry;
    entry.author = author;
    entry.category = CommentaryCategory::puritans;
    entry.work = std::move(work);
    entry.text = text;
    entry.bookName = QStringLiteral("John");
    entry.chapter = 1;
    entry.verse = verse;
    return entry;
}

// One entry makes one voice, so first() has an element to return; calling it on an empty QList is
// not allowed.
CommentaryVoice consensusVoice(const QString &author, const QString &text)
{
    return groupCommentaryVoices({consensusEntry(author, text)}).first();
}

// The authors have to differ, because entries by one author are merged into a single voice.
// Counting from 1 makes each name match its digest number: Author 21 is [21].
QList<CommentaryVoice> manyVoices(int count, const QString &text)
{
    QList<CommentaryEntry> entries;
    for (int i = 1; i <= count; ++i)
        entries.append(consensusEntry(QStringLiteral("Author %1").arg(i), text));
    return groupCommentaryVoices(entries);
}

} // namespace

// With Q_OBJECT in a .cpp file, the .moc include at the end is needed, or the slots that Qt Test
// looks up have no meta-object code.
class CommentaryConsensusModelTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passagesKeepAtMostSixVersesAndIgnoreTheirReference()
    {
        // The range 3 to 20 spans eighteen verses; the first six, 3 to 8, are kept.
        QCOMPARE((ConsensusPassage{"Ps 23:3-20", "psalms", 23, 3, 20}.verses()), (QList<int>{3, 4, 5, 6, 7, 8}));
        // An end before the start means the start verse alone: 5 to 2 gives {5}, not an empty
        // list.
        QCOMPARE((ConsensusPassage{"", "psalms", 23, 5, 2}.verses()), QList<int>{5});
        const ConsensusPassage a{"Genesis 1:26", "genesis", 1, 26, 26};
        const ConsensusPassage b{"Gen 1:26", "genesis", 1, 26, 26};
        QCOMPARE(a, b);
        // Equal passages must hash alike, or a hash lookup would miss an entry stored under
        // another spelling of the reference.
        QCOMPARE(qHash(a), qHash(b));
    }

    // Ten minutes are 600,000,000 units here, so the clock counts microseconds. At an age of
    // 599,999,999 the stored voices are still used; one unit more and the next call loads again.
    void theVoiceCacheSharesOneLoadForTenMinutes()
    {
        consensus_passage::clearVoiceCacheForTesting();
        qint64 now = 1'000'000;
        // The lambda reads the local variable by reference, so adding to it moves the cache's time
        // without waiting. It must not stay installed once that variable is gone.
        consensus_passage::setClockForTesting([&now] { return now; });
        int lookups = 0;
        const ConsensusLookup lookup = [&lookups](const QString &, int, int verse) {
            ++lookups;
            return QList<CommentaryEntry>{consensusEntry(QStringLiteral("Henry"), QStringLiteral("Text."), {}, verse)};
        };
        const QList<CommentaryVoice> first = test::runToEnd(
            cachedConsensusVoices(BibleJsonService::instance(), {"Genesis 1:26", "genesis", 1, 26, 26}, lookup));
        QCOMPARE(first.size(), 1);
        QCOMPARE(lookups, 1);
        now += 599'999'999;
        // The reference is spelled "Gen." this time and still hits the same cache entry, since it
        // plays no part in equality.
        test::runToEnd(
            cachedConsensusVoices(BibleJsonService::instance(), {"Gen. 1:26", "genesis", 1, 26, 26}, lookup));
        QCOMPARE(lookups, 1);
        now += 1;
        test::runToEnd(
            cachedConsensusVoices(BibleJsonService::instance(), {"Genesis 1:26", "genesis", 1, 26, 26}, lookup));
        QCOMPARE(lookups, 2);
        consensus_passage::setClockForTesting({});
        consensus_passage::clearVoiceCacheForTesting();
    }

    void voiceTextsSkipIntroductionsAndOriginalsAndCollapseMarkup()
    {
        // The title starts with spaces and is still recognised as an introduction, which leaves
        // this voice without text.
        const CommentaryVoice intro = groupCommentaryVoices(
            {consensusEntry("A", "Words.", QStringLiteral("  Introduction to John"))}).first();
        QCOMPARE(consensusVoiceText(intro), QString());
        // All three entries belong to one voice. The first loses its tags and its runs of
        // whitespace, the original is dropped because a modern work is present, and the entry
        // without a work is kept. The two that remain are joined by an ellipsis.
        const CommentaryVoice variants = groupCommentaryVoices(
            {consensusEntry("B", "<p>Modern  words\n here.</p>", QStringLiteral("Modern (AI translation) \u2014 Sermons")),
             consensusEntry("B", "Old words.", QStringLiteral("Original (Sermons)")),
             consensusEntry("B", "Plain.", std::nullopt)}).first();
        QCOMPARE(consensusVoiceText(variants), QStringLiteral("Modern words here. \u2026 Plain."));
        // Without a modern work, an original one is compared.
        QCOMPARE(consensusVoiceText(groupCommentaryVoices({consensusEntry("C", "Old.", QStringLiteral("Original"))}).first()),
                 QStringLiteral("Old."));
    }

    void theDigestFitsTwentyOneVoicesInItsBudget()
    {
        // Of thirty voices the first twenty-one are kept in input order. The digest's own list
        // holds just those, so an id n in an answer belongs to voices.at(n - 1).
        const ConsensusDigest digest = buildConsensusDigest(QStringLiteral("John 1:1"), manyVoices(30, QStringLiteral("Word.")));
        QCOMPARE(QStringLiteral("VERSE: John 1:1\nCOMMENTATORS:\n").size(), 30);
        QCOMPARE(digest.voices.size(), 21);
        QCOMPARE(digest.voices.last().author, QStringLiteral("Author 21"));
        QVERIFY(digest.text.startsWith(QStringLiteral("VERSE: John 1:1\nCOMMENTATORS:\n[1] Author 1 (Puritans)\nWord.\n\n[2]")));
        QVERIFY(digest.text.endsWith(QStringLiteral("[21] Author 21 (Puritans)\nWord.")));

        // A voice with no text to compare gets no number, so the header is all that remains.
        const ConsensusDigest empty = buildConsensusDigest(QStringLiteral("John 1:1"), {intro()});
        QCOMPARE(empty.text, QStringLiteral("VERSE: John 1:1\nCOMMENTATORS:\n"));
        QVERIFY(empty.voices.isEmpty());
    }

    void aTextAtTheAllowanceStaysWholeAndOneLongerIsCut()
    {
        // Two voices: the lines "[1] A (Puritans)\n" and "[2] B (Puritans)\n", 17 units each.
        const QString header = QStringLiteral("VERSE: R\nCOMMENTATORS:\n");
        // The header takes 23 units, and each voice costs its 17-unit line plus 2 for a blank
        // line. The rest is split evenly, and integer division drops an odd unit. The shares are
        // fixed: the single "y" of B gives A no extra room, so one character more is already cut.
        const int allowance = int((kConsensusDigestBudget - header.size() - 2 * (17 + 2)) / 2);
        const QString exact(allowance, QLatin1Char('x'));
        const ConsensusDigest whole = buildConsensusDigest(QStringLiteral("R"), {consensusVoice("A", exact), consensusVoice("B", "y")});
        QVERIFY(whole.text.contains(QStringLiteral("\n") + exact + QStringLiteral("\n\n")));
        const ConsensusDigest cut =
            buildConsensusDigest(QStringLiteral("R"), {consensusVoice("A", exact + QStringLiteral("x")), consensusVoice("B", "y")});
        // The ellipsis counts towards the allowance: allowance - 1 characters and the "…" fill it
        // exactly.
        QVERIFY(cut.text.contains(QStringLiteral("\n") + QString(allowance - 1, QLatin1Char('x')) + QStringLiteral("\u2026\n\n")));
        QVERIFY(cut.text.size() <= kConsensusDigestBudget);
        const CommentaryVoice dated = [] {
            CommentaryEntry entry = consensusEntry("Henry", "Text.");
            entry.period = QStringLiteral("1662-1714");
            entry.category = CommentaryCategory::westernTheology;
            return groupCommentaryVoices({entry}).first();
        }();
        // A period stands before the category, parted by a semicolon; a voice without one shows
        // the category alone.
        QVERIFY(buildConsensusDigest("R", {dated}).text.contains(QStringLiteral("[1] Henry (1662-1714; Western Theology)\nText.")));
    }

    void answersAreReadTolerantly()
    {
        const Json answer = Json::parse(R"({
            "summary": "  Two agree. ",
            "voices": [
                {"id": 0, "reading": "zero"}, {"id": 4, "reading": "four"}, {"id": "2", "reading": "text"},
                {"id": 2.7, "senses": [" Literal ", "allegory", "literal", 3], "reading": " two "},
                {"id": 2, "reading": "again"}, "not an object", {"id": 1}
            ],
            "agreements": [
                {"point": "p", "voices": [2, 2, 9, "x", 1],
                 "quotes": [{"voice": 1, "text": " a "}, {"voice": 1, "text": "b"}, {"voice": 2, "text": "  "}]},
                {"point": " ", "voices": [1]}
            ],
            "disagreements": [{"question": "", "sides": []}, {"question": "q", "sides": [{"view": ""}, 5]}]
        })");
        // The 3 is the number of voices, so valid ids run from 1 to 3. That drops 0 and 4, and the
        // string "2" is no number. 2.7 is cut to 2, and the later entry with id 2 is ignored
        // because the first one holds the id.
        const CommentaryConsensus consensus = CommentaryConsensus::fromJson(answer, 3);
        QCOMPARE(consensus.summary, QStringLiteral("Two agree."));
        QCOMPARE(consensus.voices.size(), 2);
        // Senses are trimmed and lowercased before they are compared: " Literal " is kept, its
        // repeat is dropped, and so are the unknown "allegory" and the number 3.
        QCOMPARE(consensus.voices.at(0), (ConsensusVoiceReading{2, {"literal"}, "two"}));
        // A valid id alone is enough for a voice; the missing senses and reading stay empty.
        QCOMPARE(consensus.voices.at(1), (ConsensusVoiceReading{1, {}, ""}));
        QCOMPARE(consensus.agreements.size(), 1);
        // Cited voices follow the same id rules and keep the answer's order: [2, 2, 9, "x", 1]
        // becomes {2, 1}.
        QCOMPARE(consensus.agreements.first().voices, (QList<int>{2, 1}));
        // A voice keeps its first quote, so "a" wins over "b"; the quote of voice 2 is blank and
        // is dropped.
        QCOMPARE(consensus.agreements.first().quotes, (ConsensusQuotes{{1, "a"}}));
        QCOMPARE(consensus.disagreements.size(), 1);
        QCOMPARE(consensus.disagreements.first().question, QStringLiteral("q"));
        // The empty view and the bare number are dropped as sides, yet the disagreement stays
        // because its question is not blank.
        QVERIFY(consensus.disagreements.first().sides.isEmpty());
        QCOMPARE(consensus.senseCounts().first(), (std::pair<QString, int>{"literal", 1}));
        // Seven senses are listed although the answer uses just one.
        QCOMPARE(consensus.senseCounts().size(), 7);
        QVERIFY(consensus.citesGrounds());
        // JSON of the wrong type gives an empty value, not an error.
        QCOMPARE(parseConsensusQuotes(Json("x"), 3), ConsensusQuotes());
        QCOMPARE(CommentaryConsensus::fromJson(Json::array(), 3), CommentaryConsensus());
    }

    void evidenceFindsTheQuoteInTheVoicesOwnWords()
    {
        const CommentaryVoice voice = consensusVoice("Paul", QStringLiteral("We are saved. By grace through faith alone we stand. Amen"));
        // Case and punctuation do not count in the match: the comma and the exclamation mark are
        // missing from the voice. The result is the whole sentence as the voice wrote it.
        const std::optional<ConsensusEvidence> found =
            consensusEvidenceFor(voice, QStringLiteral("claim"), QStringLiteral("by grace, through faith alone!"));
        QVERIFY(found);
        QVERIFY(found->exact);
        QCOMPARE(found->text, QStringLiteral("By grace through faith alone we stand."));
        // The highlight offsets count from the start of the returned text, not of the voice's full
        // text, and the end is exclusive.
        QCOMPARE(found->text.mid(found->highlightStart, found->highlightEnd - found->highlightStart),
                 QStringLiteral("By grace through faith alone"));
        // Words with another between them are no verbatim quote.
        QVERIFY(!consensus_evidence::_locate(QStringLiteral("by grace and through faith alone"),
                                             QStringLiteral("by grace through faith alone")));
    }

    void shortQuotesFallBackToTheClosestSentence()
    {
        const CommentaryVoice voice = consensusVoice(
            "Henry", QStringLiteral("The heavens declare his glory. Faithful churches gather in grace. Churches of grace sing."));
        // The quote's words never stand side by side in the voice, so the closest sentence is
        // taken. The second shares churches, gather and grace; the third shares just churches and
        // grace.
        const std::optional<ConsensusEvidence> closest =
            consensusEvidenceFor(voice, QStringLiteral("the church gathers by grace"), QStringLiteral("churches gather grace"));
        QVERIFY(closest);
        QVERIFY(!closest->exact);
        QCOMPARE(closest->text, QStringLiteral("Faithful churches gather in grace."));
        QCOMPARE(closest->highlightStart, 0);
        // Without a quote the claim has to carry the search, and one shared word, "glory", is not
        // enough.
        QVERIFY(!consensusEvidenceFor(voice, QStringLiteral("glory alone"), std::nullopt));
        QVERIFY(!consensusEvidenceFor(consensusVoice("None", QStringLiteral("<p> </p>")), QStringLiteral("grace churches"),
                                      QStringLiteral("by grace through faith alone")));
        // Each expected stem is the word's first five letters, and the shorter "gods" stays whole.
        // This lets different endings of a word meet in the sentence search.
        const QList<std::pair<QString, QString>> stems{
            {"faithful", "faith"}, {"churches", "churc"}, {"glass", "glass"}, {"gods", "gods"}, {"graces", "grace"}};
        for (const auto &[word, stem] : stems)
            QCOMPARE(consensus_evidence::_stem(word), stem);
    }

    void longTextsAreCutAroundTheQuote()
    {
        // The text has no sentence end: 500 units of filler, 24 with the quote, then 500 more. The
        // window is cut on both sides with an ellipsis at each cut, and the highlight must still
        // fit the shortened text.
        const QString filler = QString(QStringLiteral("word ")).repeated(100);
        const QString text = filler + QStringLiteral("the lord is my shepherd ") + filler;
        const std::optional<ConsensusEvidence> found =
            consensusEvidenceFor(consensusVoice("Spurgeon", text), QStringLiteral("x"), QStringLiteral("The Lord is my shepherd"));
        QVERIFY(found);
        QVERIFY(found->text.startsWith(QChar(0x2026)));
        QVERIFY(found->text.endsWith(QChar(0x2026)));
        QVERIFY(found->text.size() <= 365);
        QCOMPARE(found->text.mid(found->highlightStart, found->highlightEnd - found->highlightStart),
                 QStringLiteral("the lord is my shepherd"));
        // The " … " joining two entries ends a sentence: the window keeps to one entry.
        const CommentaryVoice joined = groupCommentaryVoices(
            {consensusEntry("J", "First remark on the valley of shadow"), consensusEntry("J", "Second remark here")}).first();
        const std::optional<ConsensusEvidence> first =
            consensusEvidenceFor(joined, QStringLiteral("x"), QStringLiteral("remark on the valley"));
        QCOMPARE(first->text, QStringLiteral("First remark on the valley of shadow \u2026"));
    }

private:
    // Declared outside the slots section, so Qt Test does not run it as a test.
    static CommentaryVoice intro()
    {
        return groupCommentaryVoices({consensusEntry("A", "Words.", QStringLiteral("Introduction to John"))}).first();
    }
};

LECTORIO_TEST(CommentaryConsensusModelTest)
#include "commentary_consensus_model_test.moc"
