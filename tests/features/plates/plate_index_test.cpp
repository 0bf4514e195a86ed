// The plate index: grouping and ranking of the hand-made plate pack, the
// captions, rows and files that are refused, and how often it reads.

#include "features/plates/application/plate_index.h"
#include "features/plates/application/plate_index_codec.h"
#include "support/run_task.h"
#include "utils/async.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The folder comes from LECTORIO_SOURCE_DIR, so the variable must be set before the run. A file
// that can't be opened ends the whole test program through qFatal, since nothing after it could
// give a meaningful result.
QString plateFixtureText(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/plates/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing plate fixture");
    return QString::fromUtf8(file.readAll());
}

// Files by asset path for one side of the reads, counting every read.
struct PlateFiles {
    // Keys are complete asset paths, matched exactly against the path the reader is asked for.
    QHash<QString, QString> files;
    // Paths in the order they were asked for, repeats and failed reads included.
    QStringList reads;
    bool fail = false;
};

// The path is taken by value, so it lives in the coroutine's frame across the suspension. The
// captured side lives in the lambda itself, so the returned reader has to stay alive until its
// tasks finish. Sharing the pointer lets a test inspect the counts afterwards.
PlateIndex::Reader readerOver(std::shared_ptr<PlateFiles> side)
{
    return [side](QString path) -> QCoro::Task<QString> {
        // Recorded before the suspension and before the lookup, so a read that ends in an
        // exception still counts. The retry tests depend on that.
        side->reads.push_back(path);
        // Through the event loop, as a file or network read would.
        co_await sleepFor(std::chrono::milliseconds(0));
        // A side set to fail and a side without the file throw the same error, so the index can't
        // tell the two apart.
        if (side->fail || !side->files.contains(path))
            throw std::runtime_error("no such file: " + path.toStdString());
        co_return side->files.value(path);
    };
}

// A new object on each call, so a test may remove a file from its pack without touching another's.
std::shared_ptr<PlateFiles> fixturePack()
{
    auto pack = std::make_shared<PlateFiles>();
    pack->files.insert(QStringLiteral("assets/plates/index.json"), plateFixtureText(QStringLiteral("index.json")));
    pack->files.insert(QStringLiteral("assets/plates/captions.json"), plateFixtureText(QStringLiteral("captions.json")));
    return pack;
}

QStringList titlesOf(const QList<PlateEntry> &plates)
{
    QStringList titles;
    for (const PlateEntry &plate : plates)
        titles.push_back(plate.title);
    return titles;
}

// Sets just the three fields that rankingKeys varies; the others keep their defaults.
PlateEntry plateBy(const QString &title, const QString &artist, std::optional<int> year)
{
    PlateEntry plate;
    plate.title = title;
    plate.artist = artist;
    plate.year = year;
    return plate;
}

} // namespace

// Each test that loads the index hands the shared PlateIndex its own local and remote readers,
// runs ensureLoaded to its end, then checks both the answers and the recorded reads. Readers must
// be set before loading starts.
class PlateIndexTest final : public QObject {
    Q_OBJECT
private slots:
    // The index is one instance for the whole process, so loaded plates and readers would
    // otherwise carry over into the next test.
    void cleanup() { PlateIndex::instance().resetForTesting(); }

    void groupsAndRanksTheFixturePack()
    {
        auto pack = fixturePack();
        PlateIndex &index = PlateIndex::instance();
        // The remote side holds no files, so the plates checked below can only have come from the
        // local pack.
        index.resetForTesting({.local = readerOver(pack), .remote = readerOver(std::make_shared<PlateFiles>())});
        runToEnd(index.ensureLoaded());
        QVERIFY(index.isLoaded());

        // Genesis 1: the chapter-level plate outranks the verse-1 one, and shows only at verse 1.
        QCOMPARE(titlesOf(index.markersForVerse("genesis", 1, 1)), QStringList{"The Creation"});
        QVERIFY(index.markersForVerse("genesis", 1, 2).isEmpty());
        // Psalms 23: a better-ranked plate on verse 1 takes the place of the chapter's own.
        QCOMPARE(titlesOf(index.markersForVerse("psalms", 23, 1)), QStringList{"Green Pastures"});
        // Two plates on a verse: one marker, both in the chapter, the earlier year first.
        QCOMPARE(titlesOf(index.markersForVerse("genesis", 1, 3)), QStringList{"Light Divided"});
        QCOMPARE(titlesOf(index.forChapter("genesis", 1)),
                 (QStringList{"The Creation", "Light Divided", "Let There Be Light", "Adam", "In the Beginning",
                              "The Making of Man"}));
        // A named maker without a year before no maker at all.
        QCOMPARE(titlesOf(index.markersForVerse("genesis", 1, 27)), QStringList{"Adam"});
        // Empty book id, no chapter number and chapter 0 are dropped.
        QCOMPARE(titlesOf(index.forChapter("john", 3)), QStringList{"Nicodemus by Night"});
        QVERIFY(index.forChapter("john", 0).isEmpty());
        QVERIFY(index.forChapter("exodus", 1).isEmpty());

        // Position 4 is "In the Beginning" in the order checked above, so a change in ranking also
        // changes which caption is read here.
        QCOMPARE(index.captionFor(index.forChapter("genesis", 1).at(4)),
                 std::optional<QString>("The first light over the waters."));
        // Blank and non-text captions give none.
        QCOMPARE(index.captionFor(index.markersForVerse("psalms", 23, 4).value(0)), std::nullopt);
        // value(0) gives a default entry for an empty list, where at(0) would assert.
        QCOMPARE(index.captionFor(index.markersForVerse("john", 3, 16).value(0)), std::nullopt);
    }

    // _bestFirst(a, b) is true when a goes before b. The titles are mostly set against the
    // expected order, so an earlier key has to decide: a named maker, then the earlier year, then
    // the title.
    void rankingKeys()
    {
        QVERIFY(PlateIndex::_bestFirst(plateBy("B", "Jan Roos", std::nullopt), plateBy("A", "", 1500)));
        // The artist "Unknown" counts as no maker, just like the empty one above, so even a dated
        // plate goes second.
        QVERIFY(PlateIndex::_bestFirst(plateBy("B", "Jan Roos", std::nullopt), plateBy("A", "Unknown", 1500)));
        // 1600 goes before 1700 although both title and artist would sort the other way.
        QVERIFY(PlateIndex::_bestFirst(plateBy("B", "Jan Roos", 1600), plateBy("A", "Anna Vos", 1700)));
        QVERIFY(PlateIndex::_bestFirst(plateBy("A", "Jan Roos", 1600), plateBy("B", "Anna Vos", 1600)));
        // The same tie with the titles swapped must be false: a sort needs a strict order, in
        // which two plates can't each go before the other.
        QVERIFY(!PlateIndex::_bestFirst(plateBy("B", "Jan Roos", 1600), plateBy("A", "Anna Vos", 1600)));
    }

    void refusedFilesLeaveTheIndexEmpty_data()
    {
        QTest::addColumn<QString>("index");
        // Reference and book are good here, leaving the numeric title as the reason for refusal.
        QTest::newRow("number under title") << R"({"plates":[{"ref":"Genesis 1:1","book_id":"genesis","title":7}]})";
        QTest::newRow("plates not an array") << R"({"plates":{"ref":"Genesis 1:1"}})";
        QTest::newRow("not an object") << R"([1, 2])";
        // The JSON is well formed, but "Genesis" names no chapter. An index whose rows are all
        // dropped counts as not loaded.
        QTest::newRow("no valid rows") << R"({"plates":[{"ref":"Genesis","book_id":"genesis","title":"x"}]})";
        QTest::newRow("no plates") << R"({"plates":null})";
    }
    void refusedFilesLeaveTheIndexEmpty()
    {
        // QFETCH declares a local called index, which is why the singleton is called plates in
        // this test.
        QFETCH(QString, index);
        auto pack = std::make_shared<PlateFiles>();
        pack->files.insert(QStringLiteral("assets/plates/index.json"), index);
        PlateIndex &plates = PlateIndex::instance();
        plates.resetForTesting({.local = readerOver(pack), .remote = readerOver(std::make_shared<PlateFiles>())});
        runToEnd(plates.ensureLoaded());
        QVERIFY(!plates.isLoaded());
        // A refused file must also end the loading state, not just leave the index unloaded.
        QVERIFY(!plates.isLoading());
        QVERIFY(plates.markersForVerse("genesis", 1, 1).isEmpty());
        // Not loaded: the next call reads the file again.
        const qsizetype reads = pack->reads.count(QStringLiteral("assets/plates/index.json"));
        runToEnd(plates.ensureLoaded());
        QCOMPARE(pack->reads.count(QStringLiteral("assets/plates/index.json")), reads + 1);
    }

    void aFailedFetchIsNotTriedAgain()
    {
        auto local = std::make_shared<PlateFiles>();
        auto remote = std::make_shared<PlateFiles>();
        remote->fail = true;
        PlateIndex &index = PlateIndex::instance();
        index.resetForTesting({.local = readerOver(local), .remote = readerOver(remote)});
        runToEnd(index.ensureLoaded());
        QVERIFY(!index.isLoaded());
        QVERIFY(index.remoteFailed());
        // With the index file refused, the captions are not asked for.
        QCOMPARE(remote->reads, QStringList{"assets/plates/index.json"});
        runToEnd(index.ensureLoaded());
        runToEnd(index.ensureLoaded());
        QCOMPARE(remote->reads.size(), 1);
        // Three calls make three local attempts but one remote one: a local miss is looked up
        // again, a remote failure is remembered.
        QCOMPARE(local->reads.size(), 3);
    }

    void theStorageCopyServesWhenNothingIsLocal()
    {
        auto remote = fixturePack();
        auto local = std::make_shared<PlateFiles>();
        // A missing caption file never costs the plates.
        remote->files.remove(QStringLiteral("assets/plates/captions.json"));
        PlateIndex &index = PlateIndex::instance();
        index.resetForTesting({.local = readerOver(local), .remote = readerOver(remote)});
        runToEnd(index.ensureLoaded());
        QVERIFY(index.isLoaded());
        QVERIFY(!index.remoteFailed());
        // The full pack has a caption for this plate, so the missing file is what makes it empty.
        QCOMPARE(index.captionFor(index.forChapter("genesis", 1).at(4)), std::nullopt);
    }

    void simultaneousCallsShareOneRead()
    {
        auto pack = fixturePack();
        PlateIndex &index = PlateIndex::instance();
        index.resetForTesting({.local = readerOver(pack), .remote = readerOver(std::make_shared<PlateFiles>())});
        // QCoro tasks start when called, so all three are under way before the first co_await. The
        // first is suspended in its read when the other two arrive, and they must join it.
        auto all = [](PlateIndex *plates) -> QCoro::Task<> {
            QCoro::Task<> a = plates->ensureLoaded();
            QCoro::Task<> b = plates->ensureLoaded();
            QCoro::Task<> c = plates->ensureLoaded();
            co_await std::move(a);
            co_await std::move(b);
            co_await std::move(c);
        };
        runToEnd(all(&index));
        QVERIFY(index.isLoaded());
        QCOMPARE(pack->reads, (QStringList{"assets/plates/index.json", "assets/plates/captions.json"}));
        // Once loaded, a further call returns without reading: the count stays at 2.
        runToEnd(index.ensureLoaded());
        QCOMPARE(pack->reads.size(), 2);
    }

    void codecs()
    {
        // Of four entries only the object survives. Its reference "a" names no chapter, yet the
        // codec keeps it; references are judged later, by the index.
        QCOMPARE(decodePlateIndexRows(R"({"plates":[{"ref":"a"}, 3, "x", null]})").size(), 1);
        // A missing "plates" key gives an empty list and no exception.
        QVERIFY(decodePlateIndexRows(R"({})").isEmpty());
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)decodePlateCaptions(QStringLiteral("[]")));
        // The key keeps its surrounding spaces while the value is trimmed. The empty string and
        // the object are dropped, which leaves one caption of three.
        const QHash<QString, QString> captions = decodePlateCaptions(R"({" Key ":" x ","b":"","c":{}})");
        QCOMPARE(captions.size(), 1);
        QCOMPARE(captions.value(QStringLiteral(" Key ")), QStringLiteral("x"));
    }
};

LECTORIO_TEST(PlateIndexTest)

#include "plate_index_test.moc"
