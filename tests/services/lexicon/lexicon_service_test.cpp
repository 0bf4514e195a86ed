/*
 * Checks how a Strong's number becomes a dictionary entry: LexiconService picks the sources that
 * fit the number's first letter, orders them, and moves on to the next when one lacks the word. A
 * source answers from a loaded file or, without one, from its backend table. LexiconBackend counts
 * those table reads, which lets the tests tell a remembered answer from a fresh one, and
 * StudyPackFixtures adds dictionary files from a pack. The service is one shared instance that
 * remembers hits and misses, so it is reset around each test.
 */
#include "lexicon_backend.h"
#include "services/lexicon/lexicon_service.h"
#include "services/word_study/study_pack_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Asks for the instance on each use and keeps no reference, because init() and cleanup() reset the
// service between tests.
LexiconService &lexiconUnderTest() { return LexiconService::instance(); }

// With no preferred ids the lookup takes the default priority order. Passing ids changes more than
// the order: such a lookup neither fills the remembered answers nor is served from them.
std::optional<LexiconEntryRecord> lexiconLookup(const QString &strong, const QStringList &preferred = {})
{
    // The lookup is a task, so it has to be driven to its end here; the read counts checked after
    // a call are complete only then.
    return runToEnd(lexiconUnderTest().lookupByStrong(strong, preferred));
}

QString lexiconField(const std::optional<QString> &value) { return value.value_or(QStringLiteral("<none>")); }

// Tests that depend on the program's own files alone must not call this, since the pack adds
// entries such as H9001 that those files lack.
void installLexiconDefinitions(StudyPackFixtures &fixtures)
{
    fixtures.install(QStringLiteral("lexicon-definitions"), QStringLiteral("lexicons"), QStringLiteral("assets/lexicons/"));
}

// Throws on an unknown id, so a renamed source stops the test here and never reaches the record
// checks with the wrong config.
const LexiconSourceConfig &lexiconSourceById(const QString &id)
{
    for (const LexiconSourceConfig &source : lexiconSourceCatalogue())
        if (source.id == id)
            return source;
    throw std::runtime_error("no lexicon source " + id.toStdString());
}

} // namespace

// Qt Test runs the private slots as tests, apart from init(), cleanup() and those ending in _data,
// which supply the rows for the slot of the same name.
class LexiconServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test and before each data row. Without it an entry or miss
    // remembered by one test would change the read counts of the next.
    void init() { LexiconService::resetForTesting(); }
    void cleanup() { LexiconService::resetForTesting(); }

    // No pack and no backend are set up here, so these entries come from the dictionaries the
    // program carries itself.
    void readsTheStrongsDictionariesOfTheBuild()
    {
        // The blanks and the lower case are deliberate: the number is trimmed and upper-cased
        // before the search, and the record carries the cleaned form G0026.
        const std::optional<LexiconEntryRecord> love = lexiconLookup(QStringLiteral(" g0026 "));
        QVERIFY(love);
        QCOMPARE(love->sourceId, QStringLiteral("greek-backup"));
        QCOMPARE(love->sourceLabel, QStringLiteral("Strong's Greek"));
        QCOMPARE(love->strongNumber, QStringLiteral("G0026"));
        QCOMPARE(lexiconField(love->lemma), QStringLiteral("ἀγάπη"));
        QCOMPARE(lexiconField(love->transliteration), QStringLiteral("agápē"));
        QCOMPARE(lexiconField(love->pronunciation), QStringLiteral("ag-ah'-pay"));
        QCOMPARE(lexiconField(love->etymology), QStringLiteral("from G25"));
        // Only the start of the usage is fixed. The second argument prints the actual text when
        // the check fails.
        QVERIFY2(lexiconField(love->usage).startsWith(QStringLiteral("(feast of) charity(-ably), dear, love")),
                 qPrintable(lexiconField(love->usage)));
        QCOMPARE(lexiconField(love->definition), QStringLiteral("love, i.e. affection or benevolence; specially (plural) a love-feast"));

        const std::optional<LexiconEntryRecord> god = lexiconLookup(QStringLiteral("H0430"));
        QVERIFY(god);
        QCOMPARE(god->sourceLabel, QStringLiteral("Strong's Hebrew"));
        QCOMPARE(lexiconField(god->lemma), QStringLiteral("אלהים"));
        QCOMPARE(lexiconField(god->transliteration), QStringLiteral("'ĕlôhîym"));
        QCOMPARE(lexiconField(god->etymology), QStringLiteral("Plural of H433"));
        // A brace in the usage would be markup from the dictionary that was not removed.
        QVERIFY(!lexiconField(god->usage).contains(QLatin1Char('{')));
        // Numbers are not padded or stripped: the files key four digits.
        QVERIFY(!lexiconLookup(QStringLiteral("G26")));
        // A number the dictionary marks as not used has no entry.
        QVERIFY(!lexiconLookup(QStringLiteral("G2717")));
    }

    // The ids must fit the number's first letter. Preferred ids come first in the order given, and
    // the remaining sources of that letter follow by priority.
    void ordersCandidatesByPreferenceThenPriority_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QChar>("first");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("greek by priority") << QStringList() << QChar(u'G')
                                           << QStringList{"greek-backup", "greek-thayer", "greek-primary", "greek-lsj"};
        QTest::newRow("hebrew by priority") << QStringList() << QChar(u'H')
                                            << QStringList{"hebrew-backup", "hebrew-bdb", "hebrew-primary"};
        // The preferred source moves to the front and is not repeated later; the other three keep
        // their priority order.
        QTest::newRow("lsj first") << QStringList{"greek-lsj"} << QChar(u'G')
                                   << QStringList{"greek-lsj", "greek-backup", "greek-thayer", "greek-primary"};
        // greek-lsj is dropped because the letter is H. The two listed Hebrew sources keep the
        // list's order, which puts hebrew-primary before hebrew-bdb against their priority, and
        // the unlisted hebrew-backup comes last.
        QTest::newRow("listed ones in list order") << QStringList{"hebrew-primary", "greek-lsj", "hebrew-bdb"} << QChar(u'H')
                                                   << QStringList{"hebrew-primary", "hebrew-bdb", "hebrew-backup"};
        // A letter without sources gives an empty list, which is why a lookup of X123 reads no
        // table.
        QTest::newRow("another letter") << QStringList() << QChar(u'X') << QStringList();
    }
    void ordersCandidatesByPreferenceThenPriority()
    {
        // QFETCH finds a column by the variable's name and type, so both must match the
        // addColumn() calls of the _data slot.
        QFETCH(QStringList, preferred);
        QFETCH(QChar, first);
        QFETCH(QStringList, ids);
        QStringList got;
        for (const LexiconSourceConfig &source : LexiconService::_orderedCandidates(preferred, first))
            got << source.id;
        QCOMPARE(got, ids);
    }

    // Follows the remembered answers from both sides: a preferred lookup leaves nothing behind for
    // the default order, and a default answer is not handed to a preferred lookup.
    void preferredOrderAsksLsjFirstAndLeavesTheCacheAlone()
    {
        LexiconBackend backend;
        const std::optional<LexiconEntryRecord> lsj = lexiconLookup(QStringLiteral("G0026"), {QStringLiteral("greek-lsj")});
        QVERIFY(lsj);
        QCOMPARE(lsj->sourceId, QStringLiteral("greek-lsj"));
        QCOMPARE(lexiconField(lsj->lemma), QStringLiteral("ἀγάπη"));
        QCOMPARE(lexiconField(lsj->gloss), QStringLiteral("love"));
        // One read is enough, as the preferred source holds the word.
        QCOMPARE(backend.reads(QStringLiteral("lexicon_greek_lsj")), 1);

        // An LSJ-only number found with a preference was not cached: the
        // default order reads the tables again, then remembers it.
        backend.server().seedRows(QStringLiteral("lexicon_greek_lsj"),
                                  Json::array({Json{{"strong_number", "G9001"}, {"headword", "λέξις"}}}));
        QCOMPARE(lexiconField(lexiconLookup(QStringLiteral("G9001"), {QStringLiteral("greek-lsj")})->lemma), QStringLiteral("λέξις"));
        // Thayer's, Abbott-Smith's table (its file is not installed), then LSJ.
        const int before = backend.totalReads();
        // The count goes up by three because the earlier preferred hit on G9001 was not kept. LSJ
        // is last by priority, so the two tables before it are asked first.
        QCOMPARE(lexiconLookup(QStringLiteral("G9001"))->sourceId, QStringLiteral("greek-lsj"));
        QCOMPARE(backend.totalReads() - before, 3);
        // Strong's comes first by priority but never costs a table read here, since its file is
        // loaded and answers for it.
        QCOMPARE(backend.reads(QStringLiteral("lexicon_greek_backup")), 0);
        // The second default lookup leaves the difference at three, so this time the answer came
        // from memory.
        QCOMPARE(lexiconLookup(QStringLiteral("G9001"))->sourceId, QStringLiteral("greek-lsj"));
        QCOMPARE(backend.totalReads() - before, 3);

        // A cached default answer is not what a preferred lookup gets.
        QCOMPARE(lexiconLookup(QStringLiteral("G0026"))->sourceId, QStringLiteral("greek-backup"));
        // G0026 was just remembered with greek-backup as its source. Had the preferred lookup used
        // that answer, it would report greek-backup here.
        QCOMPARE(lexiconLookup(QStringLiteral("G0026"), {QStringLiteral("greek-thayer")})->sourceId,
                 QStringLiteral("greek-thayer"));
    }

    // A miss may be remembered only if each source asked gave a real answer; otherwise a short
    // outage would hide a word until the next reset.
    void missesAreRememberedOnlyWhenEveryReadAnswered()
    {
        LexiconBackend backend;
        // No source has the letter X, so the candidate list is empty and the lookup ends without a
        // read, in either case of the letter.
        QVERIFY(!lexiconLookup(QStringLiteral("X123")));
        QVERIFY(!lexiconLookup(QStringLiteral("x123")));
        QCOMPARE(backend.totalReads(), 0);

        // Every Greek table but Strong's, whose file is loaded.
        QVERIFY(!lexiconLookup(QStringLiteral("G9998")));
        // The three reads are Thayer's, Abbott-Smith's and LSJ. The same number asked again must
        // leave the count at three.
        const int afterMiss = backend.totalReads();
        QCOMPARE(afterMiss, 3);
        QVERIFY(!lexiconLookup(QStringLiteral("G9998")));
        QCOMPARE(backend.totalReads(), afterMiss);

        // A failed read is no miss: once the table answers, the entry is found.
        backend.server().failTable(QStringLiteral("lexicon_greek_thayer"), "GET", 503);
        // To the caller a failed read looks like a miss, with no entry and no exception; the
        // difference is only that it is not remembered.
        QVERIFY(!lexiconLookup(QStringLiteral("G9997")));
        // Status 0 lifts the failure set above, so the table answers again.
        backend.server().failTable(QStringLiteral("lexicon_greek_thayer"), "GET", 0);
        backend.server().seedRows(QStringLiteral("lexicon_greek_thayer"),
                                  Json::array({Json{{"strong_number", "G9997"}, {"lemma", "ὕστερον"}}}));
        QCOMPARE(lexiconField(lexiconLookup(QStringLiteral("G9997"))->lemma), QStringLiteral("ὕστερον"));
    }

    // Once a source's file is loaded its table is not consulted, even for a number the file lacks.
    // The row seeded here exists only in the table and therefore must not be found.
    void aLoadedFileIsTheWholeAnswerOfItsSource()
    {
        LexiconBackend backend;
        backend.server().seedRows(QStringLiteral("lexicon_greek_backup"),
                                  Json::array({Json{{"strong_number", "G9996"}, {"lemma", "only in the table"}}}));
        // Preferring greek-backup does not limit the search to it: after the miss in its file the
        // other three Greek sources are read once each.
        QVERIFY(!lexiconLookup(QStringLiteral("G9996"), {QStringLiteral("greek-backup")}));
        QCOMPARE(backend.reads(QStringLiteral("lexicon_greek_backup")), 0);
        // Sources without a file always read their table.
        QCOMPARE(backend.reads(QStringLiteral("lexicon_greek_thayer")), 1);
        QCOMPARE(backend.reads(QStringLiteral("lexicon_greek_lsj")), 1);
        // A file that is not there falls back to its table.
        QCOMPARE(backend.reads(QStringLiteral("lexicon_greek_primary")), 1);
    }

    // lookupAllForStrong() does not stop at the first hit. It returns one entry for each source
    // that has the word, in the same order the single lookup would ask them.
    void readsEntriesOfEverySourceInCandidateOrder()
    {
        StudyPackFixtures fixtures;
        LexiconBackend backend;
        installLexiconDefinitions(fixtures);
        QStringList ids;
        for (const LexiconEntryRecord &entry : runToEnd(lexiconUnderTest().lookupAllForStrong(QStringLiteral("G0026"))))
            ids << entry.sourceId;
        // The inner parentheses are needed: the commas of a braced list would otherwise split it
        // into several macro arguments.
        QCOMPARE(ids, (QStringList{"greek-backup", "greek-thayer", "greek-primary", "greek-lsj"}));
        ids.clear();
        // The lower-case h shows that this lookup cleans the number too. The preferred
        // hebrew-primary moves ahead, and the others follow by priority.
        for (const LexiconEntryRecord &entry :
             runToEnd(lexiconUnderTest().lookupAllForStrong(QStringLiteral("h0430"), {QStringLiteral("hebrew-primary")})))
            ids << entry.sourceId;
        QCOMPARE(ids, (QStringList{"hebrew-primary", "hebrew-backup", "hebrew-bdb"}));
        // A number that is blank after trimming gives an empty list, not an error.
        QVERIFY(runToEnd(lexiconUnderTest().lookupAllForStrong(QStringLiteral("  "))).isEmpty());
    }

    // A pack's copy of a dictionary that lacks the word (the local backend's
    // holds one sample entry) or cannot be read does not hide the program's
    // own: the word falls back to the built-in Strong's dictionary.
    void aPackCopyWithoutTheWordFallsBackToTheBuiltInDictionary_data()
    {
        QTest::addColumn<QByteArray>("packCopy");
        // The copy parses, but its only key is G26, so a search for G0025 finds nothing in it.
        QTest::newRow("one sample entry") << QByteArray(R"({"G26": {"lemma": "ἀγάπη", "definition": "love"}})");
        // The text breaks off after the key, so parsing this copy fails. The result must be the
        // same as for a copy that merely lacks the word.
        QTest::newRow("unreadable") << QByteArray("{\"G0025\": ");
    }
    void aPackCopyWithoutTheWordFallsBackToTheBuiltInDictionary()
    {
        QFETCH(QByteArray, packCopy);
        StudyPackFixtures fixtures;
        // The file takes the path of greek-backup.json, so it stands in for the very dictionary
        // that the word is then expected from.
        fixtures.installFiles(QStringLiteral("lexicon-definitions"), {{QStringLiteral("assets/lexicons/greek-backup.json"), packCopy}});
        const std::optional<LexiconEntryRecord> loved = lexiconLookup(QStringLiteral("G0025"));
        QVERIFY(loved);
        // The source id stays greek-backup, although the entry did not come from the pack's copy.
        QCOMPARE(loved->sourceId, QStringLiteral("greek-backup"));
        QCOMPARE(lexiconField(loved->lemma), QStringLiteral("ἀγαπάω"));
    }

    // Dictionaries the backend refuses (as it answers an ended session with
    // 401) cost no word the program's own Strong's dictionary holds, whichever
    // source the reader prefers.
    void refusedTablesLeaveTheBuiltInDictionary_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::newRow("by priority") << QStringList();
        // Here a refused table is asked before Strong's. The 401 must not end the search; it has
        // to go on to the next candidate.
        QTest::newRow("Thayer first") << QStringList{QStringLiteral("greek-thayer")};
        QTest::newRow("LSJ, then Abbott-Smith") << QStringList{QStringLiteral("greek-lsj"), QStringLiteral("greek-primary")};
    }
    void refusedTablesLeaveTheBuiltInDictionary()
    {
        QFETCH(QStringList, preferred);
        LexiconBackend backend;
        // Each table of the catalogue is refused, so an entry can only come from a loaded file.
        for (const LexiconSourceConfig &source : lexiconSourceCatalogue())
            backend.server().failTable(source.table, "GET", 401);
        const std::optional<LexiconEntryRecord> loved = lexiconLookup(QStringLiteral("G0025"), preferred);
        QVERIFY(loved);
        QCOMPARE(loved->sourceId, QStringLiteral("greek-backup"));
        QCOMPARE(lexiconField(loved->lemma), QStringLiteral("ἀγαπάω"));
    }

    // Installing a pack must take effect on the running service without a reset, even for a number
    // that was looked up in vain before.
    void aPackInstalledAfterAMissIsReadAtOnce()
    {
        StudyPackFixtures fixtures;
        // This first miss matters: it proves that H9001 is not in the program's own files and
        // gives the service something it could wrongly remember.
        QVERIFY(!lexiconLookup(QStringLiteral("H9001")));
        const std::optional<LexiconEntryRecord> found = lexiconLookup(QStringLiteral("H0430"));
        QCOMPARE(found->sourceId, QStringLiteral("hebrew-backup"));

        installLexiconDefinitions(fixtures);
        const std::optional<LexiconEntryRecord> witness = lexiconLookup(QStringLiteral("H9001"));
        QVERIFY(witness);
        // hebrew-primary is last in the Hebrew priority order, so this hit also shows that the two
        // sources before it were passed over.
        QCOMPARE(witness->sourceId, QStringLiteral("hebrew-primary"));
        QCOMPARE(witness->strongNumber, QStringLiteral("H9001"));
        QCOMPARE(lexiconField(witness->morphology), QStringLiteral("Noun, masculine"));
        // What was found before keeps its entry.
        QCOMPARE(lexiconLookup(QStringLiteral("H0430"))->sourceId, QStringLiteral("hebrew-backup"));
        // The pack's BDB file is read; Strong's still comes first by default.
        QCOMPARE(lexiconLookup(QStringLiteral("H0802"), {QStringLiteral("hebrew-bdb")})->sourceId, QStringLiteral("hebrew-bdb"));
        QCOMPARE(lexiconLookup(QStringLiteral("H0802"))->sourceId, QStringLiteral("hebrew-backup"));
    }

    // Each row is one raw entry with the five expected fields. "KEY" is the number the caller
    // passes in, and it shows up in the result when the row has no usable number of its own.
    void shapesRowsIntoRecords_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>("fields"); // gloss, transliteration, usage, etymology, strong
        // A blank gloss counts as absent, so short_gloss fills it. The same short_gloss also fills
        // the transliteration, hence "love" twice.
        QTest::newRow("blank gloss takes the short gloss, twice")
            << QByteArray("{\"gloss\": \"  \", \"short_gloss\": \"love\", \"metadata\": {}}")
            << QStringList{"love", "love", "<none>", "<none>", "KEY"};
        // Metadata may arrive as a string that holds JSON. It is parsed first, then xlit is
        // trimmed to "agape", kjv_def becomes the usage and etymology is taken as it is.
        QTest::newRow("metadata as JSON text")
            << QByteArray("{\"metadata\": \"{\\\"xlit\\\": \\\" agape \\\", \\\"kjv_def\\\": \\\"charity\\\", \\\"etymology\\\": \\\"root\\\"}\"}")
            << QStringList{"<none>", "agape", "charity", "root", "KEY"};
        // Broken metadata does not spoil the rest of the row. short_definition serves as the gloss
        // here but, unlike short_gloss, does not fill the transliteration.
        QTest::newRow("metadata that is no JSON is empty")
            << QByteArray("{\"short_definition\": \"to love\", \"metadata\": \"{not json\"}")
            << QStringList{"to love", "<none>", "<none>", "<none>", "KEY"};
        // The usage is "used" from entry, not "x" from kjv_usage, and the etymology is "derived"
        // from body, not "y". The row's strong field replaces KEY.
        QTest::newRow("entry and body win over the metadata")
            << QByteArray("{\"strong\": \"G0001\", \"entry\": \"used\", \"body\": \"derived\", \"metadata\": {\"kjv_usage\": \"x\", \"derivation\": \"y\"}}")
            << QStringList{"<none>", "<none>", "used", "derived", "G0001"};
        // The number 7 is not text, so KEY stays; the array in gloss is skipped in favour of
        // short_gloss, and a metadata array gives nothing.
        QTest::newRow("values that are not text are ignored")
            << QByteArray("{\"strong_number\": 7, \"gloss\": [\"a\"], \"short_gloss\": \"b\", \"metadata\": [1]}")
            << QStringList{"b", "b", "<none>", "<none>", "KEY"};
    }
    void shapesRowsIntoRecords()
    {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, fields);
        // Calls the conversion directly, without a lookup, so the shape of a row is tested apart
        // from files, tables and remembered answers.
        const LexiconEntryRecord record =
            LexiconService::_rowToRecord(lexiconSourceById(QStringLiteral("greek-thayer")), Json::parse(row.toStdString()),
                                         QStringLiteral("KEY"));
        QCOMPARE(record.sourceLabel, QStringLiteral("Thayer's Greek"));
        QCOMPARE((QStringList{lexiconField(record.gloss), lexiconField(record.transliteration), lexiconField(record.usage),
                              lexiconField(record.etymology), record.strongNumber}),
                 fields);
    }

    // The text carries the type name as a prefix, and none has a text as well, not an empty
    // string.
    void namesBdbGenders()
    {
        QCOMPARE(bdbHeadGenderText(BdbHeadGender::masculine), QStringLiteral("BdbHeadGender.masculine"));
        QCOMPARE(bdbHeadGenderText(BdbHeadGender::feminine), QStringLiteral("BdbHeadGender.feminine"));
        QCOMPARE(bdbHeadGenderText(BdbHeadGender::both), QStringLiteral("BdbHeadGender.both"));
        QCOMPARE(bdbHeadGenderText(BdbHeadGender::none), QStringLiteral("BdbHeadGender.none"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the .moc file included below must follow the
// class for its meta-object code to be compiled.
LECTORIO_TEST(LexiconServiceTest)
#include "lexicon_service_test.moc"
