/*
 * Checks the pure rules of the set-up questions, without any widgets. Answers are four option
 * positions in question order: faith stage, familiarity, depth and reading mode.
 * devotionalSetupChoose returns changed answers, devotionalSetupQuestionShown gives the question
 * as those answers allow it, and _profileFromAnswers turns them into a profile on top of an
 * existing one. Depth and reading mode depend on each other, which is where most of the edge cases
 * lie.
 */
#include "features/onboarding/application/devotional_setup_questions.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// Lets the answers be a column of a QTest data table, which stores its values by meta type. The
// macro has to stand at global scope, hence the full name.
Q_DECLARE_METATYPE(lectorio::DevotionalSetupAnswers)

class DevotionalSetupQuestionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void untouchedAnswersGiveTheGrowingChapterProfile()
    {
        const QList<DevotionalSetupQ> &questions = devotionalSetupQuestions();
        QCOMPARE(questions.size(), 4);
        const DevotionalSetupAnswers answers = devotionalSetupDefaultAnswers();
        // An answer is a position in its question's options, so reordering the options changes
        // what an untouched set-up stores.
        QCOMPARE(questions[0].options[answers[0]], QStringLiteral("Growing in faith"));
        QCOMPARE(questions[1].options[answers[1]], QStringLiteral("I know my way around a bit"));
        QCOMPARE(questions[2].options[answers[2]], QStringLiteral("A full chapter"));
        QCOMPARE(questions[3].options[answers[3]], QStringLiteral("A guided rotation"));

        // Starts from the skipped profile on purpose: answering has to clear the skipped mark as
        // well as fill in the fields.
        const DevotionalProfile profile = _profileFromAnswers(devotionalSetupSkippedProfile(), answers);
        QCOMPARE(profile.faithStage, FaithStage::growing);
        QCOMPARE(profile.familiarity, ScriptureFamiliarity::some);
        QCOMPARE(profile.depth, DevotionalDepth::chapter);
        QCOMPARE(profile.readingMode, ScriptureReadingMode::curated);
        QVERIFY(!profile.skipped);
    }

    // Each answer lands in its field; the eight reading modes only with a full chapter.
    void answersMapToTheProfile_data()
    {
        QTest::addColumn<DevotionalSetupAnswers>("answers");
        QTest::addColumn<int>("faith");
        QTest::addColumn<int>("familiarity");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("mode");
        // The expected numbers are enum values. In every row but the last they equal the answers,
        // so the option order and the enum order must stay in step.
        QTest::newRow("seeker, beginner, verse, shuffle") << DevotionalSetupAnswers{0, 0, 0, 1} << 0 << 0 << 0 << 1;
        QTest::newRow("new believer, seasoned, passage") << DevotionalSetupAnswers{1, 2, 1, 0} << 1 << 2 << 1 << 0;
        QTest::newRow("mature, chapter, psalms and proverbs") << DevotionalSetupAnswers{3, 1, 2, 7} << 3 << 1 << 2 << 7;
        QTest::newRow("chapter, M'Cheyne") << DevotionalSetupAnswers{2, 1, 2, 4} << 2 << 1 << 2 << 4;
        // Mode 6 is not offered at depth 0, so building the profile gives 1, shuffle.
        // devotionalSetupChoose treats the same clash differently and resets the answer to 0, the
        // guided rotation.
        QTest::newRow("a plan beyond a verse depth is held to shuffle") << DevotionalSetupAnswers{2, 1, 0, 6} << 2 << 1
                                                                        << 0 << 1;
    }
    void answersMapToTheProfile()
    {
        QFETCH(DevotionalSetupAnswers, answers);
        QFETCH(int, faith);
        QFETCH(int, familiarity);
        QFETCH(int, depth);
        QFETCH(int, mode);
        // A fixed day keeps the result independent of the date on which the test runs.
        const DevotionalProfile profile = _profileFromAnswers(DevotionalProfile::defaults(), answers, QDate(2026, 3, 9));
        QCOMPARE(int(profile.faithStage), faith);
        QCOMPARE(int(profile.familiarity), familiarity);
        QCOMPARE(int(profile.depth), depth);
        QCOMPARE(int(profile.readingMode), mode);
        QVERIFY(!profile.skipped);
    }

    // The answers start from the current profile and the mode brings what it needs.
    void theCurrentProfileIsKeptAndTheModeGetsItsStart()
    {
        DevotionalProfile current = DevotionalProfile::defaults();
        current.translationId = QStringLiteral("kjv");
        current.freeOrder = false;
        // Mode 4 with a full chapter is the M'Cheyne plan, so the day passed in becomes its start,
        // stored as ISO date text.
        const DevotionalProfile profile = _profileFromAnswers(current, {2, 1, 2, 4}, QDate(2026, 3, 9));
        QCOMPARE(profile.translationId, std::optional<QString>(QStringLiteral("kjv")));
        QVERIFY(!profile.freeOrder);
        QCOMPARE(profile.mcheynePlanStart, std::optional<QString>(QStringLiteral("2026-03-09")));
        // Shuffle at passage depth needs a salt. Only its presence is checked, not its value.
        QVERIFY(_profileFromAnswers(current, {2, 1, 1, 1}).shuffleSalt.has_value());
    }

    // A shorter depth offers only the verse-pool modes and resets a plan to the guided rotation.
    void aShorterDepthNarrowsTheReadingChoice()
    {
        // Takes the answers, the question and the option: question 3 is set to option 6, which the
        // default full chapter allows.
        DevotionalSetupAnswers answers = devotionalSetupChoose(devotionalSetupDefaultAnswers(), 3, 6);
        QCOMPARE(devotionalSetupQuestions()[3].options[answers[3]], QStringLiteral("The New Testament in a year"));
        QCOMPARE(devotionalSetupQuestionShown(3, answers).options.size(), 8);
        answers = devotionalSetupChoose(answers, 2, 1);
        // Option 6 is not in the two-entry list of a shorter depth, so the choice falls back to 0.
        QCOMPARE(answers[3], 0);
        const DevotionalSetupQ shown = devotionalSetupQuestionShown(3, answers);
        QCOMPARE(shown.options, (QStringList{"A guided rotation", "Shuffle — surprise me"}));
        QVERIFY(shown.subtitle.startsWith(QStringLiteral("A curated rotation, or those same verses shuffled")));
        QVERIFY(shown.subtitle != devotionalSetupQuestions()[3].subtitle);

        // The inner call picks shuffle and the outer one shortens the depth. Position 1 exists in
        // the short list too, so it survives.
        answers = devotionalSetupChoose(devotionalSetupChoose(devotionalSetupDefaultAnswers(), 3, 1), 2, 1);
        QCOMPARE(answers[3], 1);
        // Back to a full chapter: all eight again under the long subtitle.
        answers = devotionalSetupChoose(answers, 2, 2);
        QCOMPARE(devotionalSetupQuestionShown(3, answers).subtitle, devotionalSetupQuestions()[3].subtitle);
        QCOMPARE(devotionalSetupQuestionShown(3, answers).options.size(), 8);
    }

    void skippingStoresTheDefaultMarkedSkipped()
    {
        const DevotionalProfile skipped = devotionalSetupSkippedProfile();
        QVERIFY(skipped.skipped);
        QCOMPARE(skipped.depth, DevotionalDepth::chapter);
        QCOMPARE(skipped.cadence, DevotionalCadence::daily);
        QCOMPARE(skipped.faithStage, FaithStage::growing);
        QCOMPARE(skipped.familiarity, ScriptureFamiliarity::some);
        QCOMPARE(skipped.readingMode, ScriptureReadingMode::curated);
        QVERIFY(skipped.freeOrder);
        // The optional fields stay empty: skipping starts no plan and makes no salt.
        QVERIFY(!skipped.translationId && !skipped.shuffleSalt && !skipped.weeklyPlanStart && !skipped.mcheynePlanStart);
    }
};

LECTORIO_TEST(DevotionalSetupQuestionsTest)
#include "devotional_setup_questions_test.moc"
