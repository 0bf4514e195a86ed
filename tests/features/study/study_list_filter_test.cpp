/*
 * Checks how a list of studies is sorted, searched and narrowed, and how the topic sheet and the
 * column count are worked out. The filter tests pass a fixture's store through sorting and then
 * filtering, and compare the ids that remain, so their expected lists are in sorted order too.
 * Each test builds its own fixture, which lets it add topics or passages without touching another
 * test's counts.
 */
#include "services/bible/bible_json_service.h"
#include "services/study/study_list_filter.h"
#include "studies_fixture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QStringList idsOf(const QList<BiblePassage> &passages)
{
    QStringList ids;
    for (const BiblePassage &passage : passages)
        ids.append(passage.id);
    return ids;
}

// Sorts first and filters second, so a result shows both the choice and the order. The default
// testaments are built anew at each call, after the fixture passed in has loaded the KJV book list
// they are made from.
QStringList filtered(const StudiesFixture &f, const StudyListFilters &filters,
                     const BookTestaments &testaments = BookTestaments::ofKjv(BibleJsonService::instance()))
{
    return idsOf(filterStudyPassages(studiesByReference(f.harness.store.passages()), filters, f.harness.store, testaments));
}

} // namespace

class StudyListFilterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortsByThePrintedReferenceInCharacterOrder()
    {
        // The order is by characters, not by Bible order or by number. "Genesis 10:1" comes before
        // "Genesis 1:1" because the two first differ at "0" against ":", and "0" has the lower
        // code. Books starting with a digit lead for the same reason.
        StudiesFixture f;
        QCOMPARE(idsOf(studiesByReference(f.harness.store.passages())),
                 (QStringList{kFirstCorinthians, kFirstJohn, kActs, kGenesis10, kGenesis1}));
    }

    void searchesTheReferenceAndTheTextInAnyCase_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        // The query has to be trimmed to match: with its last space kept, "john 3 " would not be
        // found in "1 John 3:16", where a colon follows the 3.
        QTest::newRow("padded reference") << " JOHN 3 " << QStringList{kFirstJohn};
        QTest::newRow("text") << "HEAVEN AND" << QStringList{kGenesis1};
        QTest::newRow("book") << "genesis" << QStringList{kGenesis10, kGenesis1};
        // Trimming leaves nothing to search for, and an empty query keeps all five studies.
        QTest::newRow("blank") << "   " << QStringList{kFirstCorinthians, kFirstJohn, kActs, kGenesis10, kGenesis1};
        QTest::newRow("nothing") << "zzzz" << QStringList{};
    }
    void searchesTheReferenceAndTheTextInAnyCase()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        StudiesFixture f;
        QCOMPARE(filtered(f, {.query = query}), ids);
    }

    void testamentsTopicsAndTypesCombine()
    {
        StudiesFixture f;
        QCOMPARE(filtered(f, {.testament = QStringLiteral("OT")}), (QStringList{kGenesis10, kGenesis1}));
        QCOMPARE(filtered(f, {.testament = QStringLiteral("NT")}), (QStringList{kFirstCorinthians, kFirstJohn, kActs}));
        // Any of the chosen topics.
        QCOMPARE(filtered(f, {.topicIds = {f.creation.id, f.love.id}}), (QStringList{kFirstJohn, kActs, kGenesis1}));
        // Different kinds of filter must all hold: "Creation" gives Genesis 1:1 and Acts 2:1, and
        // the testament then drops Acts.
        QCOMPARE(filtered(f, {.topicIds = {f.creation.id}, .testament = QStringLiteral("OT")}), QStringList{kGenesis1});
        // Links count from either end.
        QCOMPARE(filtered(f, {.referenceTypes = {ReferenceType::typology}}), (QStringList{kFirstJohn, kGenesis1}));
        // Both ends of the fulfillment link are in the New Testament, so the testament filter
        // removes neither.
        QCOMPARE(filtered(f, {.testament = QStringLiteral("NT"), .referenceTypes = {ReferenceType::fulfillment}}),
                 (QStringList{kFirstCorinthians, kActs}));
        QCOMPARE(filtered(f, {.referenceTypes = {ReferenceType::contrast}}), QStringList{});
    }

    void aBookOutsideTheIndexHasNoTestament()
    {
        StudiesFixture f;
        BibleStudySnapshot snapshot = f.harness.store.currentSnapshot();
        snapshot.passages.append(studyPassage(QStringLiteral("enoch_1_1"), QStringLiteral("Enoch"), 1, 1));
        // The extra passage goes in through a changed copy of the store's snapshot. Its book is
        // not in the KJV list, so it shows while no testament is chosen and drops out under either
        // one.
        runWithin(f.harness.store.refreshFromSync(snapshot), 5s);
        QVERIFY(filtered(f, {}).contains(QStringLiteral("enoch_1_1")));
        QVERIFY(!filtered(f, {.testament = QStringLiteral("OT")}).contains(QStringLiteral("enoch_1_1")));
        QVERIFY(!filtered(f, {.testament = QStringLiteral("NT")}).contains(QStringLiteral("enoch_1_1")));
        // Book names match in any case.
        BookTestaments testaments;
        testaments.add(QStringLiteral("Genesis"), QStringLiteral("OT"));
        // The second spelling meets the entry already made for Genesis and does not replace it, so
        // the first testament added stands.
        testaments.add(QStringLiteral("GENESIS"), QStringLiteral("NT"));
        QCOMPARE(testaments.of(QStringLiteral("genesis")), std::optional<QString>(QStringLiteral("OT")));
        // Without a book list every testament is unknown.
        QCOMPARE(filtered(f, {.testament = QStringLiteral("OT")}, BookTestaments()), QStringList{});
    }

    void gridColumnsFollowTheContentWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1000") << 1000.0 << 3;
        // 984 and 985 pin the exact width at which a third column appears. The rows below hold the
        // limits: a width of 0 still gives one column, and beyond 4000 the count stays at 8.
        QTest::newRow("984") << 984.0 << 2;
        QTest::newRow("985") << 985.0 << 3;
        QTest::newRow("400") << 400.0 << 1;
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("4000") << 4000.0 << 8;
        QTest::newRow("9000") << 9000.0 << 8;
    }
    void gridColumnsFollowTheContentWidth()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(studyGridColumns(width), columns);
    }

    void topicSheetListsSearchesAndSorts()
    {
        StudiesFixture f;
        BibleStudyStore &store = f.harness.store;
        // The small first letter is deliberate for the sorting checks: "a" has a higher character
        // code than "C" and "L", so this topic comes last by name. It starts on no passage and
        // must still be listed, with a count of 0.
        const Topic alpha = runWithin(store.addTopic(QStringLiteral("alpha"), QStringLiteral("#123456")), 5s);
        auto names = [](const QList<CountedTopic> &topics) {
            QStringList out;
            for (const CountedTopic &topic : topics)
                out.append(topic.topic.name + QLatin1Char('=') + QString::number(topic.count));
            return out;
        };
        QCOMPARE(names(topicFilterList(store, QString(), TopicSheetSort::all)),
                 (QStringList{"Creation=2", "Love=1", "alpha=0"}));
        QCOMPARE(names(topicFilterList(store, QString(), TopicSheetSort::most)),
                 (QStringList{"Creation=2", "Love=1", "alpha=0"}));
        // Three passages for "alpha" lift it above "Creation" with its two. Until then the sort by
        // count and the plain list gave the same order and could not be told apart.
        runWithin(store.assignTopicToPassage(kGenesis10, alpha.id), 5s);
        runWithin(store.assignTopicToPassage(kActs, alpha.id), 5s);
        runWithin(store.assignTopicToPassage(kFirstJohn, alpha.id), 5s);
        QCOMPARE(names(topicFilterList(store, QString(), TopicSheetSort::most)),
                 (QStringList{"alpha=3", "Creation=2", "Love=1"}));
        // Capitals first; the query is not trimmed.
        QCOMPARE(names(topicFilterList(store, QString(), TopicSheetSort::az)),
                 (QStringList{"Creation=2", "Love=1", "alpha=3"}));
        QCOMPARE(names(topicFilterList(store, QStringLiteral("LO"), TopicSheetSort::all)), QStringList{"Love=1"});
        QCOMPARE(names(topicFilterList(store, QStringLiteral(" lo"), TopicSheetSort::all)), QStringList{});
        // One takes the singular, and zero takes the plural like larger counts.
        QCOMPARE(countedNoun(1, QStringLiteral("verse"), QStringLiteral("verses")), QStringLiteral("1 verse"));
        QCOMPARE(countedNoun(0, QStringLiteral("topic"), QStringLiteral("topics")), QStringLiteral("0 topics"));
    }
};

LECTORIO_TEST(StudyListFilterTest)
#include "study_list_filter_test.moc"
