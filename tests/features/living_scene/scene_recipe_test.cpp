/*
 * Checks scene recipes at two levels: small recipes built by hand, which pin down how labels,
 * defaults and table keys work, and the shipped book table, which is checked row by row and then
 * by totals. The hand-built recipes show which beats take a label from a motif and which from the
 * sky. The table tests read through one flattened list of rows, so adding, moving or retinting a
 * row's sky or motifs shows up as a changed count. The tests share no mutable state and can run in
 * any order.
 */
#include "features/living_scene/application/recipes/book_recipes.h"
#include "features/living_scene/application/recipes/recipe_tables.h"
#include "services/bible/bible_book_table.h"
#include "support/test_registry.h"

#include <QMap>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Motifs stand at beats 2, 3, 4 and 6, the same beats the book rows use, so beats 0, 1, 5 and 7
// are left for the sky to label. Only the sky varies between calls.
SceneRecipe campRecipe(SkyMood sky)
{
    return r(QStringLiteral("book:camp"), sky, Terrain::dunes, QStringLiteral("A camp."), QStringLiteral("the camp"),
             {m(MotifKind::tents, 2, 215, 805), m(MotifKind::well, 3, 330, 795), m(MotifKind::altar, 4, 215, 770),
              m(MotifKind::birds, 6, 215, 700)});
}

// Rows come back as copies in the table's key order. The found pointer is dereferenced unchecked
// because the keys come from the same table.
QList<SceneRecipe> bookRows()
{
    QList<SceneRecipe> rows;
    for (const QString &key : kBookRecipes().keys())
        rows << *kBookRecipes().find(key);
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the rows for the slot of
// the same name. A failed check returns from its slot at once, so the loops below report the first
// bad row only.
class SceneRecipeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Day and night differ at beats 0, 1, 5 and 7 alone; the four motif labels stay the same under
    // both skies.
    void beatLabelsComeFromSkyAndMotifs()
    {
        QCOMPARE(campRecipe(SkyMood::day).beatLabels(),
                 QStringList({"Dry land, mist", "Light rises", "The camp", "The well", "The altar",
                              "Mist thins, motes turn gold", "Birds cross", "Light rays"}));
        QCOMPARE(campRecipe(SkyMood::night).beatLabels(),
                 QStringList({"Night", "The moon rises", "The camp", "The well", "The altar", "Fireflies",
                              "Birds cross", "The first light"}));
    }

    // Potter and scroll both arrive at beat 2, and the one listed first names the beat. Swapping
    // two motifs of a beat therefore changes the label.
    void firstMotifOfABeatLabelsIt()
    {
        SceneRecipe recipe =
            r(QStringLiteral("x.1"), SkyMood::dawn, Terrain::hills, QStringLiteral("c."), QStringLiteral("the hills"),
              {m(MotifKind::fire, 0, 100, 800), m(MotifKind::potter, 2, 110, 795), m(MotifKind::scroll, 2, 215, 800)});
        const QStringList labels = recipe.beatLabels();
        // The fire at beat 0 does not displace the sky's opening label.
        QCOMPARE(labels.at(0), QStringLiteral("Before dawn"));
        QCOMPARE(labels.at(2), QStringLiteral("The potter\u2019s wheel"));
        // No motif stands at beat 6, yet the birds still label it.
        QCOMPARE(labels.at(6), QStringLiteral("Birds cross"));
        // Labelling by the first motif drops nothing: both arrive, in list order.
        QCOMPARE(recipe.arriving(2).size(), 2);
        QCOMPARE(recipe.arriving(2).at(1).kind, MotifKind::scroll);
        QVERIFY(!recipe.isBook());
    }

    void constructorsTakeTheirDefaults()
    {
        const Motif plain = m(MotifKind::city, 4, 100, 616);
        QCOMPARE(plain.n, 1);
        QCOMPARE(plain.s, 1.0);
        QCOMPARE(plain.v, 0);
        QVERIFY(!plain.tint);
        // Designated initialisers must follow the order in which the fields are declared, so tint
        // comes before v here.
        const Motif set = m(MotifKind::river, 4, 215, 654, {.n = 3, .s = 1.3, .tint = 0xFF9B3A32u, .v = 2});
        QCOMPARE(set.tint, std::optional<quint32>(0xFF9B3A32));
        QCOMPARE(set.n, 3);
        QCOMPARE(set.v, 2);
    }

    // The text form is the type name, a dot and the enumerator, with its capitals kept.
    // Enumerators from different places in a list are used, since a text out of step with its
    // enumerator could still be right for the first one.
    void enumerationsHaveTheirTextForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sky") << enumText(SkyMood::dawn) << "SkyMood.dawn";
        QTest::newRow("sky last") << enumText(SkyMood::glory) << "SkyMood.glory";
        QTest::newRow("terrain") << enumText(Terrain::riverPlain) << "Terrain.riverPlain";
        QTest::newRow("motif") << enumText(MotifKind::flamingSword) << "MotifKind.flamingSword";
        QTest::newRow("motif middle") << enumText(MotifKind::seedlings) << "MotifKind.seedlings";
        QTest::newRow("layer") << enumText(MotifLayer::weather) << "MotifLayer.weather";
        QTest::newRow("structure") << enumText(TerrainStructure::mountains) << "TerrainStructure.mountains";
    }

    void enumerationsHaveTheirTextForms()
    {
        QFETCH(QString, text);
        QTEST(text, "expected");
    }

    // Two key forms meet here: the table is searched by bare book id, while the row itself carries
    // the id with "book:" in front.
    void bookTableHasEveryCanonBookInOrder()
    {
        QStringList canon;
        for (const BibleBookEntry &book : bibleBookTable())
            canon << QString::fromUtf8(book.id);
        // Comparing whole lists catches a missing, extra or misplaced book in one check.
        QCOMPARE(kBookRecipes().keys(), canon);
        for (const QString &id : canon)
            QCOMPARE(kBookRecipes().find(id)->key, QStringLiteral("book:") + id);
        // The three parts add up to the canon: 17 + 22 + 27 = 66.
        QCOMPARE(kBookRecipesLawHistory().size(), 17);
        QCOMPARE(kBookRecipesWisdomProphets().size(), 22);
        QCOMPARE(kBookRecipesNt().size(), 27);
        // Lookup is exact: neither a capital letter nor the row's own prefixed key finds the book.
        QVERIFY(!kBookRecipes().find(QStringLiteral("Genesis")));
        QVERIFY(!kBookRecipes().find(QStringLiteral("book:genesis")));
        QVERIFY(kBookRecipes().find(QStringLiteral("song-of-solomon")));
    }

    // The bounds are inclusive and in design units, on an area 430 wide and 932 high, so a motif's
    // anchor keeps at least 86 units from the right edge.
    void everyRowHasFourMotifsAtTheFixedBeatsInsideTheBands()
    {
        for (const SceneRecipe &row : bookRows()) {
            QCOMPARE(row.motifs.size(), 4);
            QList<int> beats;
            for (const Motif &motif : row.motifs) {
                beats << motif.beat;
                QVERIFY2(motif.x >= 96 && motif.x <= 344 && motif.y >= 360 && motif.y <= 805, qPrintable(row.key));
            }
            // This fixes the order as well as the beats: a row listing 3 before 2 fails even
            // though its motifs are the same.
            QCOMPARE(beats, QList<int>({2, 3, 4, 6}));
            QVERIFY(row.caption.endsWith(QLatin1Char('.')));
            QVERIFY(row.subject.startsWith(QLatin1String("the ")));
        }
    }

    // Editing one row can shift several totals. Turning a day row into a dusk row, for example,
    // makes day 16 and dusk 14, and both numbers here must follow.
    void skiesTerrainsAndKindsAreSpreadAsTheTableSays()
    {
        QMap<SkyMood, int> skies;
        QMap<Terrain, int> terrains;
        QMap<MotifKind, int> kinds;
        for (const SceneRecipe &row : bookRows()) {
            // Indexing a QMap with a new key inserts a zero first, so the counts need no setup.
            ++skies[row.sky];
            ++terrains[row.terrain];
            for (const Motif &motif : row.motifs)
                ++kinds[motif.kind];
        }
        // The counts add up to 66, one sky a row. Since whole maps are compared, a sky not listed
        // here fails too.
        QCOMPARE(skies, (QMap<SkyMood, int>{{SkyMood::day, 17},
                                            {SkyMood::dusk, 13},
                                            {SkyMood::dawn, 11},
                                            {SkyMood::night, 8},
                                            {SkyMood::golden, 7},
                                            {SkyMood::glory, 5},
                                            {SkyMood::storm, 5}}));
        QCOMPARE(terrains.value(Terrain::cityWall), 15);
        QCOMPARE(terrains.value(Terrain::hills), 10);
        QCOMPARE(terrains.value(Terrain::shore), 9);
        QCOMPARE(terrains.value(Terrain::lake), 1);
        // These add up to 264, which is 66 rows of four motifs. A new kind in the table must be
        // added here, and the one it replaces lowered.
        const QMap<MotifKind, int> expected{
            {MotifKind::birds, 30},      {MotifKind::city, 12},   {MotifKind::tree, 16},     {MotifKind::glory, 11},
            {MotifKind::lamp, 18},       {MotifKind::fire, 11},   {MotifKind::scroll, 21},   {MotifKind::flock, 7},
            {MotifKind::river, 10},      {MotifKind::tents, 6},   {MotifKind::altar, 8},     {MotifKind::wheat, 5},
            {MotifKind::boat, 6},        {MotifKind::star, 4},    {MotifKind::columns, 5},   {MotifKind::vine, 4},
            {MotifKind::lampstand, 5},   {MotifKind::wall, 4},    {MotifKind::well, 6},      {MotifKind::rain, 4},
            {MotifKind::cloudPillar, 2}, {MotifKind::fish, 2},    {MotifKind::lions, 1},     {MotifKind::mountain, 1},
            {MotifKind::palm, 2},        {MotifKind::throne, 1},  {MotifKind::grapes, 1},    {MotifKind::potter, 1},
            {MotifKind::wind, 10},       {MotifKind::moon, 4},    {MotifKind::stars, 10},    {MotifKind::embers, 7},
            {MotifKind::smoke, 9},       {MotifKind::flowers, 4}, {MotifKind::lightning, 4}, {MotifKind::dove, 5},
            {MotifKind::harp, 4},        {MotifKind::locusts, 1}, {MotifKind::manna, 1},     {MotifKind::ravens, 1}};
        QCOMPARE(kinds, expected);
    }

    // Motifs are compared whole, so an option left out here must still have its default in the
    // table. Index 1 is the motif of beat 3, index 2 that of beat 4.
    void givenRowsAreAsWritten()
    {
        const SceneRecipe &daniel = *kBookRecipes().find(QStringLiteral("daniel"));
        QCOMPARE(daniel.motifs.at(1), m(MotifKind::fire, 3, 330, 700, {.s = 0.8, .v = 2}));
        QCOMPARE(daniel.motifs.at(2), m(MotifKind::city, 4, 100, 616, {.n = 8}));
        const SceneRecipe &obadiah = *kBookRecipes().find(QStringLiteral("obadiah"));
        QCOMPARE(obadiah.caption, QStringLiteral("The kingdom shall be the LORD\u2019s."));
        QCOMPARE(kBookRecipes().find(QStringLiteral("luke"))->motifs.at(1),
                 m(MotifKind::glory, 3, 215, 560, {.s = 0.8}));
    }

    // A chapter without its own row gets the book's row, and an unknown book gets null.
    void chaptersFallBackToTheirBookRow()
    {
        const SceneRecipe *first = recipeForChapter(QStringLiteral("ruth"), 1);
        QVERIFY(first);
        QCOMPARE(first->key, QStringLiteral("book:ruth"));
        // Pointers are compared: both chapters must return the very same row, not an equal copy.
        QCOMPARE(recipeForChapter(QStringLiteral("ruth"), 3), first);
        QCOMPARE(recipeForChapter(QStringLiteral("genesis"), 2)->key, QStringLiteral("book:genesis"));
        QVERIFY(!recipeForChapter(QStringLiteral("enoch"), 1));
        QCOMPARE(recipeForChapter(QStringLiteral("ruth"), 2)->key, QStringLiteral("ruth.2"));
    }

    // The keys "book:camp" and "camp.3" both file under "camp" here, so three rows compete for one
    // entry. The last one wins with its glory sky, while "camp" keeps the first place it was
    // given.
    void laterRowsReplaceEarlierOnesInPlace()
    {
        const RecipeTable table({campRecipe(SkyMood::day),
                                 r(QStringLiteral("book:other"), SkyMood::dusk, Terrain::hills, QStringLiteral("o."),
                                   QStringLiteral("the hills"), {}),
                                 campRecipe(SkyMood::night),
                                 r(QStringLiteral("camp.3"), SkyMood::glory, Terrain::hills, QStringLiteral("o."),
                                   QStringLiteral("the hills"), {})},
                                true);
        QCOMPARE(table.keys(), QStringList({"camp", "other"}));
        QCOMPARE(table.find(QStringLiteral("camp"))->sky, SkyMood::glory);
    }
};

// The moc include below has to stay after the class, because a Q_OBJECT class defined in a source
// file needs its generated code compiled there.
LECTORIO_TEST(SceneRecipeTest)
#include "scene_recipe_test.moc"
