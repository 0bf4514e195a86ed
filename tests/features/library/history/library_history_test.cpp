// The history records: parsing the three files (and what empties one),
// the six eras, the derived labels and routes, contemporaries, portraits
// for the shelves and the featured entry of the day.

#include "services/library/history/library_history.h"
#include "services/library/history/library_history_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Reads from the source tree that LECTORIO_SOURCE_DIR points to, not from the working directory. A
// file that can't be opened gives a null string and no failure here, so it is up to the calling
// test to notice.
QString historyFixture(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/history/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The id doubles as the name, and each event's text is its own index, so a test can tell by the
// text which positions were picked. personAt("p", 1500, 3) has the events 1500 "0", 1501 "1" and
// 1502 "2". With isPerson false the kind is still person, which makes an entry of the people shelf
// that is no person.
HistoryEntry personAt(const QString &id, qint64 anchor, int events = 0, bool isPerson = true)
{
    HistoryEntry entry{.kind = HistoryKind::person, .id = id, .name = id, .isPerson = isPerson, .anchor = anchor};
    for (int i = 0; i < events; ++i)
        entry.events.push_back({.year = anchor + i, .text = QString::number(i)});
    return entry;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// membership.
QStringList idsOf(const QList<HistoryEntry> &entries)
{
    QStringList ids;
    for (const HistoryEntry &entry : entries)
        ids.push_back(entry.id);
    return ids;
}

} // namespace

// QTest runs the private slots, and pairs a slot with the one of the same name plus _data: the
// test then runs once for each row. Q_OBJECT in a .cpp file is what makes the .moc include at the
// end necessary.
class LibraryHistoryTest final : public QObject {
    Q_OBJECT
private slots:
    void parsesItemsStrictly()
    {
        const QList<HistoryEntry> people = parseHistory(HistoryKind::person, historyFixture("people_cases.json"));
        // 1500.0, a missing id or name and a text anchor are skipped; 1500 is kept.
        QCOMPARE(idsOf(people), (QStringList{"whole-anchor", "a-place", "no-entity", "nulls"}));
        const HistoryEntry &whole = people.at(0);
        QCOMPARE(whole.anchor, 1500);
        QVERIFY(whole.isPerson);
        // Compared as an optional, so an absent value and an empty string stay different results.
        QCOMPARE(whole.commentary, std::optional<QString>(QStringLiteral("whole")));
        QCOMPARE(whole.lettersAuthor, std::nullopt);
        // Only true marks an event approximate; events without an integer year or a text are dropped.
        QCOMPARE(whole.events.size(), 4);
        QCOMPARE(whole.events.at(0).yearLabel(), QStringLiteral("c. 1470"));
        QCOMPARE(whole.events.at(1).yearLabel(), QStringLiteral("1490"));
        QVERIFY(!whole.events.at(2).circa);
        QCOMPARE(whole.events.at(3).text, QStringLiteral("Dies"));
        QCOMPARE(whole.sources.size(), 2);
        // Another entity stays on the people shelf as no person.
        QCOMPARE(people.at(1).kind, HistoryKind::person);
        QVERIFY(!people.at(1).isPerson);
        QVERIFY(!people.at(2).isPerson);
        // This entry is kept although it has nothing but the required fields to show: the missing
        // summary reads as an empty string, the missing portrait as nullopt and the events as an
        // empty list.
        QCOMPARE(people.at(3).summary, QString());
        QCOMPARE(people.at(3).portrait, std::nullopt);
        QVERIFY(people.at(3).events.isEmpty());
    }

    // Here one wrong type costs the whole file, whereas an item with a bad id, name or anchor is
    // merely skipped. The items in the array and events rows have a valid id, name and anchor, so
    // only the structure around or inside them can be the reason for the empty result.
    void aBadFileEmptiesOnlyItself_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("summary is a number") << historyFixture("summary_number.json");
        QTest::newRow("malformed") << QStringLiteral("{\"items\": [");
        QTest::newRow("top level array") << QStringLiteral("[{\"id\": \"a\", \"name\": \"A\", \"anchor\": 1}]");
        QTest::newRow("items not an array") << QStringLiteral("{\"items\": {}}");
        QTest::newRow("events not an array")
            << QStringLiteral("{\"items\": [{\"id\": \"a\", \"name\": \"A\", \"anchor\": 1, \"events\": 3}]}");
    }
    void aBadFileEmptiesOnlyItself()
    {
        QFETCH(QString, text);
        QVERIFY(parseHistory(HistoryKind::person, text).isEmpty());
    }

    void theBuiltInFilesLoadOnceWithoutHiddenCreeds()
    {
        // The second task is created after the first has run to its end, and the two results are
        // compared by value. A QCoro task can't be copied, hence the moves.
        QCoro::Task<LibraryHistory> first = LibraryHistoryService::load();
        const LibraryHistory history = runToEnd(std::move(first));
        QCoro::Task<LibraryHistory> second = LibraryHistoryService::load();
        QCOMPARE(runToEnd(std::move(second)), history);
        // Lower bounds instead of exact counts let the built-in files gain entries without a
        // change here.
        QVERIFY(history.peopleShelf.size() >= 8);
        QVERIFY(history.creedShelf.size() >= 4);
        QVERIFY(!history.hymnShelf.isEmpty());
        QVERIFY(history.forCommentary(QStringLiteral("mhcc")));
        for (const QString &letters : {QStringLiteral("ignatius"), QStringLiteral("polycarp")})
            QVERIFY(std::any_of(history.peopleShelf.cbegin(), history.peopleShelf.cend(),
                                [&letters](const HistoryEntry &p) { return p.letters == letters; }));
        for (const HistoryEntry &creed : history.creedShelf)
            QVERIFY(!hiddenCreedIds().contains(creed.id));
        QVERIFY(featuredPool(history).size() >= 4);

        // The hidden ids are dropped however the creeds file names them.
        LibraryHistory filtered;
        // The filter is applied by this loop to the parsed entries and goes by id alone. One creed
        // of the fixture remains.
        for (const HistoryEntry &creed : parseHistory(HistoryKind::creed, historyFixture("creeds_with_hidden.json")))
            if (!hiddenCreedIds().contains(creed.id))
                filtered.creedShelf.push_back(creed);
        QCOMPARE(idsOf(filtered.creedShelf), QStringList{"apostles-creed"});
    }

    void erasTileTheYears_data()
    {
        // The rows sit on both sides of the borders: 600 is still early and 601 medieval, 1499
        // medieval and 1500 c16. The far years show that the first and last eras are open-ended.
        // The casts matter, because QTest requires the type of a value to match its column, and a
        // plain 600 would be an int.
        QTest::addColumn<qint64>("year");
        QTest::addColumn<QString>("era");
        QTest::newRow("600") << qint64(600) << "early";
        QTest::newRow("601") << qint64(601) << "medieval";
        QTest::newRow("1499") << qint64(1499) << "medieval";
        QTest::newRow("1500") << qint64(1500) << "c16";
        QTest::newRow("1699") << qint64(1699) << "c17";
        QTest::newRow("1800") << qint64(1800) << "c19";
        QTest::newRow("9999") << qint64(9999) << "c19";
        QTest::newRow("-9999") << qint64(-9999) << "early";
    }
    void erasTileTheYears()
    {
        QFETCH(qint64, year);
        QFETCH(QString, era);
        QCOMPARE(eraOfYear(year).id, era);
    }

    void unknownErasFallBack()
    {
        // An unknown id and an absent one both give the earliest era, so callers get an era back
        // without having to check.
        QCOMPARE(eraById(QStringLiteral("nope")).id, QStringLiteral("early"));
        QCOMPARE(eraById(std::nullopt).id, QStringLiteral("early"));
        QCOMPARE(eraById(QStringLiteral("c17")).name, QStringLiteral("17th century"));
        QCOMPARE(timelineRoute(eraById(QStringLiteral("c18"))), QStringLiteral("/library/timeline?era=c18"));
    }

    // The picks are evenly spaced positions with both ends included. For 3 of 10 events the
    // positions are 0, 4.5 and 9, and the half goes up to 5; for 4 of 10 they are 0, 3, 6 and 9.
    // When there are no more events than asked for, all of them come back.
    void keyEventsSpreadFromFirstToLast_data()
    {
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("picked");
        QTest::newRow("10 by 3") << 10 << 3 << QStringList{"0", "5", "9"};
        QTest::newRow("10 by 4") << 10 << 4 << QStringList{"0", "3", "6", "9"};
        QTest::newRow("3 by 4") << 3 << 4 << QStringList{"0", "1", "2"};
        QTest::newRow("4 by 4") << 4 << 4 << QStringList{"0", "1", "2", "3"};
    }
    void keyEventsSpreadFromFirstToLast()
    {
        QFETCH(int, events);
        QFETCH(int, count);
        QFETCH(QStringList, picked);
        QStringList texts;
        for (const HistoryEvent &event : keyEvents(personAt("p", 1500, events), count))
            texts.push_back(event.text);
        QCOMPARE(texts, picked);
    }

    void derivedLabelsAndRoutes()
    {
        // The id holds a space and a slash on purpose: the route must encode both, or the slash
        // would split the id into two path segments.
        HistoryEntry creed{.kind = HistoryKind::creed, .id = "a b/c", .name = "x"};
        creed.documentKind = QStringLiteral("confession");
        QCOMPARE(creed.caption(), QStringLiteral("Confession"));
        creed.tradition = QStringLiteral("Reformed");
        QCOMPARE(creed.caption(), QStringLiteral("Confession · Reformed"));
        // With neither a document kind nor a tradition the caption is empty, without a stray
        // separator.
        QCOMPARE(HistoryEntry{.kind = HistoryKind::creed}.caption(), QString());
        QCOMPARE(creed.route(), QStringLiteral("/library/history/creed/a%20b%2Fc"));
        HistoryEntry hymn{.kind = HistoryKind::hymn, .id = "h"};
        // Only the first of the authors separated by semicolons is shown, with the spaces around
        // the name trimmed.
        hymn.author = QStringLiteral(" John Newton ; William Cowper");
        QCOMPARE(hymn.caption(), QStringLiteral("John Newton"));
        // Lower-case words give no initial, so "martin luther" has none at all. Of three
        // capitalised words the first and the last count, which turns John, O’Brien and Calvin
        // into JC. An abbreviation takes precedence over the name.
        QCOMPARE(HistoryEntry{.name = "of the Augustine"}.initials(), QStringLiteral("A"));
        QCOMPARE(HistoryEntry{.name = "martin luther"}.initials(), QString());
        QCOMPARE(HistoryEntry{.name = "John of O\u2019Brien Calvin"}.initials(), QStringLiteral("JC"));
        const HistoryEntry abbreviated{.name = "Any", .abbreviation = "WCF"};
        QCOMPARE(abbreviated.initials(), QStringLiteral("WCF"));
        HistoryEntry both = personAt("b", 1600);
        QCOMPARE(shelvesOf(both), QString());
        both.commentary = QStringLiteral("c");
        both.letters = QStringLiteral("l");
        QCOMPARE(shelvesOf(both), QStringLiteral("Commentary · Letters"));
    }

    void contemporariesLiveWithin45Years()
    {
        LibraryHistory history;
        const HistoryEntry subject = personAt("subject", 1600);
        // The limit is inclusive: 1645 is exactly 45 years from 1600 and counts, 1646 does not.
        // The place at 1601 is near enough but no person, and the subject is not its own
        // contemporary.
        history.peopleShelf = {subject, personAt("in", 1645), personAt("out", 1646), personAt("before", 1556),
                               personAt("place", 1601, 0, false)};
        QCOMPARE(idsOf(history.contemporaries(subject)), (QStringList{"before", "in"}));
        // A creed gets the people of its time too.
        const HistoryEntry creed{.kind = HistoryKind::creed, .id = "in", .anchor = 1640};
        // The creed shares its id with the person "in", who is left out although 1645 is only five
        // years away: the exclusion goes by id, not by kind. The expected order fits nearest
        // first, with 1646 six years off and 1600 forty.
        QCOMPARE(idsOf(history.contemporaries(creed)), (QStringList{"out", "subject"}));
        history.peopleShelf = {subject};
        for (int i = 1; i <= 12; ++i)
            history.peopleShelf.push_back(personAt(QStringLiteral("p%1").arg(i), 1600 + i));
        // All twelve are within range, so the default limit of 8 is what cuts the list.
        QCOMPARE(history.contemporaries(subject).size(), 8);
        QCOMPARE(history.contemporaries(subject, 12).size(), 12);
        QCOMPARE(history.contemporaries(subject).first().id, QStringLiteral("p1"));
    }

    void spreadFacesPicksFirstMiddleLast()
    {
        QList<HistoryEntry> people;
        // Filled from the latest year to the earliest, so the expected p0, p3, p6 can only come
        // from sorting by year first; they are positions 0, 3 and 6 of seven.
        for (int i = 6; i >= 0; --i) {
            HistoryEntry person = personAt(QStringLiteral("p%1").arg(i), 1500 + i * 10);
            person.portrait = QStringLiteral("https://example.org/%1.png").arg(i);
            people.push_back(person);
        }
        QCOMPARE(idsOf(spreadFaces(people)), (QStringList{"p0", "p3", "p6"}));
        QList<HistoryEntry> three = people.mid(0, 3);
        // Both additions date from 1400 and would come first if they counted. One lacks a portrait
        // and the other is no person, so the three portraits remain, again in order of year.
        three.push_back(personAt("no-portrait", 1400));
        HistoryEntry place = personAt("place", 1400, 0, false);
        place.portrait = QStringLiteral("https://example.org/place.png");
        three.push_back(place);
        QCOMPARE(idsOf(spreadFaces(three)), (QStringList{"p4", "p5", "p6"}));
    }

    void theFeaturedEntryFollowsTheLocalDay()
    {
        LibraryHistory history;
        QCOMPARE(featuredHistory(history, QDate(2026, 12, 17)), std::nullopt);
        // Four events are enough for a person and three are not, while the creed below gets in
        // with three. The place stays out despite its six. The pool is ordered by id, not by year
        // or shelf.
        history.peopleShelf = {personAt("zeta", 1500, 4), personAt("three", 1500, 3), personAt("alpha", 1600, 5),
                               personAt("place", 1500, 6, false)};
        HistoryEntry creed{.kind = HistoryKind::creed, .id = "beta", .anchor = 1560};
        creed.events = personAt("x", 1560, 3).events;
        history.creedShelf = {creed};
        QCOMPARE(idsOf(featuredPool(history)), (QStringList{"alpha", "beta", "zeta"}));
        // Over one shuffle cycle every entry comes up once.
        const QDate start(2020, 1, 1);
        QSet<QString> seen;
        // The set drops duplicates, so a size of 3 after three days means no entry was repeated.
        for (int day = 0; day < 3; ++day)
            seen.insert(featuredHistory(history, start.addDays(day))->id);
        QCOMPARE(seen.size(), 3);
        // A pool of one features it every day.
        history.peopleShelf = {personAt("only", 1500, 4)};
        // The creed has to go as well, or the pool would still hold two entries.
        history.creedShelf.clear();
        QCOMPARE(featuredHistory(history, QDate(2031, 5, 2))->id, QStringLiteral("only"));
    }
};

LECTORIO_TEST(LibraryHistoryTest)
#include "library_history_test.moc"
