/*
 * Checks IsbeService, a singleton that turns a word into article ids through a local index and
 * then reads the article from a table by id. The main concern is what it keeps: articles are
 * cached under the id that was asked, redirects are followed to their target, and failures and
 * missing entries are asked again. Tests compare both the article returned and the sequence of ids
 * read, and taking the reads from the backend empties its list for the next step.
 */
#include "services/dictionary/isbe_service.h"
#include "support/dictionary_backend.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

auto &encyclopedia() { return IsbeService::instance(); }

const QString kIsbeEntries = QStringLiteral("isbe_entries");

// The ids the reads asked for, in order.
QStringList idsRead(const QList<local::HttpRequest> &reads)
{
    // The filter text is kept whole, operator included, so expected values look like eq.isbe-lord.
    QStringList ids;
    for (const local::HttpRequest &read : reads)
        ids.append(read.queryValue("id"));
    return ids;
}

} // namespace

class IsbeServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // normalizeWord is called without a backend, since it works on the text alone. It lowers the
    // case, straightens the curly apostrophe and trims both ends up to the first plain letter or
    // digit.
    void normalizeWordKeepsOnlyLatinLettersAndDigitsAtTheEdges_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("curly apostrophe and comma") << "Lord\u2019s," << "lord's";
        QTest::newRow("quotation marks") << "\u201cAngels\u201d " << "angels";
        // Accented letters count as something to trim at the ends: both accented e's go and lohim
        // is left.
        QTest::newRow("letters outside a-z at the edges") << "\u00c9lohim\u00e9" << "lohim";
        QTest::newRow("inside the word they stay") << "Na\u00efve" << "na\u00efve";
        // With no plain Latin letter or digit anywhere, trimming from the ends consumes the whole
        // word.
        QTest::newRow("another script") << "\u0421\u043b\u043e\u0432\u043e" << "";
        QTest::newRow("digits") << "(1611)" << "1611";
    }
    void normalizeWordKeepsOnlyLatinLettersAndDigitsAtTheEdges()
    {
        QFETCH(QString, word);
        QFETCH(QString, normalized);
        QCOMPARE(IsbeService::normalizeWord(word), normalized);
    }

    void entryIdsForTakesTheFirstNounFormListed_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("ids");
        // "lord's" is listed with no ids, so "lord" answers before "lords".
        QTest::newRow("possessive with punctuation") << "Lord\u2019s," << QStringList{"isbe-lord", "isbe-lord-2"};
        QTest::newRow("plural of a singular headword") << "angels" << QStringList{"isbe-angel"};
        // A single bad id costs just itself here, while an ids value that is no list at all makes
        // the whole index unusable.
        QTest::newRow("ids that are not texts are dropped") << "Gabriel" << QStringList{"isbe-gabriel"};
        QTest::newRow("two words") << "angel of" << QStringList{};
        QTest::newRow("not listed") << "cherubim" << QStringList{};
        // A dash alone normalizes to nothing, so there is no word left to look for and the list is
        // empty.
        QTest::newRow("nothing left") << "\u2014" << QStringList{};
    }
    void entryIdsForTakesTheFirstNounFormListed()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, ids);
        DictionaryBackend backend;
        QCOMPARE(runToEnd(encyclopedia().entryIdsFor(word)), ids);
        // hasArticle has to agree with entryIdsFor, so a word listed without usable ids counts as
        // having no article.
        QCOMPARE(runToEnd(encyclopedia().hasArticle(word)), !ids.isEmpty());
        QVERIFY(backend.takeReads(kIsbeEntries).isEmpty());
    }

    void lookupWordReadsTheFirstIdsArticle()
    {
        DictionaryBackend backend;
        const std::optional<IsbeArticle> article = runToEnd(encyclopedia().lookupWord(QStringLiteral("Angels")));
        // The last field is the headword a redirect came through; it is empty because this entry
        // was reached directly.
        QCOMPARE(article, (std::optional<IsbeArticle>(IsbeArticle{"isbe-angel", "ANGEL", "A messenger of God.", std::nullopt})));
        const QList<local::HttpRequest> reads = backend.takeReads(kIsbeEntries);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads[0].queryValue("select"), QStringLiteral("id,headword,body,redirect_to,see_also"));
        QCOMPARE(reads[0].queryValue("id"), QStringLiteral("eq.isbe-angel"));
        QCOMPARE(reads[0].queryValue("limit"), QStringLiteral("1"));
        // Angels and angel lead to the same id, so the second lookup is served from the cache
        // although the word differs.
        QCOMPARE(runToEnd(encyclopedia().lookupWord(QStringLiteral("angel"))), article);
        QVERIFY(backend.takeReads(kIsbeEntries).isEmpty());
    }

    void redirectGivesTheTargetUnderTheRedirectingHeadword()
    {
        DictionaryBackend backend;
        const IsbeArticle lord{"isbe-lord", "LORD", "The covenant name of God.", std::nullopt};
        // A copy of the target that differs in one field, so the comparisons below also prove that
        // id, headword and body come from the target.
        IsbeArticle viaJehovah = lord;
        viaJehovah.viaHeadword = QStringLiteral("JEHOVAH");
        QCOMPARE(runToEnd(encyclopedia().lookupWord(QStringLiteral("Jehovah"))), std::optional<IsbeArticle>(viaJehovah));
        // The redirecting entry has to be read first, since it is what names the target.
        QCOMPARE(idsRead(backend.takeReads(kIsbeEntries)), (QStringList{"eq.isbe-jehovah", "eq.isbe-lord"}));
        // Kept under the asked id; the target asked directly is its own article.
        QCOMPARE(runToEnd(encyclopedia().articleForId(QStringLiteral("isbe-jehovah"))), std::optional<IsbeArticle>(viaJehovah));
        QCOMPARE(runToEnd(encyclopedia().articleForId(QStringLiteral("isbe-lord"))), std::optional<IsbeArticle>(lord));
        // Although this row was fetched a moment ago as a target, it was stored under the
        // redirecting id alone, so asking for it directly costs one read.
        QCOMPARE(idsRead(backend.takeReads(kIsbeEntries)), (QStringList{"eq.isbe-lord"}));
    }

    void redirectsThatLeadNowhereGiveTheEntryItself_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("headword");
        QTest::addColumn<QStringList>("reads");
        // A redirect to its own id is noticed without asking for the same row a second time.
        QTest::newRow("to itself") << "isbe-selah" << "SELAH" << QStringList{"eq.isbe-selah"};
        // The target is asked for once, and its absence makes the service fall back to the entry
        // that pointed to it.
        QTest::newRow("to a missing id") << "isbe-nimrod" << "NIMROD" << QStringList{"eq.isbe-nimrod", "eq.isbe-missing"};
    }
    void redirectsThatLeadNowhereGiveTheEntryItself()
    {
        QFETCH(QString, id);
        QFETCH(QString, headword);
        QFETCH(QStringList, reads);
        DictionaryBackend backend;
        const std::optional<IsbeArticle> article = runToEnd(encyclopedia().articleForId(id));
        QVERIFY(article);
        QCOMPARE(article->id, id);
        QCOMPARE(article->headword, headword);
        QCOMPARE(article->viaHeadword, std::nullopt);
        QCOMPARE(idsRead(backend.takeReads(kIsbeEntries)), reads);
        // The fallback is a settled answer and is kept, so asking again makes no reads, not even
        // for the missing target.
        QCOMPARE(runToEnd(encyclopedia().articleForId(id)), article);
        QVERIFY(backend.takeReads(kIsbeEntries).isEmpty());
    }

    // A target that could not be read differs from one that does not exist: the caller gets the
    // redirecting entry for now, but it is not cached, so a later lookup can still reach the
    // target.
    void targetUnreadableWhileTheBackendIsDownIsReadAgain()
    {
        DictionaryBackend backend;
        // Remembered because the server has to come back on the same port for the service to find
        // it again.
        const quint16 port = backend.server().port();
        // The backend goes down once the redirecting entry has been answered.
        backend.setReadHook([&](const local::HttpRequest &request) {
            if (request.queryValue("id") == QLatin1String("eq.isbe-jah"))
                backend.server().stop();
        });
        const std::optional<IsbeArticle> stub = runToEnd(encyclopedia().lookupWord(QStringLiteral("Jah")));
        QVERIFY(stub);
        QCOMPARE(stub->id, QStringLiteral("isbe-jah"));
        // This is the body of the redirecting entry itself, shown because the target could not be
        // fetched.
        QCOMPARE(stub->body, QStringLiteral("See LORD."));
        QCOMPARE(stub->viaHeadword, std::nullopt);

        // Cleared before the restart; otherwise the next read of isbe-jah would stop the server
        // again.
        backend.setReadHook({});
        QVERIFY(backend.server().start(port));
        // The attempt to read the target never reached the stopped server, so one read is
        // recorded.
        QCOMPARE(idsRead(backend.takeReads(kIsbeEntries)), (QStringList{"eq.isbe-jah"}));
        const std::optional<IsbeArticle> target = runToEnd(encyclopedia().lookupWord(QStringLiteral("Jah")));
        QCOMPARE(target->id, QStringLiteral("isbe-lord"));
        QCOMPARE(target->viaHeadword, std::optional<QString>(QStringLiteral("JAH")));
        // Both ids are read again, which shows that the first, partial answer was not kept.
        QCOMPARE(idsRead(backend.takeReads(kIsbeEntries)), (QStringList{"eq.isbe-jah", "eq.isbe-lord"}));
        QCOMPARE(runToEnd(encyclopedia().lookupWord(QStringLiteral("Jah"))), target);
        QVERIFY(backend.takeReads(kIsbeEntries).isEmpty());
    }

    void missingOrFailedEntryIsNotKept()
    {
        DictionaryBackend backend;
        QCOMPARE(runToEnd(encyclopedia().articleForId(QStringLiteral("isbe-missing"))), std::nullopt);
        backend.server().failTable(kIsbeEntries, "GET", 500);
        QCOMPARE(runToEnd(encyclopedia().articleForId(QStringLiteral("isbe-angel"))), std::nullopt);
        backend.server().failTable(kIsbeEntries, "GET", 0);
        QCOMPARE(runToEnd(encyclopedia().articleForId(QStringLiteral("isbe-angel")))->headword, QStringLiteral("ANGEL"));
        QCOMPARE(runToEnd(encyclopedia().articleForId(QStringLiteral("isbe-missing"))), std::nullopt);
        // Four lookups give four reads: the missing id, the failed one, its successful repeat and
        // the missing id again. A cached absence or failure would lower the count.
        QCOMPARE(backend.takeReads(kIsbeEntries).size(), 4);
    }

    void nonTextFieldFailsTheLookupAndKeepsNothing()
    {
        DictionaryBackend backend;
        // The exception must leave nothing in the cache, so the second round has to make its own
        // read and fail the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY_THROWS_EXCEPTION(JsonError, runToEnd(encyclopedia().lookupWord(QStringLiteral("manna"))));
            QCOMPARE(backend.takeReads(kIsbeEntries).size(), 1);
        }
    }

    void unconfiguredBackendAnswersFromTheIndexAndKeepsNothing()
    {
        DictionaryBackend backend;
        backend.unconfigure();
        QVERIFY(runToEnd(encyclopedia().hasArticle(QStringLiteral("angels"))));
        // The index knows the word but there is no backend to read from. The empty answer is not
        // recorded, so the lookup after reconfigure finds the article.
        QCOMPARE(runToEnd(encyclopedia().lookupWord(QStringLiteral("angels"))), std::nullopt);
        QVERIFY(backend.takeReads(kIsbeEntries).isEmpty());
        backend.reconfigure();
        QCOMPARE(runToEnd(encyclopedia().lookupWord(QStringLiteral("angels")))->id, QStringLiteral("isbe-angel"));
    }

    void brokenIndexIsReadAgainNextTime_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"words\": {");
        QTest::newRow("words not an object") << QByteArray("{\"words\": [\"angel\"]}");
        // The word is listed, but its ids are a text instead of a list, and that rejects the whole
        // index.
        QTest::newRow("ids not a list") << QByteArray("{\"words\": {\"angel\": \"isbe-angel\"}}");
    }
    void brokenIndexIsReadAgainNextTime()
    {
        QFETCH(QByteArray, index);
        DictionaryBackend backend;
        // Removed before the first question, while no index is loaded; afterwards a change on disk
        // would go unnoticed.
        QFile::remove(backend.assets().path() + QStringLiteral("/isbe/headwords.json"));
        if (!index.isEmpty())
            backend.assets().write(QStringLiteral("isbe/headwords.json"), index);
        QVERIFY(!runToEnd(encyclopedia().hasArticle(QStringLiteral("angel"))));
        backend.copyFixtureAsset(QStringLiteral("isbe/headwords.json"));
        QVERIFY(runToEnd(encyclopedia().hasArticle(QStringLiteral("angel"))));
        // Now that the index has loaded, deleting the file must make no difference to the next
        // answer.
        QVERIFY(QFile::remove(backend.assets().path() + QStringLiteral("/isbe/headwords.json")));
        QVERIFY(runToEnd(encyclopedia().hasArticle(QStringLiteral("angel"))));
    }

    void shippedAssetsHoldNoEncyclopedia()
    {
        // Not shipped is the normal state of this build, not a failure for the log.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("\\[IsbeService\\]")));
        // Without a DictionaryBackend in this test, the singleton may still hold a fixture index
        // from earlier, so it is emptied before the real folder is tried.
        IsbeService::instance().resetForTesting();
        QVERIFY(!QFile::exists(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/isbe/headwords.json")));
        QVERIFY(runToEnd(encyclopedia().entryIdsFor(QStringLiteral("angel"))).isEmpty());
        QCOMPARE(runToEnd(encyclopedia().lookupWord(QStringLiteral("angel"))), std::nullopt);
        IsbeService::instance().resetForTesting();
    }
};

LECTORIO_TEST(IsbeServiceTest)
#include "isbe_service_test.moc"
