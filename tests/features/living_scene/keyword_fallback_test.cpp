/*
 * Checks how a question without a given keyword gets one: the words of its answer and question are
 * matched against the tagged text of its verses, and the best match is looked up in the finder
 * index. The scan of one book is tested first as a plain function on a text and its jobs. The
 * later tests run whole rounds through the shared KeywordFallback instance, with fixture books in
 * place of the built-in ones. That instance keeps what it has read, so those tests hold a
 * KeywordScanAssets object, which empties the caches at both ends.
 */
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/living_scene/application/keyword_resolution.h"
#include "services/asset_packs/asset_pack_service.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The path starts from the LECTORIO_SOURCE_DIR environment variable, which must be set for the
// run. A missing file ends the whole program through qFatal, so it cannot be mistaken for an empty
// scan.
QByteArray scanFixture(const QString &relative)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/word_study/tagged_text/") +
               relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return file.readAll();
}

// The verse range includes both ends. Answer and question are reduced to content words here,
// because the scan works on word lists and not on sentences.
KeywordScanJob job(const QString &id, int chapter, int first, int last, const QString &answer,
                   const QString &question = {})
{
    return {id, chapter, first, last, contentWords(answer), contentWords(question)};
}

// The question text is the same for each question, so what tells the round's questions apart is
// the book, the verses and the answer.
KeywordQuestion question(const QString &id, const QString &book, int chapter, QList<int> verses, const QString &answer)
{
    return {id, book, chapter, QStringLiteral("Which word is it?"), answer, std::move(verses)};
}

QString ruthText()
{
    return QString::fromUtf8(scanFixture(QStringLiteral("keyword_scan/TAHOT_ruth.json")));
}

// Built-in assets holding the scan's fixture books and finder index, with
// the caches that read them emptied before and after.
class KeywordScanAssets final {
public:
    KeywordScanAssets()
    {
        // The caches outlive a single test, so what an earlier one read must go before the fixture
        // files are used.
        reset();
        _assets.write(QStringLiteral("lexicons/finder_index.json"),
                      scanFixture(QStringLiteral("keyword_scan/finder_index.json")));
        // The judges text is malformed on purpose: one of its token entries is not text, which
        // lets a round contain a book that fails.
        for (const char *name : {"TAHOT_ruth.json", "TAHOT_judges.json"})
            _assets.write(QStringLiteral("tagged_text/") + QLatin1String(name),
                          scanFixture(QStringLiteral("keyword_scan/") + QLatin1String(name)));
        _assets.write(QStringLiteral("tagged_text/TAHOT_genesis.json"),
                      scanFixture(QStringLiteral("TAHOT_genesis.json")));
    }
    // The body runs before the members are destroyed, so the caches are emptied while the fixture
    // files are still in place.
    ~KeywordScanAssets() { reset(); }

private:
    static void reset()
    {
        AssetPacks::resetForTesting();
        LexiconFinderIndex::resetForTesting();
        KeywordFallback::instance().resetForTesting();
    }

    // Members are built in this order and destroyed in reverse, so the data directory exists for
    // the whole life of the assets.
    TempDataDir _data;
    FixtureAssets _assets;
};

} // namespace

class KeywordFallbackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty strong number marks a row that expects no result, and its verse is then not
    // checked. Among matches, a noun goes before a verb even when the verb stands earlier, and a
    // word from the answer goes before one from the question.
    void scanScoresTheVerseTokens_data()
    {
        QTest::addColumn<KeywordScanJob>("scanJob");
        QTest::addColumn<QString>("strong");
        QTest::addColumn<int>("verse");
        QTest::newRow("a noun matching the answer beats an earlier verb")
            << job("q", 1, 1, 1, "She gleaned barley") << "H8184" << 1;
        QTest::newRow("a verb matching the answer") << job("q", 1, 1, 1, "She gleaned") << "H3950" << 1;
        QTest::newRow("the answer beats the question wherever it stands")
            << job("q", 1, 2, 2, "She went gleaning", "Where was the field?") << "H3212" << 2;
        QTest::newRow("a question-only match") << job("q", 1, 2, 2, "Naomi", "Where was the field?") << "H7704" << 2;
        QTest::newRow("LORD and God never match") << job("q", 1, 3, 3, "The LORD God", "the LORD") << "" << 0;
        QTest::newRow("absent verses and a three-entry token") << job("q", 1, 4, 6, "Moab") << "H4124" << 5;
        // The range runs to two billion, but the chapter ends at verse 7. The scan has to stop
        // there and still find the match in that last verse.
        QTest::newRow("a wild range ends at the chapter's last verse")
            << job("q", 1, 6, 2000000000, "the way") << "H1870" << 7;
        QTest::newRow("an absent chapter") << job("q", 9, 1, 3, "barley") << "" << 0;
        QTest::newRow("nothing matches") << job("q", 1, 1, 7, "Boaz") << "" << 0;
    }

    void scanScoresTheVerseTokens()
    {
        QFETCH(KeywordScanJob, scanJob);
        // One call takes a book's text with its jobs and returns the results and a failure text,
        // which stays empty when the text is well formed, even if nothing matched.
        const KeywordBookScan scan = KeywordFallback::scanBook({ruthText(), {scanJob}});
        QVERIFY(scan.failure.isEmpty());
        QFETCH(QString, strong);
        if (strong.isEmpty()) {
            QVERIFY(scan.results.isEmpty());
            return;
        }
        QCOMPARE(scan.results.size(), 1);
        QCOMPARE(scan.results.front().questionId, QStringLiteral("q"));
        QCOMPARE(scan.results.front().strong, strong);
        // QTEST fetches the expected verse from the row itself, so the column needs no QFETCH.
        QTEST(scan.results.front().verse, "verse");
    }

    // Each row breaks the text one level deeper: the document, the chapter, the verse, the token
    // and last the entry within a token.
    void malformedTextFailsTheBookAlone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not json") << "{\"1\": ";
        QTest::newRow("a list") << "[1, 2]";
        QTest::newRow("a chapter that is not an object") << "{\"1\": [1]}";
        QTest::newRow("a verse that is not a list") << "{\"1\": {\"1\": \"a\"}}";
        QTest::newRow("a token that is not a list") << "{\"1\": {\"1\": [\"a\"]}}";
        QTest::newRow("a token entry that is not text")
            << QString::fromUtf8(scanFixture(QStringLiteral("keyword_scan/TAHOT_judges.json")));
    }

    void malformedTextFailsTheBookAlone()
    {
        QFETCH(QString, text);
        // Two jobs share the broken text, so the test shows that the failure leaves neither of
        // them with a result.
        const KeywordBookScan scan =
            KeywordFallback::scanBook({text, {job("q", 1, 1, 1, "sword"), job("r", 1, 1, 1, "x")}});
        QVERIFY(scan.results.isEmpty());
        QVERIFY(!scan.failure.isEmpty());
    }

    void roundKeywordsSurviveAMalformedBook()
    {
        KeywordScanAssets assets;
        // The expected warning has to be announced before the round runs. The test also fails if
        // the warning never comes, so this line checks that the broken book is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[keywords\\] judges: ")));
        // The broken book stands between questions on ruth, so a failure that stopped the round
        // would lose ruth-2. Of the six questions three get a word: judges-1 fails with its book,
        // no-verses has nothing to scan, and unknown-lemma ends without a match.
        const QHash<QString, KeywordMatch> matches = runToEnd(KeywordFallback::instance().resolveAll(
            {question(QStringLiteral("ruth-1"), QStringLiteral("ruth"), 1, {1}, QStringLiteral("She gleaned barley")),
             question(QStringLiteral("judges-1"), QStringLiteral("judges"), 1, {1}, QStringLiteral("A sword")),
             question(QStringLiteral("ruth-2"), QStringLiteral("ruth"), 1, {1}, QStringLiteral("She gleaned")),
             question(QStringLiteral("genesis-2"), QStringLiteral("genesis"), 2, {1, 2},
                      QStringLiteral("The heavens and the earth")),
             question(QStringLiteral("no-verses"), QStringLiteral("ruth"), 1, {}, QStringLiteral("barley")),
             question(QStringLiteral("unknown-lemma"), QStringLiteral("ruth"), 1, {1}, QStringLiteral("harvest"))}));
        QCOMPARE(matches.size(), 3);
        const KeywordMatch barley = matches.value(QStringLiteral("ruth-1"));
        QCOMPARE(barley.verse, 1);
        QCOMPARE(barley.word, (OriginalWord{QStringLiteral("שְׂעֹרָה"),
                                            QStringLiteral("seorah"),
                                            QStringLiteral("barley"),
                                            {QStringLiteral("H8184")},
                                            true,
                                            std::nullopt}));
        QCOMPARE(matches.value(QStringLiteral("ruth-2")).word.transliteration, QStringLiteral("laqat (to glean)"));
        QCOMPARE(matches.value(QStringLiteral("genesis-2")).word.strongs, QStringList({"H8064"}));
        QVERIFY(!matches.contains(QStringLiteral("judges-1")));
    }

    void eachBookIsReadOnceAndOnlyFromCanonPaths()
    {
        KeywordScanAssets assets;
        QStringList reads;
        const QString ruth = ruthText();
        // The replacement reader records each path it is asked for and has a text for ruth alone,
        // so the other book takes the path of a missing file.
        KeywordFallback::instance().setReaderForTesting([&reads, ruth](const QString &path) -> std::optional<QString> {
            reads << path;
            return path.endsWith(QLatin1String("TAHOT_ruth.json")) ? std::optional<QString>(ruth) : std::nullopt;
        });
        const QList<KeywordQuestion> round{
            question(QStringLiteral("a"), QStringLiteral("ruth"), 1, {1}, QStringLiteral("barley")),
            question(QStringLiteral("b"), QStringLiteral("1-john"), 4, {8}, QStringLiteral("love")),
            question(QStringLiteral("c"), QStringLiteral("../ruth"), 1, {1}, QStringLiteral("barley"))};
        // Two rounds at once and one after: every book is read once.
        QCoro::Task<QHash<QString, KeywordMatch>> first = KeywordFallback::instance().resolveAll(round);
        // Both rounds are started before either is run to its end, so the second has to share the
        // first one's reads.
        QCoro::Task<QHash<QString, KeywordMatch>> second = KeywordFallback::instance().resolveAll(round);
        QCOMPARE(runToEnd(std::move(first)).keys(), QStringList({"a"}));
        QCOMPARE(runToEnd(std::move(second)).keys(), QStringList({"a"}));
        QCOMPARE(runToEnd(KeywordFallback::instance().resolveAll(round)).value(QStringLiteral("a")).word.gloss,
                 QStringLiteral("barley"));
        // Three rounds leave two reads, so a book that could not be read is remembered as well.
        // The book name with ../ never reaches the reader, and 1-john is looked for under TAGNT,
        // where ruth is under TAHOT.
        QCOMPARE(reads, QStringList({"assets/tagged_text/TAHOT_ruth.json", "assets/tagged_text/TAGNT_1-john.json"}));
    }

    // The fixture assets hold no text for esther. A missing book gives an empty result, as does a
    // round without questions.
    void missingBooksAndIndexGiveNothing()
    {
        KeywordScanAssets assets;
        const QHash<QString, KeywordMatch> none = runToEnd(KeywordFallback::instance().resolveAll(
            {question(QStringLiteral("a"), QStringLiteral("esther"), 1, {1, 3}, QStringLiteral("the king"))}));
        QVERIFY(none.isEmpty());
        QVERIFY(runToEnd(KeywordFallback::instance().resolveAll({})).isEmpty());
    }
};

LECTORIO_TEST(KeywordFallbackTest)
#include "keyword_fallback_test.moc"
