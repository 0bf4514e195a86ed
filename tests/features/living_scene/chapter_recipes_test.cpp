/*
 * Guards the hand-written recipe tables: it compares the merged chapter table with the lists it is
 * made from, checks how a chapter finds its row, and counts skies, terrains and motif kinds over
 * all rows. A lookup tries the chapter's own row and otherwise yields the row of its book, under a
 * key that starts with "book:". Because the totals are exact, adding, moving or retyping a single
 * motif is likely to need changes in several tests here. The helpers split the chapter lists into
 * two parts, since the spread of skies and terrains is fixed for each part separately.
 */
#include "features/living_scene/application/recipes/book_recipes.h"
#include "features/living_scene/application/recipes/chapter_recipes.h"
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/application/scene_recipe.h"
#include "support/test_registry.h"

#include <QMap>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// These three lists hold 29 + 21 + 20 = 70 rows. Their order counts, because the merged table's
// keys are compared with this sequence followed by the second part.
QList<SceneRecipe> firstPartRows()
{
    return kChapterRecipesLaw() + kChapterRecipesHistory() + kChapterRecipesWisdom();
}

// The other four lists hold 27 + 11 + 23 + 14 = 75 rows, which brings the chapter rows to 145.
QList<SceneRecipe> secondPartRows()
{
    return kChapterRecipesProphets() + kChapterRecipesMatthew() + kChapterRecipesGospels() + kChapterRecipesEpistles();
}

// Beats come back in the order of the motifs, with duplicates kept, so callers can test both order
// and uniqueness on the result.
QList<int> beatsOf(const SceneRecipe &recipe)
{
    QList<int> beats;
    for (const Motif &motif : recipe.motifs)
        beats << motif.beat;
    return beats;
}

// Returns a reference into the shared table and not to a copy, which lets a caller compare
// addresses. A mistyped key aborts the run with its name instead of dereferencing null.
const SceneRecipe &chapterRow(const char *key)
{
    const SceneRecipe *row = kChapterRecipes().find(QString::fromLatin1(key));
    if (!row)
        qFatal("no chapter row %s", key);
    return *row;
}

// Tallies rows by whatever field returns. A key enters the map at 0 and is raised on first sight,
// so a value that no row uses is absent; comparing the whole map therefore also catches values
// nobody expected.
template <typename Key> QMap<Key, int> countOf(const QList<SceneRecipe> &rows, Key (*field)(const SceneRecipe &))
{
    QMap<Key, int> counts;
    for (const SceneRecipe &row : rows)
        ++counts[field(row)];
    return counts;
}

// A named function is needed here: the template deduces Key from a function pointer, which it
// can't do from a lambda passed directly.
SkyMood skyOf(const SceneRecipe &row)
{
    return row.sky;
}

Terrain terrainOf(const SceneRecipe &row)
{
    return row.terrain;
}

} // namespace

class ChapterRecipesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyListIsMergedWithoutReplacing()
    {
        // If two lists shared a key, the merged table would come out smaller than the 145 rows of
        // the joined lists, so the two sizes together show that no row replaced another.
        QCOMPARE(kChapterRecipes().size(), 145);
        const QList<SceneRecipe> rows = firstPartRows() + secondPartRows();
        QCOMPARE(rows.size(), 145);
        QStringList keys;
        for (const SceneRecipe &row : rows)
            keys << row.key;
        // Compares order as well as content: the table must give its keys in the order in which
        // the lists are joined.
        QCOMPARE(kChapterRecipes().keys(), keys);
        for (const SceneRecipe &row : rows)
            QCOMPARE(*kChapterRecipes().find(row.key), row);
        // The sizes of the single lists show which one gained or lost a row when the total of 145
        // no longer fits.
        QCOMPARE(kChapterRecipesLaw().size(), 29);
        QCOMPARE(kChapterRecipesHistory().size(), 21);
        QCOMPARE(kChapterRecipesWisdom().size(), 20);
        QCOMPARE(kChapterRecipesProphets().size(), 27);
        QCOMPARE(kChapterRecipesMatthew().size(), 11);
        QCOMPARE(kChapterRecipesGospels().size(), 23);
        QCOMPARE(kChapterRecipesEpistles().size(), 14);
    }

    void keysNameABookChapterWithoutAHandMadeScene()
    {
        for (const QString &key : kChapterRecipes().keys()) {
            // The book is the text before the first dot, so 1-samuel.17 splits into 1-samuel and
            // 17. All that follows that dot counts as the chapter, and a key such as genesis.1.2
            // would fail because "1.2" doesn't convert to a whole number.
            const QString book = key.section(QLatin1Char('.'), 0, 0);
            const QString chapter = key.section(QLatin1Char('.'), 1);
            QVERIFY2(kBookRecipes().find(book), qPrintable(key));
            // toInt gives 0 for text that is no number, so one comparison rejects words, zero and
            // negative numbers; the leading zero needs its own check because "01" converts to 1.
            QVERIFY2(!chapter.startsWith(QLatin1Char('0')) && chapter.toInt() > 0, qPrintable(key));
            // A chapter has either a row here or a hand-made scene, never both.
            QVERIFY2(!handMadeSceneSpec(key), qPrintable(key));
        }
        // For chapters with a hand-made scene the recipe lookup still answers, but with the book's
        // row: psalms 23 gives book:psalms.
        for (const char *handMade : {"genesis.2", "exodus.14", "psalms.23", "jonah.1", "revelation.22"}) {
            const QString key = QString::fromLatin1(handMade);
            const QString book = key.section(QLatin1Char('.'), 0, 0);
            QCOMPARE(recipeForChapter(book, key.section(QLatin1Char('.'), 1).toInt())->key,
                     QStringLiteral("book:") + book);
        }
    }

    void chaptersFindTheirOwnRowOrTheirBooks()
    {
        // Compares pointers, so the lookup must hand out the very row stored in the table and not
        // an equal copy.
        QCOMPARE(recipeForChapter(QStringLiteral("genesis"), 1), &chapterRow("genesis.1"));
        // Keys match exactly: a padded chapter number or a capital letter finds nothing.
        QVERIFY(!kChapterRecipes().find(QStringLiteral("genesis.01")));
        QVERIFY(!kChapterRecipes().find(QStringLiteral("Genesis.1")));
        // Genesis has rows for some chapters but none for 4, and ruth 1 has none either, so both
        // lookups end at the book's row.
        QCOMPARE(recipeForChapter(QStringLiteral("genesis"), 4)->key, QStringLiteral("book:genesis"));
        QCOMPARE(recipeForChapter(QStringLiteral("ruth"), 1)->key, QStringLiteral("book:ruth"));
        // The other direction: these chapters must get their own rows even where a neighbour, such
        // as jonah 1 or revelation 22, is hand-made and has no row.
        for (const char *key : {"jonah.2", "jonah.3", "jonah.4", "revelation.21", "matthew.2"})
            QCOMPARE(recipeForChapter(QString::fromLatin1(key).section(QLatin1Char('.'), 0, 0),
                                      QString::fromLatin1(key).section(QLatin1Char('.'), 1).toInt())
                         ->key,
                     QString::fromLatin1(key));
    }

    void unusualRowsKeepTheirBeats_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("beats");
        // Beats need not run on without gaps: genesis.28 goes from 3 straight to 6, and joshua.6
        // goes on to 7 after the required 6.
        QTest::newRow("genesis.1") << "genesis.1" << QList<int>{2, 3, 4, 5, 6};
        QTest::newRow("genesis.28") << "genesis.28" << QList<int>{2, 3, 6};
        QTest::newRow("joshua.6") << "joshua.6" << QList<int>{2, 4, 6, 7};
        QTest::newRow("ezekiel.1") << "ezekiel.1" << QList<int>{2, 3, 4, 6, 7};
        QTest::newRow("jonah.2") << "jonah.2" << QList<int>{2, 3, 6};
        QTest::newRow("an authored row") << "psalms.8" << QList<int>{2, 3, 4, 6};
    }

    void unusualRowsKeepTheirBeats()
    {
        QFETCH(QString, key);
        QFETCH(QList<int>, beats);
        // The result of find is dereferenced unchecked, so each key in the data rows must exist in
        // the table.
        QCOMPARE(beatsOf(*kChapterRecipes().find(key)), beats);
    }

    void givenRowsAreAsWritten()
    {
        // One label for each beat from 0 to 7. The row's motifs enter at 2, 4, 6 and 7 and supply
        // "The camp", "The wall", "Smoke rises" and "Fire kindles"; the beats without a motif, 0,
        // 1, 3 and 5, are filled with changes of light and air.
        QCOMPARE(chapterRow("joshua.6").beatLabels(),
                 QStringList({"Before dawn", "Light rises", "The camp", "The land takes colour", "The wall",
                              "Mist thins, motes turn gold", "Smoke rises", "Fire kindles"}));
        QCOMPARE(chapterRow("micah.5").subject, QStringLiteral("Bethlehem"));
        // The apostrophe is the typographic one, U+2019; a caption typed with the straight sign
        // would not compare equal.
        QCOMPARE(chapterRow("1-samuel.17").caption, QStringLiteral("The battle is the LORD\u2019s."));
        // The motif is compared as a whole, so options left out of the braces must also have their
        // defaults in the table. The arguments after the kind are the beat, then x and y.
        QCOMPARE(chapterRow("exodus.7").motifs.first(), m(MotifKind::river, 2, 215, 654, {.tint = 0xFF9B3A32}));
        QCOMPARE(chapterRow("genesis.7").motifs.at(1), m(MotifKind::rain, 3, 215, 700));
        QCOMPARE(chapterRow("jeremiah.1").motifs.at(2), m(MotifKind::columns, 4, 110, 790, {.n = 1}));
        QCOMPARE(chapterRow("isaiah.40").motifs.at(3), m(MotifKind::birds, 6, 215, 700, {.n = 2, .s = 1.6}));
        QCOMPARE(chapterRow("daniel.3").motifs.first(), m(MotifKind::fire, 2, 215, 790, {.s = 1.3, .v = 2}));
        // Two motifs of one kind in a row stay two.
        QCOMPARE(chapterRow("judges.7").motifs.at(1).kind, MotifKind::fire);
        QCOMPARE(chapterRow("judges.7").motifs.at(2).kind, MotifKind::fire);
        QCOMPARE(chapterRow("exodus.13").motifs.at(2), m(MotifKind::cloudPillar, 4, 320, 720, {.v = 1}));
        // Only one row is tinted.
        int tinted = 0;
        for (const SceneRecipe &row : firstPartRows() + secondPartRows())
            for (const Motif &motif : row.motifs)
                tinted += motif.tint.has_value();
        QCOMPARE(tinted, 1);
    }

    void everyRowFollowsTheComposition()
    {
        // The composition rules hold for book rows too: 145 chapter rows and 66 book rows make the
        // 211 checked here.
        QList<SceneRecipe> all = firstPartRows() + secondPartRows();
        for (const QString &id : kBookRecipes().keys())
            all << *kBookRecipes().find(id);
        QCOMPARE(all.size(), 211);
        qsizetype motifs = 0;
        for (const SceneRecipe &row : all) {
            motifs += row.motifs.size();
            const QList<int> beats = beatsOf(row);
            // Every row brings a motif in at beat 6, and none at beats 0 or 1.
            QVERIFY2(beats.contains(6), qPrintable(row.key));
            QVERIFY2(!beats.contains(0) && !beats.contains(1), qPrintable(row.key));
            // Sorting alone would let equal beats through: 2, 3, 3, 6 is sorted, but its set has
            // three members against four in the list. Together with the next check this makes the
            // beats strictly rising, so no two motifs of a row enter at once.
            QVERIFY2(QSet<int>(beats.cbegin(), beats.cend()).size() == beats.size(), qPrintable(row.key));
            QVERIFY2(std::is_sorted(beats.cbegin(), beats.cend()), qPrintable(row.key));
            QVERIFY2(row.caption.endsWith(QLatin1Char('.')) || row.caption.endsWith(QLatin1Char('?')),
                     qPrintable(row.key));
            // Subjects are written to follow on in a sentence and so begin with "the "; micah.5 is
            // the one exception, its subject being the bare name Bethlehem.
            QVERIFY2(row.subject.startsWith(QLatin1String("the ")) || row.key == QLatin1String("micah.5"),
                     qPrintable(row.key));
            for (const Motif &motif : row.motifs) {
                // Anchors stay inside a box whose limits are allowed values themselves: x from 96
                // to 344 and y from 360 to 805.
                QVERIFY2(motif.x >= 96 && motif.x <= 344 && motif.y >= 360 && motif.y <= 805, qPrintable(row.key));
                QVERIFY2(motif.kind != MotifKind::seedlings, qPrintable(row.key));
                // Coordinates are doubles but must hold whole numbers; 215.5 would round to 216
                // and fail.
                QCOMPARE(motif.x, double(qRound(motif.x)));
                QCOMPARE(motif.y, double(qRound(motif.y)));
            }
        }
        // 264 motifs in the book rows and 580 in the chapter rows, the same sums that the two
        // columns of the usage table below add up to.
        QCOMPARE(motifs, 844);
    }

    void skiesAndTerrainsAreSpreadAsEachListSays()
    {
        // The counts add up to the 70 rows of the first part, so changing one row's sky lowers one
        // entry and raises another.
        QCOMPARE(countOf(firstPartRows(), skyOf), (QMap<SkyMood, int>{{SkyMood::day, 17},
                                                                      {SkyMood::dawn, 12},
                                                                      {SkyMood::dusk, 12},
                                                                      {SkyMood::night, 10},
                                                                      {SkyMood::storm, 8},
                                                                      {SkyMood::golden, 7},
                                                                      {SkyMood::glory, 4}}));
        QCOMPARE(countOf(firstPartRows(), terrainOf), (QMap<Terrain, int>{{Terrain::mountains, 15},
                                                                          {Terrain::dunes, 9},
                                                                          {Terrain::field, 9},
                                                                          {Terrain::riverPlain, 6},
                                                                          {Terrain::temple, 6},
                                                                          {Terrain::hills, 5},
                                                                          {Terrain::cityWall, 5},
                                                                          {Terrain::garden, 3},
                                                                          {Terrain::wilderness, 3},
                                                                          {Terrain::valley, 3},
                                                                          {Terrain::shore, 2},
                                                                          {Terrain::ruins, 2},
                                                                          {Terrain::pasture, 1},
                                                                          {Terrain::lake, 1}}));
        // These add up to the 75 rows of the second part. Moving a row between the two parts
        // changes both pairs of maps, even if the row itself stays the same.
        QCOMPARE(countOf(secondPartRows(), skyOf), (QMap<SkyMood, int>{{SkyMood::night, 16},
                                                                       {SkyMood::dawn, 16},
                                                                       {SkyMood::day, 15},
                                                                       {SkyMood::glory, 10},
                                                                       {SkyMood::storm, 7},
                                                                       {SkyMood::dusk, 6},
                                                                       {SkyMood::golden, 5}}));
        QCOMPARE(countOf(secondPartRows(), terrainOf), (QMap<Terrain, int>{{Terrain::cityWall, 16},
                                                                           {Terrain::hills, 10},
                                                                           {Terrain::mountains, 7},
                                                                           {Terrain::pasture, 6},
                                                                           {Terrain::shore, 6},
                                                                           {Terrain::lake, 6},
                                                                           {Terrain::temple, 5},
                                                                           {Terrain::garden, 5},
                                                                           {Terrain::wilderness, 4},
                                                                           {Terrain::field, 4},
                                                                           {Terrain::valley, 2},
                                                                           {Terrain::dunes, 2},
                                                                           {Terrain::ruins, 1},
                                                                           {Terrain::riverPlain, 1}}));
    }

    // Each kind's uses over the book rows and over the chapter rows, as the composition table gives them.
    void everyKindIsUsedAsOftenAsTheCompositionSays()
    {
        // Book and chapter uses are kept apart, so a motif added to one and removed from the other
        // can't cancel out.
        struct Uses {
            MotifKind kind;
            int bookRows;
            int chapterRows;
        };
        // A 0 is a real claim: a tomb, for instance, may appear in chapter rows but in no book
        // row. When a motif changes kind, two lines of this table change while the total stays at
        // 844.
        const QList<Uses> table{
            {MotifKind::birds, 30, 62},
            {MotifKind::city, 12, 38},
            {MotifKind::tree, 16, 31},
            {MotifKind::glory, 11, 29},
            {MotifKind::lamp, 18, 22},
            {MotifKind::fire, 11, 25},
            {MotifKind::scroll, 21, 11},
            {MotifKind::flock, 7, 23},
            {MotifKind::river, 10, 20},
            {MotifKind::tents, 6, 23},
            {MotifKind::altar, 8, 19},
            {MotifKind::wheat, 5, 22},
            {MotifKind::boat, 6, 10},
            {MotifKind::star, 4, 11},
            {MotifKind::columns, 5, 9},
            {MotifKind::vine, 4, 9},
            {MotifKind::lampstand, 5, 7},
            {MotifKind::wall, 4, 8},
            {MotifKind::well, 6, 6},
            {MotifKind::rain, 4, 7},
            {MotifKind::cloudPillar, 2, 8},
            {MotifKind::fish, 2, 5},
            {MotifKind::tomb, 0, 7},
            {MotifKind::ark, 0, 4},
            {MotifKind::lions, 1, 3},
            {MotifKind::mountain, 1, 3},
            {MotifKind::palm, 2, 2},
            {MotifKind::throne, 1, 3},
            {MotifKind::grapes, 1, 2},
            {MotifKind::rainbow, 0, 3},
            {MotifKind::cross, 0, 2},
            {MotifKind::potter, 1, 1},
            {MotifKind::flamingSword, 0, 1},
            {MotifKind::serpent, 0, 1},
            {MotifKind::wind, 10, 25},
            {MotifKind::moon, 4, 23},
            {MotifKind::stars, 10, 15},
            {MotifKind::embers, 7, 16},
            {MotifKind::smoke, 9, 13},
            {MotifKind::flowers, 4, 13},
            {MotifKind::lightning, 4, 13},
            {MotifKind::dove, 5, 8},
            {MotifKind::harp, 4, 8},
            {MotifKind::locusts, 1, 2},
            {MotifKind::hail, 0, 2},
            {MotifKind::manna, 1, 1},
            {MotifKind::ravens, 1, 1},
            {MotifKind::hiding, 0, 1},
            {MotifKind::ladder, 0, 1},
            {MotifKind::tower, 0, 1},
        };
        // Counts motifs and not rows, so a row with two fires, such as judges.7 among the
        // chapters, adds two.
        QMap<MotifKind, int> inBooks;
        for (const QString &id : kBookRecipes().keys())
            for (const Motif &motif : kBookRecipes().find(id)->motifs)
                ++inBooks[motif.kind];
        QMap<MotifKind, int> inChapters;
        for (const SceneRecipe &row : firstPartRows() + secondPartRows())
            for (const Motif &motif : row.motifs)
                ++inChapters[motif.kind];
        QSet<int> listed;
        for (const Uses &uses : table) {
            listed << int(uses.kind);
            // value gives 0 for a kind that never occurred, so lines with a 0 pass without the
            // kind being in the map, and reading adds no entry to it.
            QVERIFY2(inBooks.value(uses.kind) == uses.bookRows,
                     qPrintable(enumText(uses.kind) + QStringLiteral(" in book rows: ") +
                                QString::number(inBooks.value(uses.kind))));
            QVERIFY2(inChapters.value(uses.kind) == uses.chapterRows,
                     qPrintable(enumText(uses.kind) + QStringLiteral(" in chapter rows: ") +
                                QString::number(inChapters.value(uses.kind))));
        }
        // No kind outside the table is used at all.
        for (MotifKind kind : inBooks.keys() + inChapters.keys())
            QVERIFY2(listed.contains(int(kind)), qPrintable(enumText(kind)));
    }

    // Over all 211 rows, the kinds that enter at beat 6: mostly sky and air, the rest from a short list.
    void theSixthBeatIsMostlySkyAndAir()
    {
        // These eight counts are exact and add up to 184. With the 27 from the short list they
        // make 211, one motif at beat 6 for each row, in keeping with the rule that beats don't
        // repeat within a row.
        const QMap<MotifKind, int> skyAndAir{{MotifKind::birds, 89}, {MotifKind::embers, 23}, {MotifKind::stars, 23},
                                             {MotifKind::moon, 18},  {MotifKind::glory, 11},  {MotifKind::dove, 8},
                                             {MotifKind::wind, 6},   {MotifKind::star, 6}};
        // These sixteen kinds share the remaining 27 places. Their single counts aren't fixed,
        // just the total, and each of them has to occur at least once.
        const QList<MotifKind> rest{MotifKind::city,        MotifKind::rain,  MotifKind::fire,  MotifKind::wheat,
                                    MotifKind::flowers,     MotifKind::flock, MotifKind::altar, MotifKind::tents,
                                    MotifKind::lightning,   MotifKind::manna, MotifKind::vine,  MotifKind::flamingSword,
                                    MotifKind::cloudPillar, MotifKind::smoke, MotifKind::tree,  MotifKind::lamp};
        QList<SceneRecipe> all = firstPartRows() + secondPartRows();
        for (const QString &id : kBookRecipes().keys())
            all << *kBookRecipes().find(id);
        QCOMPARE(all.size(), 211);
        QMap<MotifKind, int> atSix;
        int fromTheList = 0;
        for (const SceneRecipe &row : all)
            for (const Motif &motif : row.motifs)
                if (motif.beat == 6) {
                    // The tally is kept for every kind, before the lists are consulted, since both
                    // closing loops read from it.
                    ++atSix[motif.kind];
                    if (!skyAndAir.contains(motif.kind)) {
                        // A kind in neither list fails at once and names its row, so a new kind at
                        // beat 6 has to be entered in one of the two.
                        QVERIFY2(rest.contains(motif.kind),
                                 qPrintable(row.key + QStringLiteral(": ") + enumText(motif.kind)));
                        ++fromTheList;
                    }
                }
        for (auto [kind, count] : skyAndAir.asKeyValueRange())
            QVERIFY2(atSix.value(kind) == count,
                     qPrintable(enumText(kind) + QStringLiteral(" at beat 6: ") + QString::number(atSix.value(kind))));
        // 211 - 184 = 27, so giving one row a tree instead of birds at beat 6 breaks this total as
        // well as the count of birds.
        QCOMPARE(fromTheList, 27);
        // Each kind of the short list stands at beat 6 somewhere.
        for (MotifKind kind : rest)
            QVERIFY2(atSix.contains(kind), qPrintable(enumText(kind)));
    }
};

LECTORIO_TEST(ChapterRecipesTest)
#include "chapter_recipes_test.moc"
