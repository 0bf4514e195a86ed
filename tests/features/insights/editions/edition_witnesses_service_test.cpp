/*
 * Runs the service that compares a chapter's verses across editions against a local backend,
 * built-in fixture assets and a scripted network. Each test asks for a comparison and reads one
 * row per edition, with one reading per verse. The backend, the assets, the network and the
 * service's kept comparisons are shared by all tests, and QtTest runs them in the order they are
 * declared. That order matters: the first comparison needs SBLGNT still unserved, and the
 * Septuagint map is installed part-way through. The network's count of checks shows whether a
 * comparison was run or answered from a kept or pending one.
 */
#include "constants/bible_translations.h"
#include "editions_fixtures.h"
#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/application/insights_providers.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/connectivity/connectivity_service.h"
#include "support/fixture_assets.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using R = WitnessReading;

// In the order the service lists its rows, base first; idsOf() is compared with this list as it
// stands, so the order counts.
const QStringList kJohnEditions{"sblgnt", "srgnt", "nestle1904", "wh", "tisch", "byz", "tr"};
// The editions the apparatus names that have no text of their own.
const QStringList kApparatusOnly{"treg", "niv"};
// What the backend holds for Genesis. Targum Jonathan is left out on purpose: its row still
// appears, read as unavailable, and keeps these comparisons incomplete.
const QStringList kGenesisEditions{"wlc", "miqra", "aleppo", "swete", "onkelos"};

QStringList idsOf(const EditionWitnesses &witnesses)
{
    QStringList ids;
    for (const EditionWitness &row : witnesses.witnesses)
        ids.append(row.id);
    return ids;
}

// Returns a reference into the comparison passed in, so that must outlive it; the tests keep it in
// a local. An unknown id gives an empty row instead of a crash, so row order and presence are
// checked apart, through idsOf().
const EditionWitness &rowOf(const EditionWitnesses &witnesses, const QString &id)
{
    for (const EditionWitness &row : witnesses.witnesses)
        if (row.id == id)
            return row;
    static const EditionWitness none;
    return none;
}

// The row's readings in the order of the compared verses.
QList<R> readingsOf(const EditionWitnesses &witnesses, const QString &id)
{
    // One entry for each verse asked for, in the order asked, so a position in the result is a
    // position in the request and not a verse number.
    QList<R> out;
    const EditionWitness &row = rowOf(witnesses, id);
    for (const int verse : witnesses.verses)
        out.append(row.readingAt(verse));
    return out;
}


// A Hebrew-numbered book whose every verse reads as its edition and its own place ("wlc 51:3").
QByteArray numberedBook(const QString &edition, const QString &book, const QList<std::pair<int, int>> &chapters)
{
    // Chapters come as number and verse count: {51, 21} writes verses 51:1 to 51:21. Since the
    // text names its own place, a test can see which verse a row was really read from.
    QJsonArray chapterArray;
    for (const auto &[chapter, verses] : chapters) {
        QJsonArray verseArray;
        for (int verse = 1; verse <= verses; ++verse)
            verseArray.append(QJsonObject{{"number", verse}, {"text", edition + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse)}});
        chapterArray.append(QJsonObject{{"number", chapter}, {"verses", verseArray}});
    }
    return QJsonDocument(QJsonObject{{"id", book}, {"name", book}, {"translation", edition}, {"chapters", chapterArray}})
        .toJson(QJsonDocument::Compact);
}

// The books these Hebrew editions number otherwise than the English, as far as the rows below read them.
const QList<std::pair<QString, QList<std::pair<int, int>>>> kHebrewNumberedBooks{
    {"psalms", {{3, 9}, {13, 6}, {23, 6}, {51, 21}}},
    {"malachi", {{3, 24}}},
    {"joel", {{2, 27}, {3, 5}, {4, 21}}},
    {"1-kings", {{4, 20}, {5, 32}}},
};
// These three get all four books above, and the tests expect them to number verses alike.
const QStringList kHebrewNumberedEditions{"wlc", "miqra", "aleppo"};

} // namespace

// Lets a test data table carry a list of readings as a column. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace, with the full type name.
Q_DECLARE_METATYPE(QList<lectorio::WitnessReading>)

// Fixtures served from the local backend's "bibles" bucket as downloadable
// editions; the readings, coverage, maps and notes as built-in assets.
class EditionWitnessesServiceTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalBackendEnv> _backend;
    // Stands in for the built-in assets; tests may add files to it while running, as the Genesis
    // test does with the Septuagint map.
    std::unique_ptr<FixtureAssets> _assets;
    // Downloads land here through LECTORIO_DATA_DIR, and the directory is removed together with
    // the test object.
    QTemporaryDir _data;
    // Shared with ConnectivityService, so a test can switch the network and read the count of
    // checks on the same object the service asks.
    std::shared_ptr<ScriptedConnectivitySource> _network;
    // The environment belongs to the whole process, so both variables are remembered here and put
    // back at the end.
    QByteArray _previousUrl;
    QByteArray _previousData;

    // Goes through the service's single instance and waits for the result. A comparison kept by
    // one test can therefore answer a later one that asks for the same book, chapter, base and
    // verses.
    EditionWitnesses compare(const QString &book, int chapter, const QString &translation, const QList<int> &verses)
    {
        return runToEnd(EditionWitnessesService::instance().compare(BibleJsonService::instance(), book, chapter,
                                                                    translation, verses));
    }

    // Puts one book of an edition on the backend together with the edition's index, for example
    // translations/wh/index.json and translations/wh/books/john.json.
    void serve(const QString &edition, const QString &book)
    {
        const QString prefix = QStringLiteral("translations/") + edition + QLatin1Char('/');
        _backend->server().putObject(QStringLiteral("bibles"), prefix + QStringLiteral("index.json"),
                                     editionsFixture(QStringLiteral("bibles/%1/index.json").arg(edition)));
        _backend->server().putObject(QStringLiteral("bibles"), prefix + QStringLiteral("books/") + book + QStringLiteral(".json"),
                                     editionsFixture(QStringLiteral("bibles/%1/books/%2.json").arg(edition, book)));
    }

    // The asset keeps the fixture's relative path, so one name serves for both.
    void installReadings(const QString &name)
    {
        _assets->write(QStringLiteral("readings/") + name, editionsFixture(QStringLiteral("readings/") + name));
    }

    // Changes only what the network source reports. The backend keeps running, so an edition read
    // as unavailable offline is one the service did not fetch.
    void setOffline(bool offline)
    {
        _network->setCurrent(offline ? QList<ConnectionKind>{ConnectionKind::none} : QList<ConnectionKind>{ConnectionKind::wifi});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Loaders and service are single instances that may hold results from another test class
        // in this process, so both are emptied before the fixtures go in.
        resetEditionLoaders();
        EditionWitnessesService::instance().resetForTesting();
        // The backend has to run before its address can go into the environment below.
        _backend = std::make_unique<LocalBackendEnv>();
        // Read before the two qputenv() calls, which overwrite them.
        _previousUrl = qgetenv("SUPABASE_URL");
        _previousData = qgetenv("LECTORIO_DATA_DIR");
        qputenv("SUPABASE_URL", _backend->server().url().toString().toUtf8());
        qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8());
        _assets = std::make_unique<FixtureAssets>();
        // The Septuagint map comes later: without it the comparison has no Swete row.
        for (const QString name : {"john.json", "genesis.json", "dss_coverage.json",
                                   "bsb_text_basis.json", "rotherham_versions.json"})
            installReadings(name);
        // SBLGNT is served only once the first test has seen it missing.
        for (const QString &edition : kJohnEditions.mid(1))
            serve(edition, QStringLiteral("john"));
        // This also puts up the index of each of these editions; the loop below adds just books
        // and relies on it.
        for (const QString &edition : kGenesisEditions)
            serve(edition, QStringLiteral("genesis"));
        for (const QString &edition : kHebrewNumberedEditions)
            for (const auto &[book, chapters] : kHebrewNumberedBooks)
                _backend->server().putObject(QStringLiteral("bibles"),
                                             QStringLiteral("translations/%1/books/%2.json").arg(edition, book),
                                             numberedBook(edition, book, chapters));
        _network = std::make_shared<ScriptedConnectivitySource>();
        ConnectivityService::instance().setSourceForTesting(_network);
    }

    void cleanupTestCase()
    {
        // The scripted source is taken out of the service first, before the fixtures it worked
        // with go.
        ConnectivityService::instance().setSourceForTesting(nullptr);
        EditionWitnessesService::instance().resetForTesting();
        resetEditionLoaders();
        // Removed after the loaders are reset, so none of them still holds data read from these
        // assets.
        _assets.reset();
        qputenv("SUPABASE_URL", _previousUrl);
        qputenv("LECTORIO_DATA_DIR", _previousData);
    }

    void theBaseEditionFollowsTheTestamentAndTheReader_data()
    {
        // The King James family (kjv, geneva, nkjv) reads against the Received Text in the New
        // Testament and other readers against the SBLGNT. In the Old Testament the base is the WLC
        // whoever reads.
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("base");
        QTest::newRow("kjv reader, New Testament") << QStringLiteral("john") << QStringLiteral("kjv") << QStringLiteral("tr");
        QTest::newRow("geneva") << QStringLiteral("romans") << QStringLiteral("geneva") << QStringLiteral("tr");
        QTest::newRow("nkjv") << QStringLiteral("revelation") << QStringLiteral("nkjv") << QStringLiteral("tr");
        QTest::newRow("capitals are another id") << QStringLiteral("john") << QStringLiteral("KJV") << QStringLiteral("sblgnt");
        QTest::newRow("web") << QStringLiteral("john") << QStringLiteral("web") << QStringLiteral("sblgnt");
        QTest::newRow("bsb") << QStringLiteral("acts") << QStringLiteral("bsb") << QStringLiteral("sblgnt");
        QTest::newRow("Old Testament, kjv") << QStringLiteral("genesis") << QStringLiteral("kjv") << QStringLiteral("wlc");
        QTest::newRow("Old Testament, web") << QStringLiteral("malachi") << QStringLiteral("web") << QStringLiteral("wlc");
    }

    void theBaseEditionFollowsTheTestamentAndTheReader()
    {
        QFETCH(QString, book);
        QFETCH(QString, translation);
        QFETCH(QString, base);
        // Worked out from the two ids alone, with no text read, so books without a fixture, such
        // as Romans, can be asked about.
        QCOMPARE(EditionWitnessesService::baseEditionFor(book, translation), base);
    }

    // Runs first: SBLGNT is not served yet.
    void aComparisonThatCouldNotReadAnEditionIsAskedForAgain()
    {
        const QList<int> verses{1, 2, 3};
        // Nothing has been downloaded yet, so offline no edition has a text to read.
        setOffline(true);
        const EditionWitnesses offline = compare("john", 1, "web", verses);
        // Seven rows, without Treg and NIV: those are judged by the SBLGNT, which could not be
        // read here. Once it is served they join the list.
        QCOMPARE(idsOf(offline), kJohnEditions);
        for (const QString &edition : kJohnEditions)
            QCOMPARE(readingsOf(offline, edition), QList<R>(3, R::unavailable));
        // The comparison says it was not kept, so the dashboard asks again.
        QVERIFY(!offline.complete);

        setOffline(false);
        // The count goes up by one for each comparison that is really run, however many editions
        // it reads. It is taken after the offline run, so that one is not counted.
        const int checks = _network->checks;
        const EditionWitnesses online = compare("john", 1, "web", verses);
        QCOMPARE(_network->checks, checks + 1);
        // Without the base a readable verse is only there: nothing says it agrees.
        QCOMPARE(readingsOf(online, "sblgnt"), QList<R>(3, R::unavailable));
        QVERIFY(!online.complete);
        QCOMPARE(readingsOf(online, "tr"), QList<R>(3, R::present));
        // Verse 2 is only white space in this edition. That counts as absent, and it can be told
        // without a base to compare with.
        QCOMPARE(readingsOf(online, "nestle1904"), (QList<R>{R::present, R::absent, R::present}));

        // Now the edition missing before can be read, and the same question gives a full answer;
        // had the service kept the incomplete one, the rows below would still say unavailable.
        serve(QStringLiteral("sblgnt"), QStringLiteral("john"));
        const EditionWitnesses served = compare("john", 1, "web", verses);
        QCOMPARE(_network->checks, checks + 2);
        QCOMPARE(readingsOf(served, "sblgnt"), QList<R>(3, R::agrees));
        QVERIFY(served.complete);
        QCOMPARE(rowOf(served, "sblgnt").texts.value(2), editionsFixtureVerse("sblgnt", "john", 1, 2));

        // Read in full, it is kept.
        const EditionWitnesses again = compare("john", 1, "web", verses);
        // Still two: the complete comparison answers without asking the network again.
        QCOMPARE(_network->checks, checks + 2);
        QCOMPARE(readingsOf(again, "sblgnt"), QList<R>(3, R::agrees));
    }

    void callersWithTheSameBaseShareOneComparison()
    {
        // Running tally of the comparisons really run: 1 for geneva and kjv together, still 1
        // after nkjv, 2 for the verses turned round, 3 for the Genesis pair and 4 when Genesis is
        // asked for once more.
        const int checks = _network->checks;
        // Both tasks are created before either is run to its end, so the second asks while the
        // first is still pending.
        SharedTask<EditionWitnesses> geneva(
            EditionWitnessesService::instance().compare(BibleJsonService::instance(), "john", 1, "geneva", {4, 5}));
        SharedTask<EditionWitnesses> kjv(
            EditionWitnessesService::instance().compare(BibleJsonService::instance(), "john", 1, "kjv", {4, 5}));
        const EditionWitnesses first = runToEnd(geneva.get());
        const EditionWitnesses second = runToEnd(kjv.get());
        QCOMPARE(_network->checks, checks + 1);
        // The translations differ, but the base is the same, and it is the base that decides
        // whether a comparison can be shared.
        QCOMPARE(first.baseEdition, QStringLiteral("tr"));
        QCOMPARE(second.baseEdition, QStringLiteral("tr"));
        QCOMPARE(readingsOf(second, "tisch"), readingsOf(first, "tisch"));
        (void)compare("john", 1, "nkjv", {4, 5});
        QCOMPARE(_network->checks, checks + 1);
        // The verses, in their order, are part of what is compared.
        (void)compare("john", 1, "kjv", {5, 4});
        QCOMPARE(_network->checks, checks + 2);

        // One that will not be kept (Targum Jonathan has no Genesis) is still shared while pending.
        SharedTask<EditionWitnesses> genesisKjv(
            EditionWitnessesService::instance().compare(BibleJsonService::instance(), "genesis", 1, "kjv", {1}));
        SharedTask<EditionWitnesses> genesisWeb(
            EditionWitnessesService::instance().compare(BibleJsonService::instance(), "genesis", 1, "web", {1}));
        (void)runToEnd(genesisKjv.get());
        (void)runToEnd(genesisWeb.get());
        QCOMPARE(_network->checks, checks + 3);
        (void)compare("genesis", 1, "kjv", {1});
        // Sharing ends with the pending run. As the result was incomplete, the next caller starts
        // over.
        QCOMPARE(_network->checks, checks + 4);
    }

    void newTestamentEditionsReadAgainstTheBase_data()
    {
        // The readings column holds verses 1 to 5 in that order, so the fourth entry is verse 4.
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QList<R>>("readings");
        QTest::newRow("base") << QStringLiteral("sblgnt") << QList<R>(5, R::agrees);
        QTest::newRow("same words") << QStringLiteral("srgnt") << QList<R>(5, R::agrees);
        // The verse is there by number but holds no words, and so reads as absent, not as
        // differing.
        QTest::newRow("white-space verse") << QStringLiteral("nestle1904") << QList<R>{R::agrees, R::absent, R::agrees, R::agrees, R::agrees};
        QTest::newRow("unaccented, a verse lacking") << QStringLiteral("wh") << QList<R>{R::agrees, R::agrees, R::agrees, R::agrees, R::absent};
        // A single changed word in verse 4 is enough for differs; the agreement is not a matter of
        // degree.
        QTest::newRow("one word of twelve") << QStringLiteral("tisch") << QList<R>{R::agrees, R::agrees, R::agrees, R::differs, R::agrees};
        QTest::newRow("case and punctuation") << QStringLiteral("byz") << QList<R>(5, R::agrees);
        QTest::newRow("received text") << QStringLiteral("tr") << QList<R>(5, R::agrees);
    }

    void newTestamentEditionsReadAgainstTheBase()
    {
        QFETCH(QString, edition);
        QFETCH(QList<R>, readings);
        // The web reader's base is the SBLGNT, so that row agrees with itself throughout.
        const EditionWitnesses john = compare("john", 1, "web", {1, 2, 3, 4, 5});
        QCOMPARE(idsOf(john), kJohnEditions + kApparatusOnly);
        QCOMPARE(john.baseEdition, QStringLiteral("sblgnt"));
        QCOMPARE(readingsOf(john, edition), readings);
        const EditionWitness &row = rowOf(john, edition);
        // A row read from the edition's own text is not synthetic; one put together from the
        // apparatus is.
        QVERIFY(!row.isSynthetic && !row.isVersion);
        QCOMPARE(row.label, translationById(edition)->abbreviation);
        QCOMPARE(row.name, translationById(edition)->name);
        // Comparing ignores accents, case and punctuation, but the text handed out is the
        // edition's own, unaltered. This is what keeps byz agreeing while its row still shows its
        // own capitals.
        for (const int verse : john.verses)
            QCOMPARE(row.texts.value(verse), editionsFixtureVerse(edition, "john", 1, verse));
        QVERIFY(john.readings.isNewTestament());
        QVERIFY(john.textBasis.isEmpty());
    }

    // An edition the apparatus names reads with the SBLGNT but where a unit
    // lists it among the alternatives; without the reader's base text, the
    // SBLGNT is the base.
    void editionsKnownOnlyFromTheApparatus()
    {
        const QList<int> verses{1, 2, 3, 4, 5};
        const EditionWitnesses john = compare("john", 1, "web", verses);
        QCOMPARE(readingsOf(john, "treg"), (QList<R>{R::differs, R::agrees, R::agrees, R::differs, R::agrees}));
        QCOMPARE(readingsOf(john, "niv"), QList<R>(5, R::agrees));
        const EditionWitness &treg = rowOf(john, "treg");
        // A synthetic row has readings but no texts, since the apparatus tells where an edition
        // departs and not what its verse says in full.
        QVERIFY(treg.isSynthetic && treg.texts.isEmpty());
        QCOMPARE(treg.label, QStringLiteral("Treg"));
        // WH's own text is read, not the apparatus: it lacks verse 5.
        QVERIFY(!rowOf(john, "wh").isSynthetic);

        // Downloaded while still online, so that it is the one New Testament text within reach
        // once the network is off.
        runToEnd(RemoteBibleService::instance().download(QStringLiteral("sblgnt"), {}));
        setOffline(true);
        // A kjv reader's base would be tr, which is not downloaded, so the SBLGNT takes its place
        // as the base.
        const EditionWitnesses offline = compare("john", 1, "kjv", verses);
        QCOMPARE(offline.baseEdition, QStringLiteral("sblgnt"));
        QCOMPARE(readingsOf(offline, "sblgnt"), QList<R>(5, R::agrees));
        QCOMPARE(readingsOf(offline, "tr"), QList<R>(5, R::unavailable));
        // From its own text WH lacks verse 5. From the apparatus it agrees there too, because no
        // unit names it as departing.
        QCOMPARE(readingsOf(offline, "wh"), QList<R>(5, R::agrees));
        QVERIFY(rowOf(offline, "wh").isSynthetic);
        QCOMPARE(rowOf(offline, "byz").label, QStringLiteral("RP"));
        // The two sources part here: by its served text byz agrees in all five verses, by the
        // apparatus it differs in verses 3 to 5. An edition's own text wins whenever it can be
        // read.
        QCOMPARE(readingsOf(offline, "byz"), (QList<R>{R::agrees, R::agrees, R::differs, R::differs, R::differs}));
        QCOMPARE(idsOf(offline), kJohnEditions + kApparatusOnly);
        // Later tests expect to be online and without this download, so both are undone, in this
        // order.
        setOffline(false);
        RemoteBibleService::instance().removeDownload(QStringLiteral("sblgnt"));
    }

    void aChapterWithNoneOfTheVersesIsUnavailable()
    {
        // WH lacks verse 5; with verse 6, which no fixture has, nothing of its chapter is left.
        const EditionWitnesses tail = compare("john", 1, "web", {5, 6});
        QCOMPARE(readingsOf(tail, "wh"), QList<R>(2, R::unavailable));
        // SBLGNT has verse 5, so its chapter counts as read and the lacking verse 6 is absent. For
        // WH neither verse is left, and the same gap reads as unavailable.
        QCOMPARE(readingsOf(tail, "sblgnt"), (QList<R>{R::agrees, R::absent}));
        QCOMPARE(rowOf(tail, "sblgnt").texts.value(6), QString());
        // No edition has a text of John 2 here, so as in the offline case the apparatus rows stay
        // away.
        const EditionWitnesses later = compare("john", 2, "web", {1});
        QCOMPARE(readingsOf(later, "tr"), QList<R>{R::unavailable});
        QCOMPARE(idsOf(later), kJohnEditions);
    }

    void genesisAddsTheQereAndTheScrolls()
    {
        // A map this installation does not include is no failure: the comparison names what it lacks.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("load failed")));
        const QList<int> verses{1, 2, 3};
        // Asked before the map is installed. Swete is served by the backend, yet without the map
        // its verses cannot be placed, so the row is left out and notCompared says why.
        const EditionWitnesses withoutMap = compare("genesis", 1, "kjv", verses);
        QCOMPARE(idsOf(withoutMap), (QStringList{"wlc", "miqra", "aleppo", "onkelos", "targum-jonathan", "qere", "dss"}));
        QCOMPARE(withoutMap.notCompared,
                 QStringList{QStringLiteral("the Septuagint: its verse map is not included in this installation")});

        // The very next comparison must find the map: neither its absence nor the result without
        // it may be remembered.
        installReadings(QStringLiteral("lxx_versification.json"));
        const EditionWitnesses genesis = compare("genesis", 1, "kjv", verses);
        // Swete now takes its place after the Hebrew editions and before the Targums.
        QCOMPARE(idsOf(genesis),
                 (QStringList{"wlc", "miqra", "aleppo", "swete", "onkelos", "targum-jonathan", "qere", "dss"}));
        QCOMPARE(genesis.baseEdition, QStringLiteral("wlc"));
        QVERIFY(genesis.notCompared.isEmpty());
        QCOMPARE(readingsOf(genesis, "wlc"), QList<R>(3, R::agrees));
        // Accents, maqaf and a layout mark differ; the letters agree.
        QCOMPARE(readingsOf(genesis, "miqra"), QList<R>(3, R::agrees));
        QCOMPARE(readingsOf(genesis, "aleppo"), QList<R>(3, R::agrees));
        // 1:3 is noted as a Septuagint reading (the note is made up).
        QCOMPARE(readingsOf(genesis, "swete"), (QList<R>{R::present, R::present, R::differs}));
        // A version is in another language than the base, so its words are not compared: a verse
        // that can be read is present, and differs comes from a note.
        QVERIFY(rowOf(genesis, "swete").isVersion);
        QCOMPARE(readingsOf(genesis, "onkelos"), (QList<R>{R::present, R::absent, R::absent}));
        // Never served, so it cannot be read. Absent would claim that its text is known to lack
        // the verses.
        QCOMPARE(readingsOf(genesis, "targum-jonathan"), QList<R>(3, R::unavailable));
        QCOMPARE(readingsOf(genesis, "qere"), QList<R>(3, R::agrees));

        const EditionWitness &qere = rowOf(genesis, "qere");
        // Built from notes on the Hebrew text, hence synthetic, but not a translation, hence no
        // version.
        QVERIFY(qere.isSynthetic && !qere.isVersion);
        QCOMPARE(qere.label, QStringLiteral("QERE"));
        QCOMPARE(qere.name, QStringLiteral("Masoretic Qere (margin)"));
        QVERIFY(qere.texts.isEmpty());

        // 1:1 has a Dead Sea alternative in the apparatus, 1:2 a manuscript, 1:3 a quotation only.
        const EditionWitness &dss = rowOf(genesis, "dss");
        // The three outcomes side by side: an alternative gives differs, a surviving manuscript
        // without one gives present, and a mere quotation gives notExtant.
        QCOMPARE(readingsOf(genesis, "dss"), (QList<R>{R::differs, R::present, R::notExtant}));
        QCOMPARE(dss.texts.value(1), QStringLiteral("4QGen\u1D47 \u00B7 4QGen\u1D4D \u00B7 4Q252"));
        // The row names the scroll that quotes the verse even though the reading is notExtant, so
        // text in this row does not mean that the verse survives.
        QCOMPARE(dss.texts.value(3), QStringLiteral("4Q252"));
        QCOMPARE(dss.label, QStringLiteral("DSS"));
        QCOMPARE(dss.name, QStringLiteral("Dead Sea Scrolls"));

        QCOMPARE(genesis.textBasis.count(), 1);
        // The note is found under verse 3, one of the three asked for.
        QCOMPARE(genesis.textBasis.notes.first().verse, 3);
        QVERIFY(!genesis.readings.isNewTestament());
    }

    void versesMoveIntoTheHebrewAndGreekNumbering()
    {
        // English 31:55 is 32:1 in the Hebrew and the Septuagint.
        const EditionWitnesses laban = compare("genesis", 31, "kjv", {55});
        // The texts are kept under the reader's verse: 55 is the key although the words come from
        // 32:1. Looking them up under the Hebrew number would find nothing.
        QCOMPARE(rowOf(laban, "wlc").texts.value(55), editionsFixtureVerse("wlc", "genesis", 32, 1));
        QCOMPARE(readingsOf(laban, "aleppo"), QList<R>{R::agrees});
        QCOMPARE(rowOf(laban, "swete").texts.value(55), editionsFixtureVerse("swete", "genesis", 32, 1));
        QCOMPARE(readingsOf(laban, "swete"), QList<R>{R::present});
        // The notes name the scrolls there, though no scroll preserves it.
        QCOMPARE(readingsOf(laban, "dss"), QList<R>{R::differs});
        // A reading can be there without a text: the notes give differs, but there is no scroll to
        // name.
        QVERIFY(!rowOf(laban, "dss").texts.contains(55));

        // 2:4 has no Septuagint counterpart (and a 1902 note), 2:5's chapter is text, 2:6 is unreliable.
        const EditionWitnesses second = compare("genesis", 2, "kjv", {4, 5, 6});
        // Absent and unavailable are kept apart: verse 4 is known to have no counterpart, while
        // for verse 6 the map cannot be relied on to say.
        QCOMPARE(readingsOf(second, "swete"), (QList<R>{R::absent, R::absent, R::unavailable}));
        QCOMPARE(readingsOf(second, "wlc"), QList<R>(3, R::unavailable));
        QCOMPARE(readingsOf(second, "dss"), QList<R>(3, R::notExtant));

        const EditionWitnesses flood = compare("genesis", 8, "kjv", {16, 17});
        // The margin follows the text at 8:16 and departs from it at 8:17, the one place in these
        // tests where the Qere row differs.
        QCOMPARE(readingsOf(flood, "qere"), (QList<R>{R::agrees, R::differs}));
    }

    void aHebrewEditionShowsTheVerseItsNumberingHolds_data()
    {
        // The last column is the place in the Hebrew numbering. Each edition's name is put before
        // it to give the text expected, such as "wlc 3:2".
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("hebrew");
        // A titled psalm's Hebrew counts its title as a verse (two for Psalm 51); the
        // English reader's verse is what follows it.
        QTest::newRow("kjv Psalm 3:1") << "kjv" << "psalms" << 3 << 1 << "3:2";
        // The title moves the psalm by one verse, so English verse 8 is the ninth and last of the
        // Hebrew chapter.
        QTest::newRow("kjv Psalm 3:8") << "kjv" << "psalms" << 3 << 8 << "3:9";
        QTest::newRow("web Psalm 51:1") << "web" << "psalms" << 51 << 1 << "51:3";
        // Shifted by two: 19 becomes 21, the last verse the numbered book holds.
        QTest::newRow("kjv Psalm 51:19") << "kjv" << "psalms" << 51 << 19 << "51:21";
        // A plain shift by one would ask for 13:7, but the Hebrew psalm ends at verse 6.
        QTest::newRow("kjv Psalm 13:6, half of a Hebrew verse") << "kjv" << "psalms" << 13 << 6 << "13:6";
        // Here the title takes no verse of its own, so the numbers stay as they are; a titled
        // psalm does not always shift.
        QTest::newRow("kjv Psalm 23:1, a title sharing its verse") << "kjv" << "psalms" << 23 << 1 << "23:1";
        // Hebrew Malachi has no fourth chapter: English 4:1 to 4:6 continue chapter 3 as verses 19
        // to 24.
        QTest::newRow("kjv Malachi 4:1") << "kjv" << "malachi" << 4 << 1 << "3:19";
        QTest::newRow("web Malachi 4:6") << "web" << "malachi" << 4 << 6 << "3:24";
        // The Hebrew ends chapter 2 at verse 27, so English 2:28 opens chapter 3, and the English
        // chapter 3 moves on to 4 in the next row.
        QTest::newRow("kjv Joel 2:28") << "kjv" << "joel" << 2 << 28 << "3:1";
        QTest::newRow("kjv Joel 3:1") << "kjv" << "joel" << 3 << 1 << "4:1";
        // Hebrew chapter 4 ends at verse 20, so English 4:21 is 5:1. The fourteen verses 4:21 to
        // 4:34 come first in chapter 5, which puts English 5:1 at 5:15.
        QTest::newRow("kjv 1 Kings 4:21") << "kjv" << "1-kings" << 4 << 21 << "5:1";
        QTest::newRow("web 1 Kings 5:1") << "web" << "1-kings" << 5 << 1 << "5:15";
    }

    void aHebrewEditionShowsTheVerseItsNumberingHolds()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, hebrew);
        const EditionWitnesses witnesses = compare(book, chapter, translation, {verse});
        // The text is looked up by the reader's verse and must name the Hebrew place, so a wrong
        // mapping shows in the failure as the verse that was read instead.
        for (const QString &edition : kHebrewNumberedEditions)
            QCOMPARE(rowOf(witnesses, edition).texts.value(verse), edition + QLatin1Char(' ') + hebrew);
    }

    void offlineOnlyDownloadedEditionsAreRead()
    {
        // Fetched while the network is still on; offline it is the one edition here that can be
        // read.
        runToEnd(RemoteBibleService::instance().download(QStringLiteral("wlc"), {}));
        setOffline(true);
        // The Genesis test asked the same question, but its result lacked Targum Jonathan and was
        // not kept, so this one is worked out anew without the network.
        const EditionWitnesses base = compare("genesis", 1, "kjv", {1, 2, 3});
        QCOMPARE(readingsOf(base, "wlc"), QList<R>(3, R::agrees));
        for (const QString edition : {"miqra", "aleppo", "onkelos", "targum-jonathan"})
            QCOMPARE(readingsOf(base, edition), QList<R>(3, R::unavailable));
        // The notes still say that the Septuagint reads otherwise at 1:3.
        QCOMPARE(readingsOf(base, "swete"), (QList<R>{R::unavailable, R::unavailable, R::differs}));
        // The Qere and the scrolls come from built-in assets, so the network makes no difference
        // to them.
        QCOMPARE(readingsOf(base, "qere"), QList<R>(3, R::agrees));
        QCOMPARE(readingsOf(base, "dss"), (QList<R>{R::differs, R::present, R::notExtant}));

        // Back online for the exchange: Miqra is fetched and the WLC removed, which leaves an
        // edition within reach but not the base.
        setOffline(false);
        runToEnd(RemoteBibleService::instance().download(QStringLiteral("miqra"), {}));
        RemoteBibleService::instance().removeDownload(QStringLiteral("wlc"));
        setOffline(true);
        const EditionWitnesses other = compare("genesis", 1, "kjv", {1, 2, 3});
        QCOMPARE(readingsOf(other, "wlc"), QList<R>(3, R::unavailable));
        // The base (the WLC) is gone with its download: the Miqra only has the verses.
        QCOMPARE(readingsOf(other, "miqra"), QList<R>(3, R::present));
        setOffline(false);
    }

    // The dashboard's cell reads again, once asked for anew, a comparison the
    // service did not keep, and keeps one read in full.
    void theDashboardsCellMendsAnIncompleteComparison()
    {
        // Owns the cells handed out below, so it has to outlive the reference kept to one of them.
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        const QList<int> verses{4, 5};
        setOffline(true);
        // These verses were compared before only with tr as the base, so no kept comparison can
        // answer the web reader while offline.
        MemoCell<EditionWitnesses> &cell = providers.editionWitnesses("john", 1, "web", verses);
        QVERIFY(!runToEnd(cell.get()).complete);
        QCOMPARE(cell.evaluations(), 1);
        // Asked for again while still out of reach: read again, and still incomplete.
        QCOMPARE(&providers.editionWitnesses("john", 1, "web", verses), &cell);
        QVERIFY(!runToEnd(cell.get()).complete);
        QCOMPARE(cell.evaluations(), 2);

        setOffline(false);
        // The call matters although its result is dropped: asking the providers again is what
        // makes the cell read an incomplete comparison anew.
        providers.editionWitnesses("john", 1, "web", verses);
        const EditionWitnesses mended = runToEnd(cell.get());
        QVERIFY(mended.complete);
        QCOMPARE(readingsOf(mended, "sblgnt"), QList<R>(2, R::agrees));
        QCOMPARE(cell.evaluations(), 3);
        providers.editionWitnesses("john", 1, "web", verses);
        (void)runToEnd(cell.get());
        // The count stays at three: after a complete result, asking again no longer starts a
        // reading.
        QCOMPARE(cell.evaluations(), 3);
    }
};

// As the test class is declared in this .cpp, the moc output for its slots is included after it.
LECTORIO_TEST(EditionWitnessesServiceTest)
#include "edition_witnesses_service_test.moc"
