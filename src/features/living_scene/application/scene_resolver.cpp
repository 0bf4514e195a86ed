/*
 * Picks the scene for a chapter by trying three sources in turn: a hand-made spec, a recipe, and
 * the region its book belongs to. forChapter drives this and leaves the building to recipeSpec,
 * nightRecipeSpec and regionSpec. The region comes from the book's place in bookIds alone, so that
 * list has to be in canon order. A dark request ends after the recipes, because region scenes are
 * light.
 */
#include "features/living_scene/application/scene_resolver.h"

#include "features/living_scene/application/recipes/recipe_tables.h"
#include "services/bible/bible_canon.h"

#include <array>

namespace lectorio {

namespace {

constexpr quint32 kNightBackground = 0xFF0A121E;
constexpr quint32 kStormBackground = 0xFF11181F;

// Indexed by the numeric value of Region in regionSpec, so the order here must match the enum's.
constexpr std::array<const char *, 8> kRegionCaptions{"The wilderness takes colour.",
                                                      "The land is settled.",
                                                      "Evening falls on the pasture.",
                                                      "The embers glow.",
                                                      "The sea breeze clears the mist.",
                                                      "The lakeshore is in light.",
                                                      "The lamps are lit.",
                                                      "Light, and no need of the sun."};

// Positions count from 1, and each test relies on those before it: 18 fails the first two and
// lands in wisdom. Position 66 has to be picked out before the fallback, which takes the rest from
// 45 up as epistles.
Region regionAtPosition(qsizetype position)
{
    if (position <= 5)
        return Region::law;
    if (position <= 17)
        return Region::history;
    if (position <= 22)
        return Region::wisdom;
    if (position <= 27)
        return Region::prophets;
    if (position <= 39)
        return Region::minorProphets;
    if (position <= 44)
        return Region::gospelsAndActs;
    if (position == 66)
        return Region::revelation;
    return Region::epistles;
}

} // namespace

SceneResolver SceneResolver::app()
{
    SceneResolver resolver;
    for (const CanonBook &book : BibleCanon::instance().loadedBooks())
        resolver.bookIds.push_back(book.id);
    return resolver;
}

std::optional<SceneSpec> SceneResolver::forChapter(const QString &bookId, int chapter, bool dark) const
{
    // Keys look like "genesis.1". A dark hand-made scene answers both kinds of request, a light
    // one only a light request. This lookup comes before the bookIds check, so it does not depend
    // on that list being filled.
    if (const SceneSpec *handMade = handMadeSceneSpec(bookId + QLatin1Char('.') + QString::number(chapter));
        handMade && (handMade->tone == SceneTone::dark || !dark))
        return *handMade;
    const std::optional<Region> region = regionForBookId(bookId, bookIds);
    if (!region)
        return std::nullopt;
    const SceneRecipe *recipe = recipeForChapter(bookId, chapter);
    // From here a light request is certain of a scene, since the region fills in for a missing
    // recipe.
    if (!dark)
        return recipe ? recipeSpec(*recipe, *region) : regionSpec(*region);
    if (!recipe)
        return std::nullopt;
    return nightRecipeSpec(*recipe, *region);
}

SceneSpec SceneResolver::regionSpec(Region region)
{
    return {.id = QStringLiteral("region:") + regionName(region),
            .kind = SceneKind::region,
            .region = region,
            .tone = SceneTone::light,
            .background = std::nullopt,
            .caption = QString::fromUtf8(kRegionCaptions[std::size_t(region)]),
            .word = std::nullopt,
            .beatLabels = {QStringLiteral("Dry land, mist"), QStringLiteral("Light rises"),
                           QStringLiteral("Far ridge takes colour"), QStringLiteral("Middle ridge takes colour"),
                           QStringLiteral("Near ridge takes colour"), QStringLiteral("Mist thins, motes turn gold"),
                           QStringLiteral("Birds cross"), QStringLiteral("Light rays")},
            .recipe = std::nullopt};
}

std::optional<Region> regionForBookId(const QString &bookId, const QStringList &bookIds)
{
    // indexOf counts from 0 and gives -1 for an unknown id, while regionAtPosition counts from 1:
    // index 39 becomes position 40, the first of gospelsAndActs.
    const qsizetype index = bookIds.indexOf(bookId);
    if (index < 0)
        return std::nullopt;
    return regionAtPosition(index + 1);
}

SceneSpec recipeSpec(const SceneRecipe &recipe, Region region)
{
    std::optional<quint32> background;
    if (recipe.sky == SkyMood::night)
        background = kNightBackground;
    else if (recipe.sky == SkyMood::storm)
        background = kStormBackground;
    return {.id = recipe.key,
            .kind = SceneKind::recipe,
            .region = region,
            .tone = isDarkSky(recipe.sky) ? SceneTone::dark : SceneTone::light,
            .background = background,
            .caption = recipe.caption,
            .word = std::nullopt,
            .beatLabels = recipe.beatLabels(),
            .recipe = recipe};
}

SceneSpec nightRecipeSpec(const SceneRecipe &recipe, Region region)
{
    // A recipe that is already night or storm keeps its own key and background, so light and dark
    // requests for it give the same spec.
    if (isDarkSky(recipe.sky))
        return recipeSpec(recipe, region);
    // The copy leaves the caller's recipe with its own sky. The sky has to change before
    // beatLabels() runs, since the labels depend on it, and the suffix on the id keeps the two
    // specs apart.
    SceneRecipe night = recipe;
    night.sky = SkyMood::night;
    return {.id = recipe.key + QStringLiteral("@night"),
            .kind = SceneKind::recipe,
            .region = region,
            .tone = SceneTone::dark,
            .background = std::nullopt,
            .caption = night.caption,
            .word = std::nullopt,
            .beatLabels = night.beatLabels(),
            .recipe = night};
}

} // namespace lectorio
