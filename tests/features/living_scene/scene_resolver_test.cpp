/*
 * Checks how a book id, a chapter and a night flag become a scene spec. Hand-made chapters come
 * first, then a chapter's recipe row, then the book's row, and last a plain scene for the book's
 * region. The night flag can keep a dark scene as it is, turn a light recipe into a night copy, or
 * leave nothing to show. The resolver works from a list of book ids whose order matters, since a
 * book's position decides its region. Most tests pass that list in directly; one reads it from the
 * loaded canon.
 */
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "features/living_scene/application/scene_resolver.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_canon.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The order must be kept: the region tests treat an index in this list as a canon position.
QStringList canonIds()
{
    QStringList ids;
    for (const BibleBookEntry &book : bibleBookTable())
        ids << QString::fromUtf8(book.id);
    return ids;
}

// Built from the book table, so tests using it need not load the canon first.
SceneResolver canonResolver()
{
    return SceneResolver{canonIds()};
}

// A storm sky is dark already, which makes this the case where asking for night changes nothing.
SceneRecipe stormRecipe()
{
    return r(QStringLiteral("book:test"), SkyMood::storm, Terrain::shore, QStringLiteral("Calm."),
             QStringLiteral("the sea"), {m(MotifKind::boat, 2, 300, 700)});
}

} // namespace

// The resolver tests go through forChapter, while the recipe tests call recipeSpec and
// nightRecipeSpec directly to control the sky.
class SceneResolverTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Enumerations travel as int columns and are cast back the same way in the test, so the types
    // need no registration with Qt's meta-type system.
    void chaptersResolve_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("caption");
        QTest::newRow("eden by day") << "genesis" << 2 << false << "genesis.2" << int(SceneKind::eden)
                                     << int(SceneTone::light) << "The garden is planted.";
        // The hand-made garden is a light scene, so at night it gives way to the book's row. Id,
        // kind and caption all change with it.
        QTest::newRow("eden at night: the book's night copy")
            << "genesis" << 2 << true << "book:genesis@night" << int(SceneKind::recipe) << int(SceneTone::dark)
            << "The promise stands.";
        QTest::newRow("psalm 23 at night") << "psalms" << 23 << true << "book:psalms@night" << int(SceneKind::recipe)
                                           << int(SceneTone::dark) << "A new song.";
        // This scene is dark even by day, so the tone follows the scene and not the flag.
        QTest::newRow("jonah by day") << "jonah" << 1 << false << "jonah.1" << int(SceneKind::jonahStorm)
                                      << int(SceneTone::dark) << "The sea is still.";
        QTest::newRow("exodus 14 at night") << "exodus" << 14 << true << "exodus.14" << int(SceneKind::exodusSea)
                                            << int(SceneTone::dark) << "The waters stand as a wall.";
        QTest::newRow("another chapter: the book row") << "ruth" << 1 << false << "book:ruth" << int(SceneKind::recipe)
                                                       << int(SceneTone::light) << "Under his wings.";
        // The book's row is dark by itself, so the id gains no "@night" ending.
        QTest::newRow("a night book row at night: no copy")
            << "exodus" << 4 << true << "book:exodus" << int(SceneKind::recipe) << int(SceneTone::dark)
            << "Out of Egypt.";
        QTest::newRow("a chapter row") << "genesis" << 1 << false << "genesis.1" << int(SceneKind::recipe)
                                       << int(SceneTone::light) << "It was very good.";
        // A chapter's own row gets a night copy too: it keeps the chapter's caption and does not
        // fall back to the book's.
        QTest::newRow("a chapter row at night") << "genesis" << 1 << true << "genesis.1@night"
                                                << int(SceneKind::recipe) << int(SceneTone::dark)
                                                << "It was very good.";
        QTest::newRow("a night chapter row") << "daniel" << 6 << false << "daniel.6" << int(SceneKind::recipe)
                                             << int(SceneTone::dark) << "The lions’ mouths shut.";
    }

    // The night flag comes from the data row, and the spec is checked for presence before it is
    // read.
    void chaptersResolve()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(bool, dark);
        const std::optional<SceneSpec> spec = canonResolver().forChapter(book, chapter, dark);
        QVERIFY(spec);
        QTEST(spec->id, "id");
        QTEST(int(spec->kind), "kind");
        QTEST(int(spec->tone), "tone");
        QTEST(spec->caption, "caption");
        // Beats 0 to 7 have a label whichever kind of scene was chosen.
        QCOMPARE(spec->beatLabels.size(), 8);
    }

    // The night copy replaces the sky and keeps the recipe's key and motifs; "@night" goes on the
    // spec's id only. Motif labels stay, and the other four beats take the night wording.
    void edenNightIsTheGenesisRecipeUnderANightSky()
    {
        const SceneSpec night = *canonResolver().forChapter(QStringLiteral("genesis"), 2, true);
        // A night copy brings no background of its own, unlike a recipe whose written sky is
        // night, which the storm test below checks.
        QVERIFY(!night.background);
        QVERIFY(!night.word);
        QCOMPARE(night.region, Region::law);
        QCOMPARE(night.recipe->sky, SkyMood::night);
        QCOMPARE(night.recipe->key, QStringLiteral("book:genesis"));
        QCOMPARE(night.recipe->motifs, kBookRecipes().find(QStringLiteral("genesis"))->motifs);
        QCOMPARE(night.beatLabels, QStringList({"Night", "The moon rises", "The camp", "The well", "The flock",
                                                "Fireflies", "The stars", "The first light"}));
    }

    // Specs are compared whole, so the night flag may not alter any compared field of a dark
    // hand-made scene, its id included.
    void darkHandMadeScenesAnswerBothFlags()
    {
        const SceneResolver resolver = canonResolver();
        const SceneSpec day = *resolver.forChapter(QStringLiteral("jonah"), 1, false);
        QCOMPARE(*resolver.forChapter(QStringLiteral("jonah"), 1, true), day);
        QCOMPARE(day.background, std::optional<quint32>(0xFF11181F));
        QCOMPARE(day.region, Region::minorProphets);
        QCOMPARE(day.word->transliteration, QStringLiteral("sa\u2018ar"));
        QCOMPARE(day.beatLabels.last(), QStringLiteral("The sea ceases from her raging"));
    }

    // Leaving out the third argument asks for day, which the garden needs: at night it would
    // resolve to a recipe without a word.
    void handMadeWordsKeepTheirScript()
    {
        const SceneSpec river = *canonResolver().forChapter(QStringLiteral("revelation"), 22);
        QCOMPARE(river.word->text, QStringLiteral("ξύλον ζωῆς"));
        QCOMPARE(river.word->strongs, QStringList({"G3586", "G2222"}));
        QVERIFY(!river.word->isHebrew);
        QCOMPARE(river.word->echo, std::optional<QString>(QStringLiteral("Genesis 2:9")));
        // The spoken label uses the transliteration and not the Greek letters, and takes the
        // language name from isHebrew.
        QCOMPARE(river.word->semanticsLabel(), QStringLiteral("Greek: xylon zōēs, tree of life."));
        const SceneSpec eden = *canonResolver().forChapter(QStringLiteral("genesis"), 2);
        QCOMPARE(eden.word->semanticsLabel(), QStringLiteral("Hebrew: eden, delight."));
    }

    // For a dark recipe the night function returns the day spec unchanged, so its id stays
    // "book:test".
    void stormRecipeIsDarkAndHasNoNightCopy()
    {
        const SceneSpec day = recipeSpec(stormRecipe(), Region::epistles);
        QCOMPARE(day.tone, SceneTone::dark);
        QCOMPARE(day.background, std::optional<quint32>(0xFF11181F));
        QCOMPARE(nightRecipeSpec(stormRecipe(), Region::epistles), day);
        QCOMPARE(day.id, QStringLiteral("book:test"));
        // Only the sky is changed on this copy, so the different background below comes from the
        // sky alone.
        SceneRecipe night = stormRecipe();
        night.sky = SkyMood::night;
        QCOMPARE(recipeSpec(night, Region::law).background, std::optional<quint32>(0xFF0A121E));
    }

    // Golden light is a light sky, so its night copy relabels the opening beats.
    void goldenNightCopyTakesTheDarkLabels()
    {
        SceneRecipe golden = r(QStringLiteral("book:x"), SkyMood::golden, Terrain::field, QStringLiteral("c."),
                               QStringLiteral("the field"), {m(MotifKind::wheat, 2, 215, 800)});
        QCOMPARE(recipeSpec(golden, Region::law).beatLabels.mid(0, 2), QStringList({"Late light", "Light rises"}));
        QCOMPARE(nightRecipeSpec(golden, Region::law).beatLabels.mid(0, 2), QStringList({"Night", "The moon rises"}));
        // With a moon motif at beat 1, the motif's label replaces the sky's "The moon rises".
        golden.motifs.push_back(m(MotifKind::moon, 1, 320, 400));
        QCOMPARE(nightRecipeSpec(golden, Region::law).beatLabels.at(1), QStringLiteral("The moon"));
    }

    // Positions count from 1. The rows take the first and last book of each region, where an
    // off-by-one would show: 5 is still law and 6 is already history. Position 67, past the last
    // canon book, falls back to epistles.
    void regionsFollowCanonPositions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("region");
        const QList<std::pair<int, Region>> rows{{1, Region::law},
                                                 {5, Region::law},
                                                 {6, Region::history},
                                                 {17, Region::history},
                                                 {18, Region::wisdom},
                                                 {22, Region::wisdom},
                                                 {23, Region::prophets},
                                                 {27, Region::prophets},
                                                 {28, Region::minorProphets},
                                                 {39, Region::minorProphets},
                                                 {40, Region::gospelsAndActs},
                                                 {44, Region::gospelsAndActs},
                                                 {45, Region::epistles},
                                                 {65, Region::epistles},
                                                 {66, Region::revelation},
                                                 {67, Region::epistles}};
        for (const auto &[position, region] : rows)
            QTest::addRow("position %d", position) << position << int(region);
    }

    // The extra id makes position 67 a valid index; without it that row would read past the end of
    // the list. Subtracting one turns the position into an index.
    void regionsFollowCanonPositions()
    {
        QFETCH(int, position);
        QStringList ids = canonIds();
        ids << QStringLiteral("a-67th-book");
        QTEST(int(*regionForBookId(ids.at(position - 1), ids)), "region");
    }

    // An id that is not in the list gives no region, and the match is case-sensitive.
    void lastCanonBookIsRevelation()
    {
        QCOMPARE(regionForBookId(QStringLiteral("revelation"), canonIds()), std::optional<Region>(Region::revelation));
        QVERIFY(!regionForBookId(QStringLiteral("Revelation"), canonIds()));
    }

    // A list holding one unknown book puts it at position 1, hence law, with no recipe to use. By
    // day that yields the region's scene; at night it yields nothing, so a caller has to handle an
    // empty result.
    void regionSceneWhenThereIsNoRecipe()
    {
        SceneResolver resolver{{QStringLiteral("enoch")}};
        const SceneSpec spec = *resolver.forChapter(QStringLiteral("enoch"), 1);
        QCOMPARE(spec.id, QStringLiteral("region:law"));
        QCOMPARE(spec.kind, SceneKind::region);
        QCOMPARE(spec.caption, QStringLiteral("The wilderness takes colour."));
        QCOMPARE(spec.beatLabels.at(2), QStringLiteral("Far ridge takes colour"));
        QVERIFY(!resolver.forChapter(QStringLiteral("enoch"), 1, true));
        QCOMPARE(SceneResolver::regionSpec(Region::minorProphets).id, QStringLiteral("region:minorProphets"));
        QCOMPARE(SceneResolver::regionSpec(Region::revelation).caption,
                 QStringLiteral("Light, and no need of the sun."));
    }

    // An empty id list still lets hand-made scenes through, including a dark one asked for at
    // night. Recipes do not resolve, even for chapters that have rows: Genesis 1 is empty here but
    // resolves with the canon ids. Genesis 2 at night is empty as well, because it depends on the
    // book's recipe.
    void beforeTheCanonLoadsOnlyHandMadeChaptersResolve()
    {
        const SceneResolver empty;
        QCOMPARE(empty.forChapter(QStringLiteral("genesis"), 2)->id, QStringLiteral("genesis.2"));
        QVERIFY(!empty.forChapter(QStringLiteral("genesis"), 2, true));
        QCOMPARE(empty.forChapter(QStringLiteral("exodus"), 14, true)->id, QStringLiteral("exodus.14"));
        QVERIFY(!empty.forChapter(QStringLiteral("genesis"), 1));
        QVERIFY(!empty.forChapter(QStringLiteral("ruth"), 1, true));
    }

    void appResolverReadsTheLoadedCanon()
    {
        (void)runToEnd(BibleCanon::instance().books());
        // Taken after the books task has run to its end; a resolver made earlier could hold an
        // empty list and behave as in the test above.
        const SceneResolver resolver = SceneResolver::app();
        // The loaded canon must agree with the book table in order as well as content, or books
        // would land in the wrong region.
        QCOMPARE(resolver.bookIds, canonIds());
        QCOMPARE(resolver.forChapter(QStringLiteral("mark"), 4)->region, Region::gospelsAndActs);
    }

    // The same form as the recipe enumerations: type name, dot, enumerator.
    void enumerationsHaveTheirTextForms()
    {
        QCOMPARE(enumText(SceneKind::revelationRiver), QStringLiteral("SceneKind.revelationRiver"));
        QCOMPARE(enumText(Region::gospelsAndActs), QStringLiteral("Region.gospelsAndActs"));
        QCOMPARE(enumText(SceneTone::dark), QStringLiteral("SceneTone.dark"));
    }
};

LECTORIO_TEST(SceneResolverTest)
#include "scene_resolver_test.moc"
