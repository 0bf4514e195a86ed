/*
 * Checks the verse-tap, label and book-abbreviation rules with data tables, and topic picking
 * against a BibleStudyStore taken from the harness. Each table is a _data function that Qt Test
 * pairs by name with the test function, which then runs once per row. The last test is one
 * sequence instead: it fills the store, toggles ids in the picker's set, applies that set to a
 * passage and reads the store back, so its steps can't be reordered freely.
 */
#include "services/study/passage_pick.h"
#include "services/study/passage_picker_topics.h"
#include "study_store_harness.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// Lets a VerseSelection travel through a QTest column. The macro specialises a Qt template, so it
// has to stand outside any namespace and use the qualified name.
Q_DECLARE_METATYPE(lectorio::VerseSelection)

class PassagePickTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tapsMakeAndResetRanges_data()
    {
        // Column names and types must match the QFETCH calls exactly; a mismatch compiles and only
        // fails when the test runs.
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<VerseSelection>("selection");
        QTest::addColumn<QString>("hint");
        const QString none = QStringLiteral("Tap a verse, then a second to extend the range.");
        const QString single = QStringLiteral("Single verse \u2014 tap another to make a range.");
        const QString range = QStringLiteral("Range selected. Tap any verse to reset.");
        QTest::newRow("nothing") << QList<int>{} << VerseSelection{} << none;
        QTest::newRow("one") << QList<int>{5} << VerseSelection{5, 5} << single;
        // The second tap may lie before the first: 5 then 3 gives 3 to 5, so first never exceeds
        // last.
        QTest::newRow("downwards") << QList<int>{5, 3} << VerseSelection{3, 5} << range;
        QTest::newRow("upwards") << QList<int>{3, 7} << VerseSelection{3, 7} << range;
        // A third tap drops the range and starts again at the tapped verse, whether that lies
        // inside, on an end or outside.
        QTest::newRow("third tap inside") << QList<int>{5, 3, 4} << VerseSelection{4, 4} << single;
        QTest::newRow("third tap on an end") << QList<int>{5, 3, 5} << VerseSelection{5, 5} << single;
        QTest::newRow("third tap outside") << QList<int>{5, 3, 9} << VerseSelection{9, 9} << single;
        // 5 and 3 make a range, 4 resets it to a single verse, and tapping that same 4 again
        // clears the selection.
        QTest::newRow("the single again") << QList<int>{5, 3, 4, 4} << VerseSelection{} << none;
    }
    void tapsMakeAndResetRanges()
    {
        QFETCH(QList<int>, taps);
        QFETCH(VerseSelection, selection);
        QFETCH(QString, hint);
        // Starts with no verse chosen. tapVerse returns the next state, so its result has to be
        // assigned back before the next tap.
        VerseSelection current;
        for (int verse : taps)
            current = tapVerse(current, verse);
        QCOMPARE(current, selection);
        QCOMPARE(verseSelectionHint(current), hint);
        // Both ends count as contained: for 3 to 5, verses 3, 4 and 5 match and 2 and 6 don't.
        // Testing first before the comparisons keeps an empty selection from being dereferenced.
        for (int verse = 1; verse <= 10; ++verse)
            QCOMPARE(current.contains(verse), selection.first && *selection.first <= verse && verse <= *selection.last);
    }

    void labelsAndCrumbs_data()
    {
        QTest::addColumn<std::optional<QString>>("book");
        QTest::addColumn<std::optional<int>>("chapter");
        QTest::addColumn<std::optional<int>>("first");
        QTest::addColumn<std::optional<int>>("last");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("crumb");
        const std::optional<QString> genesis = QStringLiteral("Genesis");
        // QTest takes a cell's type from the value streamed in, so the numbers are wrapped in
        // std::optional<int>; a bare 1 would be an int and not fit the column. Plain literals do
        // fit the QString columns.
        QTest::newRow("range") << genesis << std::optional<int>(1) << std::optional<int>(3) << std::optional<int>(5)
                               << "Genesis 1:3\u20135" << "Genesis 1:3\u20135";
        QTest::newRow("single") << genesis << std::optional<int>(1) << std::optional<int>(3) << std::optional<int>(3)
                                << "Genesis 1:3" << "Genesis 1:3";
        // A start without an end reads as a single verse, just like equal ends.
        QTest::newRow("first only") << genesis << std::optional<int>(1) << std::optional<int>(3) << std::optional<int>()
                                    << "Genesis 1:3" << "Genesis 1:3";
        QTest::newRow("chapter") << genesis << std::optional<int>(1) << std::optional<int>() << std::optional<int>()
                                 << "Genesis 1" << "Genesis 1";
        QTest::newRow("book") << genesis << std::optional<int>() << std::optional<int>() << std::optional<int>()
                              << "Genesis" << "Genesis";
        QTest::newRow("nothing") << std::optional<QString>() << std::optional<int>() << std::optional<int>()
                                 << std::optional<int>() << "" << "";
    }
    void labelsAndCrumbs()
    {
        QFETCH(std::optional<QString>, book);
        QFETCH(std::optional<int>, chapter);
        QFETCH(std::optional<int>, first);
        QFETCH(std::optional<int>, last);
        QFETCH(QString, label);
        QFETCH(QString, crumb);
        QCOMPARE(formatPassageRangeLabel(book, chapter, first, last), label);
        QCOMPARE(passagePickerCrumb(book, chapter, first, last), crumb);
    }

    void compactBookLabels_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        // A leading number or Roman numeral is kept whole, the blank goes, and at most two letters
        // follow: "1 Sam" becomes "1Sa".
        QTest::newRow("numbered") << "1 Sam" << "1 Samuel" << "1Sa";
        QTest::newRow("numbered short") << "2 K" << "2 Kings" << "2K";
        QTest::newRow("roman numeral") << "II Sam" << "2 Samuel" << "IISa";
        QTest::newRow("padded") << "  Gen  " << "Genesis" << "Gen";
        // Without a numeral in front, the label is cut to four characters.
        QTest::newRow("long") << "Genesis" << "Genesis" << "Gene";
        QTest::newRow("blank late") << "Song S" << "Song of Songs" << "Song";
        QTest::newRow("four") << "Phlm" << "Philemon" << "Phlm";
        // A blank abbreviation falls back to the name, cut to three letters rather than four; a
        // shorter name stays whole.
        QTest::newRow("empty") << "" << "Obadiah" << "Oba";
        QTest::newRow("empty short name") << "   " << "Jo" << "Jo";
    }
    void compactBookLabels()
    {
        QFETCH(QString, abbreviation);
        QFETCH(QString, name);
        QFETCH(QString, label);
        BibleBookMeta book;
        book.abbreviation = abbreviation;
        book.name = name;
        QCOMPARE(compactBookLabel(book), label);
    }

    void pickedTopicsShowInStoreOrderAndApplyInPickOrder()
    {
        StudyStoreHarness h;
        h.load();
        BibleStudyStore &store = h.store;
        const Topic a = runWithin(store.addTopic(QStringLiteral("A"), QStringLiteral("#111111")), 5s);
        const Topic b = runWithin(store.addTopic(QStringLiteral("B"), QStringLiteral("#222222")), 5s);
        // Taken after both topics were added, so the snapshot given back to the store holds them
        // along with the new passage.
        BibleStudySnapshot snapshot = store.currentSnapshot();
        snapshot.passages.append(studyPassage(QStringLiteral("john_1_1"), QStringLiteral("John"), 1, 1));
        runWithin(store.refreshFromSync(snapshot), 5s);

        PassagePickerTopics topics(store);
        QVERIFY(topics.selected().isEmpty());
        // B is picked before A, the reverse of the order they were added in, so the checks below
        // can tell pick order from store order.
        toggleTopicId(*topics.ids(), b.id);
        toggleTopicId(*topics.ids(), a.id);
        // An id with no topic stays in the set, but selected() leaves it out: three ids, two
        // topics.
        toggleTopicId(*topics.ids(), QStringLiteral("gone"));
        QCOMPARE(topics.selected().size(), 2);
        QCOMPARE(topics.selected().at(0).id, a.id);
        QCOMPARE(topics.selected().at(1).id, b.id);
        toggleTopicId(*topics.ids(), QStringLiteral("gone"));
        QCOMPARE(*topics.ids(), (TopicIdSet{b.id, a.id}));

        // Nothing without a passage or without topics.
        runWithin(applyPickedTopics(&store, std::nullopt, topics.ids()), 5s);
        runWithin(applyPickedTopics(&store, QStringLiteral("john_1_1"), nullptr), 5s);
        QVERIFY(store.getTopicsForPassage(QStringLiteral("john_1_1")).isEmpty());

        runWithin(applyPickedTopics(&store, QStringLiteral("john_1_1"), topics.ids()), 5s);
        // The saved ids follow the pick order, B then A, unlike selected().
        QCOMPARE(store.passageTopics().value(QStringLiteral("john_1_1")), (QStringList{b.id, a.id}));
        // A second run adds nothing and counts nothing twice.
        runWithin(applyPickedTopics(&store, QStringLiteral("john_1_1"), topics.ids()), 5s);
        QCOMPARE(store.passageTopics().value(QStringLiteral("john_1_1")), (QStringList{b.id, a.id}));
        for (const Topic &topic : store.topics())
            QCOMPARE(topic.passageCount, 1);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
LECTORIO_TEST(PassagePickTest)
#include "passage_pick_test.moc"
