/*
 * Checks how a scene's state follows the answers given: the beat it stands at, the beats that were
 * missed and the count of answers. The helpers feed each state that recordAnswer returns into the
 * next call, since a call leaves the state it is made on unchanged. The remaining slots cover
 * equality and hashing of states, inputs and pulses.
 */
#include "features/living_scene/application/scene_state.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The beats after each answer, all answered correctly.
QList<int> beatsOf(int total, int answers)
{
    QList<int> beats;
    SceneState state;
    for (int i = 0; i < answers; ++i) {
        state = state.recordAnswer(true, total);
        beats << state.beat;
    }
    return beats;
}

SceneState played(int total, const QList<bool> &answers)
{
    SceneState state;
    for (const bool correct : answers)
        state = state.recordAnswer(correct, total);
    return state;
}

} // namespace

class SceneStateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected beat is 7 * answers / total, with halves rounded up and the result held at 7.
    // With ten questions the fifth answer gives 3.5, so beat 4; with two, the third would give
    // 10.5 and stays at 7. A total of 0 keeps the beat at 0.
    void answersMoveThroughTheBeats_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("beats");
        QTest::newRow("ten") << 10 << QList<int>{1, 1, 2, 3, 4, 4, 5, 6, 6, 7};
        QTest::newRow("five") << 5 << QList<int>{1, 3, 4, 6, 7};
        QTest::newRow("fourteen: half rounds up") << 14 << QList<int>{1};
        QTest::newRow("twenty: the first stays at 0") << 20 << QList<int>{0};
        QTest::newRow("no questions") << 0 << QList<int>{0, 0, 0};
        QTest::newRow("more answers than questions") << 2 << QList<int>{4, 7, 7};
    }

    void answersMoveThroughTheBeats()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, beats);
        // The length of the expected list sets how many answers are played, so a row may stop
        // early, as fourteen does after one.
        QCOMPARE(beatsOf(total, int(beats.size())), beats);
    }

    // A wrong answer misses the beats it newly reaches. With two questions the first goes from 0
    // to 4 and misses 1 to 4. In the row of ten the second answer stays at beat 1 and misses
    // nothing, while the third reaches 2 and misses it.
    void wrongAnswersMissTheBeatsTheyReach_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("beat");
        QTest::addColumn<QList<int>>("missed");
        QTest::newRow("two, first wrong") << 2 << QList<bool>{false} << 4 << QList<int>{1, 2, 3, 4};
        QTest::newRow("ten: right, wrong, wrong") << 10 << QList<bool>{true, false, false} << 2 << QList<int>{2};
        QTest::newRow("no questions, wrong") << 0 << QList<bool>{false, false} << 0 << QList<int>{};
        QTest::newRow("right never clears a miss") << 5 << QList<bool>{false, true, true} << 4 << QList<int>{1};
    }

    void wrongAnswersMissTheBeatsTheyReach()
    {
        QFETCH(int, total);
        QFETCH(QList<bool>, answers);
        QFETCH(QList<int>, missed);
        const SceneState state = played(total, answers);
        QTEST(state.beat, "beat");
        QCOMPARE(state.missed, QSet<int>(missed.cbegin(), missed.cend()));
        // Answers count even with a total of 0, where the beat stands still.
        QCOMPARE(state.answered, int(answers.size()));
    }

    void recordingLeavesTheOldStateAlone()
    {
        const SceneState start;
        const SceneState next = start.recordAnswer(false, 2);
        QCOMPARE(start, SceneState{});
        QCOMPARE(next.answered, 1);
    }

    void fadedBeatsAreReachedAndMissed()
    {
        // Beat 5 is missed but still ahead of beat 3, so it is not faded yet; beat 2 is both
        // missed and reached.
        const SceneState state{.beat = 3, .missed = {2, 5}, .answered = 4};
        QVERIFY(state.isMissed(5));
        QVERIFY(!state.isFaded(5));
        QVERIFY(state.isFaded(2));
        QVERIFY(!state.isFaded(1));
        QCOMPARE(state.fadedCount(), 1);
    }

    void equalityIgnoresInsertionOrder()
    {
        SceneState first{.beat = 6, .missed = {}, .answered = 7};
        SceneState second = first;
        for (const int beat : {1, 4, 6})
            first.missed.insert(beat);
        for (const int beat : {6, 1, 4})
            second.missed.insert(beat);
        QCOMPARE(first, second);
        // A QSet has no fixed iteration order, so the hash must not depend on it, or equal states
        // would hash apart.
        QCOMPARE(qHash(first), qHash(second));
        QCOMPARE(qHash(SceneInputs{first, true}), qHash(SceneInputs{second, true}));
        // The two states are equal here, so the flag alone has to tell the inputs apart.
        QVERIFY(!(SceneInputs{first, true} == SceneInputs{second, false}));
        SceneState other = second;
        other.missed.insert(2);
        QVERIFY(!(first == other));
    }

    void pulsesAreEqualByKindAndSequence()
    {
        const ScenePulse pulse{ScenePulseKind::wrong, 3};
        QCOMPARE(pulse, (ScenePulse{ScenePulseKind::wrong, 3}));
        QCOMPARE(qHash(pulse), qHash(ScenePulse{ScenePulseKind::wrong, 3}));
        QVERIFY(!(pulse == ScenePulse{ScenePulseKind::wrong, 4}));
        QVERIFY(!(pulse == ScenePulse{ScenePulseKind::correct, 3}));
    }
};

LECTORIO_TEST(SceneStateTest)
#include "scene_state_test.moc"
