/*
 * Checks how a daily plan is turned into steps for a given level, and the id, link and citation
 * helpers behind those steps. A shared helper runs the plan builder to its end for one fixed day,
 * so the expected passages, routes and minutes can be written out literally. The cases then follow
 * the three kinds of level: fresh ones give a single reading, practice ones give review steps and
 * legendary ones give a read, a synthesis and a reflection. Step ids tie this together, because
 * finished steps are stored under an id that carries its level and are counted per level from
 * there.
 */
#include "devotional_store_fixture.h"
#include "features/devotional/application/devotional_links.h"
#include "features/devotional/application/devotional_plan_builder.h"
#include "services/bible/bible_json_service.h"
#include "services/daily/daily_content_service.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The expected values below hold for this day only: its level 1 reading under the default profile
// is John 3:16. Another date would change the labels, routes and passage ids together.
const QDate kBuilderDay(2026, 6, 15);

// Blocks until the asynchronous build has finished and returns its steps. The day, catechism and
// translation stay fixed, so differences between two calls come from the level or the profile.
QList<DevotionalStep> buildLevel(int level, DevotionalProfile profile = DevotionalProfile::defaults())
{
    return runToEnd(DevotionalPlanBuilder::instance().build(std::nullopt, QStringLiteral("westminster-shorter-catechism"),
                                                            level, kBuilderDay, profile, QStringLiteral("kjv")));
}

// Keeps the order of the plan, so comparing the result checks the sequence of the steps as well as
// which ones are there.
QStringList idsOf(const QList<DevotionalStep> &steps)
{
    QStringList ids;
    for (const DevotionalStep &step : steps)
        ids << step.id;
    return ids;
}

} // namespace

class DevotionalPlanBuilderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The verse of the day is read as the composition root has it read.
    void initTestCase() { DailyContentService::instance().readTextFrom(BibleJsonService::instance()); }

    // The same verse is widened by depth: verse keeps John 3:16, passage stretches it to 16-20 and
    // chapter drops the verse from the link. The minutes grow with it, from 2 to 3 to 4.
    void freshLevelByDepth_data()
    {
        QTest::addColumn<DevotionalDepth>("depth");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("minutes");
        QTest::newRow("chapter") << DevotionalDepth::chapter << "John 3" << "/bible?book=john&chapter=3&translation=kjv"
                                 << 4;
        QTest::newRow("passage") << DevotionalDepth::passage << "John 3:16-20"
                                 << "/bible?book=john&chapter=3&verse=16-20&translation=kjv" << 3;
        QTest::newRow("verse") << DevotionalDepth::verse << "John 3:16"
                               << "/bible?book=john&chapter=3&verse=16&translation=kjv" << 2;
    }
    void freshLevelByDepth()
    {
        QFETCH(DevotionalDepth, depth);
        QFETCH(QString, label);
        QFETCH(QString, route);
        QFETCH(int, minutes);
        // Only the depth is replaced; the other profile fields keep their defaults, so the title
        // stays "Scripture" in each row.
        const QList<DevotionalStep> steps = buildLevel(1, DevotionalProfile::defaults().copyWith({.depth = depth}));
        QCOMPARE(steps.size(), 1);
        const DevotionalStep &step = steps.first();
        QCOMPARE(step.id, QStringLiteral("scripture"));
        QCOMPARE(step.kind, DevotionalStepKind::scripture);
        QCOMPARE(step.title, QStringLiteral("Scripture"));
        QCOMPARE(step.toolLabel, label);
        QCOMPARE(step.route, route);
        QCOMPARE(step.minutes, minutes);
        QCOMPARE(step.icon, QStringLiteral("menu_book_outlined"));
        // The verse link does not follow the depth. Even when the route opens the whole chapter,
        // it still points at the single verse of the day.
        QCOMPARE(step.verseLink, std::optional<QString>("/bible?book=john&chapter=3&verse=16&translation=kjv"));
        // Testing the optional first makes a missing body fail the check instead of being
        // dereferenced. The words looked for come from the verse text, which initTestCase has to
        // connect before a plan is built.
        QVERIFY(step.body && step.body->contains(QStringLiteral("only begotten Son")));
    }

    void theTitleFollowsTheFaithStage_data()
    {
        QTest::addColumn<FaithStage>("stage");
        QTest::addColumn<QString>("title");
        QTest::newRow("seeker") << FaithStage::seeker << "A Passage to Consider";
        QTest::newRow("new believer") << FaithStage::newBeliever << "Today's Reading";
        QTest::newRow("mature") << FaithStage::mature << "Scripture";
    }
    // The stage changes the wording of the step title; the three stages are built from the same
    // day, level and depth.
    void theTitleFollowsTheFaithStage()
    {
        QFETCH(FaithStage, stage);
        QFETCH(QString, title);
        QCOMPARE(buildLevel(1, DevotionalProfile::defaults().copyWith({.faithStage = stage})).first().title, title);
    }

    void laterFreshLevelsReadOtherVerses()
    {
        const DevotionalStep first = buildLevel(1).first();
        const DevotionalStep second = buildLevel(2).first();
        // Level 1 uses the bare id "scripture", while later levels add "~L" and the number, which
        // keeps their completion apart.
        QCOMPARE(second.id, QStringLiteral("scripture~L2"));
        QVERIFY(second.verseLink != first.verseLink);
        // With the default profile, level 2 reads ahead in the daily sequence: it takes the verse
        // that level 1 will show 173 days later. For 15 June 2026 that is the verse of 5 December
        // 2026. The empty catechism id does not affect the verse.
        const DevotionalStep later =
            runToEnd(DevotionalPlanBuilder::instance().build(std::nullopt, {}, 1, kBuilderDay.addDays(173),
                                                             DevotionalProfile::defaults(), QStringLiteral("kjv")))
                .first();
        QCOMPARE(second.verseLink, later.verseLink);

        // Switching to shuffle supplies a salt, so the test replaces it afterwards with a set
        // value. Otherwise the two verses compared below would depend on whichever salt the switch
        // supplied.
        DevotionalProfile shuffled = DevotionalProfile::defaults().withReadingMode(ScriptureReadingMode::shuffle, kBuilderDay);
        shuffled.shuffleSalt = 4242;
        QVERIFY(buildLevel(2, shuffled).first().verseLink != buildLevel(3, shuffled).first().verseLink);
    }

    // Practice steps have no route of their own; they carry the label of the review decks instead.
    // The suffix holds the level, so level 4 and level 6 give the same first step under different
    // ids.
    void practiceLevelsLoadNothing()
    {
        const QList<DevotionalStep> steps = buildLevel(4);
        QCOMPARE(idsOf(steps), (QStringList{"practice-catechism~L4", "practice-scripture~L4", "practice-vocab~L4"}));
        for (const DevotionalStep &step : steps) {
            QCOMPARE(step.kind, DevotionalStepKind::practice);
            QCOMPARE(step.toolLabel, QStringLiteral("Review decks"));
            QVERIFY(step.route.isEmpty());
            QCOMPARE(step.minutes, 2);
        }
        QCOMPARE(steps.at(2).icon, QStringLiteral("translate"));
        QCOMPARE(idsOf(buildLevel(6)).first(), QStringLiteral("practice-catechism~L6"));
    }

    // A legendary level has three steps in a set order. The read opens the chapter without a verse
    // link, whereas the synthesis and the note still carry verse 16 in their routes.
    void legendaryLevels()
    {
        const QList<DevotionalStep> steps = buildLevel(5);
        QCOMPARE(idsOf(steps), (QStringList{"scripture~L5", "synthesis~L5", "reflect~L5"}));
        QCOMPARE(steps.at(0).title, QStringLiteral("Legendary Read"));
        QCOMPARE(steps.at(1).title, QStringLiteral("Legendary Synthesis"));
        QCOMPARE(steps.at(2).title, QStringLiteral("Reflect Again"));
        QCOMPARE(steps.at(0).route, QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        QCOMPARE(steps.at(1).toolLabel, QStringLiteral("A closer look at John 3"));
        // The synthesis route carries the level and an extra "hard=1", which the plain
        // synthesisLink result for level 2 further down does not have.
        QCOMPARE(steps.at(1).route,
                 QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=5&hard=1"));
        QCOMPARE(steps.at(2).route, QStringLiteral("/add-note?passageId=john_3_16&instant=1"));
        QVERIFY(!steps.at(0).verseLink);
    }

    void levelProgressCountsTodaysSteps()
    {
        DevotionalStoreFixture f;
        DevotionalStreakStore streak(f.keys(), f.clock());
        runToEnd(streak.setStepDone(QStringLiteral("scripture~L5")));
        runToEnd(streak.setStepDone(QStringLiteral("reflect~L5")));
        // The pair is steps done, then steps in the level. Two of the three level 5 ids were
        // marked, which gives 2 of 3.
        QCOMPARE(devotionalLevelProgress(streak, 5), (DevotionalLevelProgress{2, 3}));
        // The finished "scripture~L5" does not count for level 1, whose single step has the bare
        // id. Level 1 moves to 1 of 1 only once "scripture" itself is marked.
        QCOMPARE(devotionalLevelProgress(streak, 1), (DevotionalLevelProgress{0, 1}));
        runToEnd(streak.setStepDone(QStringLiteral("scripture")));
        QCOMPARE(devotionalLevelProgress(streak, 1), (DevotionalLevelProgress{1, 1}));
    }

    // The rows cover both edges of the numbering. Level 0 is still fresh and has no suffix, and 3
    // is fresh with one; above that, the even levels 4 and 12 are practice and the odd level 7 is
    // legendary.
    void levelsAndIds_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<DevotionalLevelType>("type");
        QTest::addColumn<QString>("id");
        QTest::newRow("0") << 0 << DevotionalLevelType::fresh << "scripture";
        QTest::newRow("3") << 3 << DevotionalLevelType::fresh << "scripture~L3";
        QTest::newRow("4") << 4 << DevotionalLevelType::practice << "scripture~L4";
        QTest::newRow("7") << 7 << DevotionalLevelType::legendary << "scripture~L7";
        QTest::newRow("12") << 12 << DevotionalLevelType::practice << "scripture~L12";
    }
    void levelsAndIds()
    {
        QFETCH(int, level);
        QFETCH(DevotionalLevelType, type);
        QFETCH(QString, id);
        QCOMPARE(devotionalLevelType(level), type);
        QCOMPARE(devotionalLevelStepId(QStringLiteral("scripture"), level), id);
        // Taking the base id must undo the suffix whatever its length, so "scripture~L12" and the
        // bare "scripture" both come back as "scripture".
        QCOMPARE(devotionalBaseStepId(id), QStringLiteral("scripture"));
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("chapterLink");
        QTest::addColumn<QString>("passageId");
        QTest::addColumn<QString>("synthesis");
        QTest::addColumn<QString>("passageLink");
        QTest::newRow("a verse") << "/bible?book=john&chapter=3&verse=16&translation=kjv"
                                 << "/bible?book=john&chapter=3&translation=kjv" << "john_3_16"
                                 << "/devotional/synthesis?book=john&chapter=3&verse=16&level=2"
                                 << "/bible?book=john&chapter=3&verse=16-20&translation=kjv";
        // Without a verse, the chapter and passage links equal the input, and no translation is
        // added where the link had none.
        QTest::newRow("no verse") << "/bible?book=ruth&chapter=2" << "/bible?book=ruth&chapter=2" << "ruth_2"
                                  << "/devotional/synthesis?book=ruth&chapter=2&level=2" << "/bible?book=ruth&chapter=2";
        // A book without a chapter is not enough to name a passage, so the synthesis link leaves
        // out the book too and keeps only the level.
        QTest::newRow("no chapter") << "/bible?book=ruth" << "/bible?book=ruth" << ""
                                    << "/devotional/synthesis?level=2" << "/bible?book=ruth";
        // A decoded value that holds a separator stays one value.
        QTest::newRow("an encoded separator") << "/bible?book=a%26verse%3D1&chapter=1"
                                              << "/bible?book=a%26verse%3D1&chapter=1" << "a&verse=1_1"
                                              << "/devotional/synthesis?book=a%26verse%3D1&chapter=1&level=2"
                                              << "/bible?book=a%26verse%3D1&chapter=1";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(QString, chapterLink);
        QFETCH(QString, passageId);
        QFETCH(QString, synthesis);
        QFETCH(QString, passageLink);
        QCOMPARE(chapterLinkOf(link), chapterLink);
        // An absent id is turned into an empty string so that it can be compared with the empty
        // value in the "no chapter" row.
        QCOMPARE(passageIdFromBibleLink(link).value_or(QString()), passageId);
        QCOMPARE(synthesisLink(link, 2), synthesis);
        QCOMPARE(_passageLink(link), passageLink);
    }

    // Citations lose the verse and surrounding spaces, and a link without a verse leaves its
    // citation unwidened. A leading verse is the number before the dash, so "12-16" gives 12,
    // while "x-2" gives nothing rather than falling back to 2.
    void citationsAndLeadingVerses()
    {
        QCOMPARE(chapterCitationOf(QStringLiteral("John 3:16")), QStringLiteral("John 3"));
        QCOMPARE(chapterCitationOf(QStringLiteral(" Psalm 23 ")), QStringLiteral("Psalm 23"));
        QCOMPARE(_passageCitation(QStringLiteral("John 3"), QStringLiteral("/bible?book=john&chapter=3")),
                 QStringLiteral("John 3"));
        QCOMPARE(leadingVerseOf(QStringLiteral("12-16")), std::optional<int>(12));
        QCOMPARE(leadingVerseOf(QStringLiteral("7")), std::optional<int>(7));
        QCOMPARE(leadingVerseOf(QStringLiteral("x-2")), std::nullopt);
        QCOMPARE(leadingVerseOf(std::nullopt), std::nullopt);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, not in a header.
LECTORIO_TEST(DevotionalPlanBuilderTest)
#include "devotional_plan_builder_test.moc"
