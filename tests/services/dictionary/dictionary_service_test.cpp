/*
 * Checks DictionaryService, a process-wide singleton, by both the answers it gives and the HTTP
 * reads it makes for them. A word goes through a local index of keys first, and then the key is
 * used to read rows from the entries table, with results kept for later lookups. Most tests build
 * a DictionaryBackend, which supplies the index files and the server, before they ask anything.
 * Reads are taken from the backend between steps, and taking them empties the list, so a count
 * covers what happened since the last take.
 */
#include "services/dictionary/dictionary_service.h"
#include "support/dictionary_backend.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Bound by reference, so the tests share one service and whatever it has cached; a test therefore
// depends on starting from a fresh state.
auto &dictionary() { return DictionaryService::instance(); }

// An absent result gives an empty list, so a comparison with expected ids fails as a plain
// mismatch instead of dereferencing an empty optional.
QStringList entryIdsOf(const std::optional<DictionaryResult> &result)
{
    QStringList ids;
    if (result)
        for (const DictionaryEntry &entry : result->entries)
            ids.append(entry.id);
    return ids;
}

QStringList bodiesOf(const std::optional<DictionaryResult> &result)
{
    QStringList bodies;
    if (result)
        for (const DictionaryEntry &entry : result->entries)
            bodies.append(entry.body);
    return bodies;
}

// The backend counts reads and injects failures by this table name.
const QString kEntries = QStringLiteral("dictionary_entries");

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the rows for
// the slot without that ending. The class sits in a source file, so its moc output is included at
// the end.
class DictionaryServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty key column means that no key is expected, and hasEntry must then be false as well.
    void keyForTakesTheFirstCandidateInTheIndex_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("key");
        QTest::newRow("British spelling before American") << "en" << "Colours" << "colour";
        QTest::newRow("adverb to adjective") << "en" << "comfortably" << "comfortable";
        QTest::newRow("past tense") << "en" << "Walked," << "walk";
        // Three marks have to be handled before the index can match: the curly quotes around the
        // word, the curly apostrophe inside it and the possessive s after that.
        QTest::newRow("possessive in curly quotes") << "en" << "\u201cGod\u2019s\u201d" << "god";
        QTest::newRow("no form in the index") << "en" << "unknowable" << "";
        QTest::newRow("one letter") << "en" << "a" << "";
        QTest::newRow("two words") << "en" << "carry on" << "";
        // Dropping the pronoun lo from the end leaves a form that still carries its accent; the
        // accent has to go too before dime matches.
        QTest::newRow("Spanish pronoun") << "es" << "d\u00edmelo" << "dime";
        // The ending ces turns back into z, which dropping a plain plural s or es would not give.
        QTest::newRow("Spanish plural in -ces") << "es" << "cruces" << "cruz";
        QTest::newRow("Spanish rules only for es") << "en" << "cruces" << "";
        QTest::newRow("no dictionary for the language") << "fr" << "carry" << "";
    }
    void keyForTakesTheFirstCandidateInTheIndex()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(QString, key);
        DictionaryBackend backend;
        // A French index exists, but French has no dictionary.
        backend.assets().write(QStringLiteral("dictionary/fr.json"), QByteArray("{\"words\": [\"carry\"]}"));
        // value_or folds a missing key into the empty string, so one column can describe both
        // outcomes.
        QCOMPARE(runToEnd(dictionary().keyFor(language, word)).value_or(QString()), key);
        QCOMPARE(runToEnd(dictionary().hasEntry(language, word)), !key.isEmpty());
        // Finding a key is answered from the index alone, so the entries table must not have been
        // asked, even for words that have a key.
        QVERIFY(backend.takeReads(kEntries).isEmpty());
    }

    // Carried leads to the key carry, and the single read asks for that key and not for the word
    // as typed. Rows that are aliases are left out of the result when real entries share the key.
    void lookupAsksForTheKeysRowsByIdAndSkipsAliasesBesideEntries()
    {
        DictionaryBackend backend;
        const std::optional<DictionaryResult> result = runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("Carried")));
        QVERIFY(result);
        // The result keeps the word as it was asked, capital included, while the headword comes
        // from the row.
        QCOMPARE(result->word, QStringLiteral("Carried"));
        QCOMPARE(entryIdsOf(result), (QStringList{"en-carry-1", "en-carry-2"}));
        QVERIFY(result->viaForm());
        const DictionaryEntry &verb = result->entries.front();
        QCOMPARE(verb.headword, QStringLiteral("carry"));
        QCOMPARE(verb.partOfSpeech, std::optional<QString>(QStringLiteral("verb")));
        QCOMPARE(verb.syllables, std::optional<QString>(QStringLiteral("car\u00b7ry")));
        QCOMPARE(verb.pronunciation, std::optional<QString>(QStringLiteral("/\u02c8k\u00e6\u0279i/")));
        QCOMPARE(verb.source, QStringLiteral("enwiktionary"));
        // A column without a value stays an empty optional and does not become an empty text.
        QCOMPARE(result->entries[1].syllables, std::nullopt);

        const QList<local::HttpRequest> reads = backend.takeReads(kEntries);
        QCOMPARE(reads.size(), 1);
        const local::HttpRequest &read = reads.front();
        QCOMPARE(read.method, QByteArray("GET"));
        // alias_of has to be among the columns, because it is what tells an alias row from an
        // entry.
        QCOMPARE(read.queryValue("select"), QStringLiteral("id,headword,pos,syllables,pronunciation,body,alias_of,source"));
        QCOMPARE(read.queryValue("lang"), QStringLiteral("eq.en"));
        QCOMPARE(read.queryValue("lookup_key"), QStringLiteral("eq.carry"));
        // The limit cuts the list after sorting, so without a fixed order the six rows kept could
        // differ from one read to the next.
        QCOMPARE(read.queryValue("order"), QStringLiteral("id.asc"));
        QCOMPARE(read.queryValue("limit"), QStringLiteral("6"));
    }

    void lookupTakesAtMostSixRowsInIdOrder()
    {
        DictionaryBackend backend;
        const auto result = runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("blessedst")));
        // This comparison comes before the dereference below: a missing result gives an empty list
        // here and ends the test.
        QCOMPARE(bodiesOf(result), (QStringList{"first", "second", "third", "fourth", "fifth", "sixth"}));
        QVERIFY(result->viaForm());
    }

    // The key god holds aliases alone, so a second read fetches the entries they point to by id.
    // The outcome is kept under the key, which is why another form of the same word needs no read.
    void aliasOnlyKeyAnswersTheAliasedEntriesAndServesOtherFormsFromTheCache()
    {
        DictionaryBackend backend;
        const auto possessive = runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("God\u2019s")));
        QCOMPARE(entryIdsOf(possessive), (QStringList{"en-god (deity), 1"}));
        QCOMPARE(possessive->entries.front().headword, QStringLiteral("God"));
        QVERIFY(possessive->viaForm());
        const QList<local::HttpRequest> reads = backend.takeReads(kEntries);
        QCOMPARE(reads.size(), 2);
        // The id itself contains a comma, a space and parentheses. Without the double quotes its
        // comma would separate two ids in the list.
        QCOMPARE(reads[1].queryValue("id"), QStringLiteral("in.(\"en-god (deity), 1\")"));
        QCOMPARE(reads[1].queryValue("order"), QStringLiteral("id.asc"));
        QVERIFY(!reads[1].hasQuery("limit"));

        const auto plain = runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("God")));
        QCOMPARE(plain->word, QStringLiteral("God"));
        QCOMPARE(plain->entries, possessive->entries);
        // The entries come from the cache, but the asked word and viaForm are worked out for this
        // call: the possessive counted as a form, while God equals the headword.
        QVERIFY(!plain->viaForm());
        QVERIFY(backend.takeReads(kEntries).isEmpty());
    }

    // A read that succeeds with nothing usable is remembered. Both stopping and stop lead to the
    // key stop, so the first lookup costs one read and the second none.
    void keyWithoutBodiesIsARecordedAbsence()
    {
        DictionaryBackend backend;
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("stopping"))), std::nullopt);
        QCOMPARE(backend.takeReads(kEntries).size(), 1);
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("stop"))), std::nullopt);
        QVERIFY(backend.takeReads(kEntries).isEmpty());
        // The index still knows the key: only the entries are absent.
        QVERIFY(runToEnd(dictionary().hasEntry(QStringLiteral("en"), QStringLiteral("stop"))));
    }

    void failedReadsAreAskedAgain_data()
    {
        QTest::addColumn<bool>("failAliasRead");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("readsPerLookup");
        QTest::newRow("the key's rows") << false << "carry" << 1;
        // The key god needs two reads. The first succeeds and the second fails, so both are
        // counted, and both are repeated by the next lookup.
        QTest::newRow("the aliased rows") << true << "god" << 2;
    }
    void failedReadsAreAskedAgain()
    {
        QFETCH(bool, failAliasRead);
        QFETCH(QString, word);
        QFETCH(int, readsPerLookup);
        DictionaryBackend backend;
        // The hook captures this by reference, so clearing it later lifts the failure without
        // installing another hook.
        bool failing = true;
        backend.setReadHook([&](const local::HttpRequest &request) {
            // The read of aliased rows is the one that filters id by a list, while the first read
            // filters by lookup_key and has no id filter.
            const bool aliasRead = request.queryValue("id").startsWith(QLatin1String("in."));
            // Decided anew for each read: 503 if this is the kind of read meant to fail, otherwise
            // 0, which switches the failure off. For god that gives 0 on the first read and 503 on
            // the second.
            backend.server().failTable(kEntries, "GET", failing && aliasRead == failAliasRead ? 503 : 0);
        });
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("en"), word)), std::nullopt);
        QCOMPARE(backend.takeReads(kEntries).size(), readsPerLookup);
        failing = false;
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("en"), word)).has_value(), true);
        // The caller sees the same empty result for a failure as for an absence, but a failure is
        // not recorded, so the full number of reads is made again.
        QCOMPARE(backend.takeReads(kEntries).size(), readsPerLookup);
    }

    void nonTextFieldFailsTheLookupAndKeepsNothing()
    {
        DictionaryBackend backend;
        // The second round shows that the exception left nothing behind: a cached result or
        // absence would make the read count 0.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY_THROWS_EXCEPTION(JsonError, runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("holiness"))));
            QCOMPARE(backend.takeReads(kEntries).size(), 1);
        }
    }

    // Removing the attached pronoun les from hablarles leaves the infinitive hablar, which is the
    // key.
    void spanishLookupReachesTheInfinitive()
    {
        DictionaryBackend backend;
        const auto result = runToEnd(dictionary().lookup(QStringLiteral("es"), QStringLiteral("hablarles")));
        QCOMPARE(entryIdsOf(result), (QStringList{"es-hablar-1"}));
        QVERIFY(result->viaForm());
        QCOMPARE(backend.takeReads(kEntries).front().queryValue("lang"), QStringLiteral("eq.es"));
    }

    // The French index lists the very word asked for, so an empty answer without reads shows that
    // the language is refused before the index matters.
    void otherLanguagesAskNothing()
    {
        DictionaryBackend backend;
        backend.assets().write(QStringLiteral("dictionary/fr.json"), QByteArray("{\"words\": [\"carry\"]}"));
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("fr"), QStringLiteral("carry"))), std::nullopt);
        QVERIFY(backend.takeReads(kEntries).isEmpty());
    }

    void unconfiguredBackendAnswersFromTheIndexAndKeepsNothing()
    {
        DictionaryBackend backend;
        backend.unconfigure();
        QVERIFY(runToEnd(dictionary().hasEntry(QStringLiteral("en"), QStringLiteral("carried"))));
        // Without a backend the lookup is empty, but this must not be recorded as an absence; the
        // same word has to find its entries after reconfigure.
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("carried"))), std::nullopt);
        QVERIFY(backend.takeReads(kEntries).isEmpty());
        backend.reconfigure();
        QCOMPARE(entryIdsOf(runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("carried")))),
                 (QStringList{"en-carry-1", "en-carry-2"}));
    }

    void brokenIndexIsReadAgainNextTime_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::newRow("missing") << QByteArray();
        // An empty array stands for no file at all: the test removes the index and writes nothing
        // in its place.
        QTest::newRow("not JSON") << QByteArray("{\"words\": [\"carry\"");
        QTest::newRow("not an object") << QByteArray("[\"carry\"]");
        QTest::newRow("words not a list") << QByteArray("{\"words\": \"carry\"}");
        // One wrong element spoils the whole index, so carry is not found although it is listed
        // correctly before the 3.
        QTest::newRow("a word that is not a text") << QByteArray("{\"words\": [\"carry\", 3]}");
    }
    void brokenIndexIsReadAgainNextTime()
    {
        QFETCH(QByteArray, index);
        DictionaryBackend backend;
        // Has to happen before the service is first asked, because an index that has loaded is not
        // read from disk again.
        QFile::remove(backend.assets().path() + QStringLiteral("/dictionary/en.json"));
        if (!index.isEmpty())
            backend.assets().write(QStringLiteral("dictionary/en.json"), index);
        QVERIFY(!runToEnd(dictionary().hasEntry(QStringLiteral("en"), QStringLiteral("carried"))));
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("carried"))), std::nullopt);
        // The service is not reset here, so the success that follows shows that the failed load
        // was not remembered.
        backend.copyFixtureAsset(QStringLiteral("dictionary/en.json"));
        QVERIFY(runToEnd(dictionary().hasEntry(QStringLiteral("en"), QStringLiteral("carried"))));
        QVERIFY(backend.takeReads(kEntries).isEmpty());
    }

    void indexIsReadOnceItLoaded()
    {
        DictionaryBackend backend;
        QVERIFY(runToEnd(dictionary().hasEntry(QStringLiteral("en"), QStringLiteral("carry"))));
        // With the file gone, the second hasEntry can be answered from memory alone.
        QVERIFY(QFile::remove(backend.assets().path() + QStringLiteral("/dictionary/en.json")));
        QVERIFY(runToEnd(dictionary().hasEntry(QStringLiteral("en"), QStringLiteral("carry"))));
        // An index without "words" is a loaded, empty index.
        backend.assets().write(QStringLiteral("dictionary/es.json"), QByteArray("{}"));
        QVERIFY(!runToEnd(dictionary().hasEntry(QStringLiteral("es"), QStringLiteral("hablar"))));
        backend.copyFixtureAsset(QStringLiteral("dictionary/es.json"));
        // The real index is back on disk, yet the answer stays no: the empty index counted as
        // loaded, unlike a broken one, which would be read again.
        QVERIFY(!runToEnd(dictionary().hasEntry(QStringLiteral("es"), QStringLiteral("hablar"))));
    }

    void shippedAssetsHoldNoDictionary()
    {
        // Not shipped is the normal state of this build, not a failure for the log.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("\\[DictionaryService\\]")));
        // No DictionaryBackend is built here, so the test drops what earlier lookups left in the
        // singleton by itself; a loaded fixture index would otherwise answer for the real folder.
        DictionaryService::instance().resetForTesting();
        // The real assets folder of the build, without the fixtures.
        QVERIFY(!QFile::exists(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/dictionary/en.json")));
        QCOMPARE(runToEnd(dictionary().keyFor(QStringLiteral("en"), QStringLiteral("carry"))), std::nullopt);
        QCOMPARE(runToEnd(dictionary().lookup(QStringLiteral("en"), QStringLiteral("carry"))), std::nullopt);
        // Keeps what was learnt from the real assets folder from reaching the tests that run
        // afterwards.
        DictionaryService::instance().resetForTesting();
    }
};

LECTORIO_TEST(DictionaryServiceTest)
#include "dictionary_service_test.moc"
