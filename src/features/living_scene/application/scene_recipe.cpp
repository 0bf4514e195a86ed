/*
 * Builds scene recipes from short table rows and derives the eight beat labels of a recipe scene.
 * Beat 0 is labelled by the sky; a later beat takes the label of the first motif arriving on it,
 * or a stock line for a dark or light sky when none does. Names and labels are looked up by enum
 * value in arrays that have to keep the order of their enums.
 */
#include "features/living_scene/application/scene_recipe.h"

#include <array>
#include <utility>

namespace lectorio {

namespace {

// Read by position, like the arrays below, so an enumerator added, removed or moved needs the same
// change in its array.
constexpr std::array<const char *, 7> kSkyMoodNames{"dawn", "day", "golden", "dusk", "night", "storm", "glory"};

constexpr std::array<const char *, 14> kTerrainNames{"dunes",    "hills",  "pasture", "wilderness", "valley",
                                                     "field",    "garden", "shore",   "lake",       "mountains",
                                                     "cityWall", "ruins",  "temple",  "riverPlain"};

// The size follows kMotifKindCount: too many names fail to compile, but too few leave null
// pointers at the end, so a new kind needs its entry here and in kMotifLabels together.
constexpr std::array<const char *, kMotifKindCount> kMotifKindNames{
    "fire",      "smoke",     "cloudPillar", "rainbow",  "ark",    "boat",        "tree",   "palm",      "flock",
    "birds",     "dove",      "ravens",      "star",     "stars",  "moon",        "rain",   "hail",      "manna",
    "lightning", "tower",     "tents",       "wall",     "river",  "ladder",      "lamp",   "lampstand", "scroll",
    "columns",   "altar",     "cross",       "tomb",     "well",   "wheat",       "vine",   "lions",     "fish",
    "locusts",   "wind",      "glory",       "mountain", "city",   "throne",      "potter", "grapes",    "harp",
    "embers",    "seedlings", "flowers",     "serpent",  "hiding", "flamingSword"};

// Runs parallel to kMotifKindNames: "ark" is fifth there and "The ark" fifth here. Two swapped
// entries would give motifs the wrong labels without any error.
constexpr std::array<const char *, kMotifKindCount> kMotifLabels{"Fire kindles",
                                                                 "Smoke rises",
                                                                 "The pillar of cloud",
                                                                 "The bow in the cloud",
                                                                 "The ark",
                                                                 "A ship",
                                                                 "A tree grows",
                                                                 "Palms",
                                                                 "The flock",
                                                                 "Birds cross",
                                                                 "The dove returns",
                                                                 "The ravens come",
                                                                 "The star",
                                                                 "The stars",
                                                                 "The moon",
                                                                 "Rain falls",
                                                                 "Hail falls",
                                                                 "Manna falls",
                                                                 "Lightning",
                                                                 "The tower",
                                                                 "The camp",
                                                                 "The wall",
                                                                 "The river",
                                                                 "The ladder",
                                                                 "A lamp is lit",
                                                                 "The lampstand",
                                                                 "The scroll",
                                                                 "The columns",
                                                                 "The altar",
                                                                 "The cross",
                                                                 "The tomb",
                                                                 "The well",
                                                                 "The harvest",
                                                                 "The vine",
                                                                 "The lions",
                                                                 "The great fish",
                                                                 "The locusts",
                                                                 "A wind blows",
                                                                 "Glory",
                                                                 "The mountain",
                                                                 "The city",
                                                                 "The throne",
                                                                 "The potter\u2019s wheel",
                                                                 "The grapes",
                                                                 "The harp",
                                                                 "Embers",
                                                                 "Green things spring",
                                                                 "Flowers open",
                                                                 "The serpent",
                                                                 "They hid among the trees",
                                                                 "The flaming sword"};

constexpr std::array<const char *, 4> kMotifLayerNames{"sky", "ground", "near", "weather"};

constexpr std::array<const char *, 7> kTerrainStructureNames{"none", "wall", "ruins",    "temple",
                                                             "sea",  "lake", "mountains"};

// Indexed by sky mood like kSkyMoodNames: dawn gives "Before dawn", day gives "Dry land, mist".
constexpr std::array<const char *, 7> kSkyBeatZeroLabels{
    "Before dawn", "Dry land, mist", "Late light", "Evening comes", "Night", "A storm", "Light on the land"};

// The enum and the array size are deduced, so one template serves the five enums below. Names are
// read as Latin-1 and should stay plain ASCII; nothing checks that the value lies below N.
template <typename Enum, std::size_t N>
QString enumTextOf(const char *typeName, const std::array<const char *, N> &names, Enum value)
{
    return QString::fromLatin1(typeName) + QLatin1Char('.') + QLatin1String(names[std::size_t(value)]);
}

// The label of a beat on which no motif arrives. Beats 2, 3 and 4 fall to the default, which is
// the same for both tones. Beat 0 would too, so beatLabels fills it from the sky and starts asking
// at 1.
QString baseBeatLabel(int beat, bool dark)
{
    switch (beat) {
    case 1:
        return dark ? QStringLiteral("The moon rises") : QStringLiteral("Light rises");
    case 5:
        return dark ? QStringLiteral("Fireflies") : QStringLiteral("Mist thins, motes turn gold");
    case 6:
        return dark ? QStringLiteral("The stars brighten") : QStringLiteral("Birds cross");
    case 7:
        return dark ? QStringLiteral("The first light") : QStringLiteral("Light rays");
    default:
        return QStringLiteral("The land takes colour");
    }
}

} // namespace

QString enumText(SkyMood mood)
{
    return enumTextOf("SkyMood", kSkyMoodNames, mood);
}
QString enumText(Terrain terrain)
{
    return enumTextOf("Terrain", kTerrainNames, terrain);
}
QString enumText(MotifKind kind)
{
    return enumTextOf("MotifKind", kMotifKindNames, kind);
}
QString enumText(MotifLayer layer)
{
    return enumTextOf("MotifLayer", kMotifLayerNames, layer);
}
QString enumText(TerrainStructure structure)
{
    return enumTextOf("TerrainStructure", kTerrainStructureNames, structure);
}

// Storm counts as dark, dusk doesn't: with no motif at beat 1, a dusk scene reads "Light rises"
// and a storm scene "The moon rises". MoodPalette::isDark goes by its background instead, so a
// mood moved in or out here needs its palette changed to match.
bool isDarkSky(SkyMood mood)
{
    return mood == SkyMood::night || mood == SkyMood::storm;
}

// Decoded as UTF-8, unlike the enum names, because the potter's label holds a curly apostrophe.
QString motifLabel(MotifKind kind)
{
    return QString::fromUtf8(kMotifLabels[std::size_t(kind)]);
}

// Returns copies in the order of the recipe's own list, which beatLabels relies on to choose a
// label. That list need not be sorted by beat; a beat without motifs gives an empty result.
QList<Motif> SceneRecipe::arriving(int beat) const
{
    QList<Motif> entering;
    for (const Motif &motif : motifs)
        if (motif.beat == beat)
            entering.push_back(motif);
    return entering;
}

QStringList SceneRecipe::beatLabels() const
{
    const bool dark = isDarkSky(sky);
    // A motif set to beat 0 doesn't change this label, since the loop starts at 1.
    QStringList labels{QString::fromUtf8(kSkyBeatZeroLabels[std::size_t(sky)])};
    for (int beat = 1; beat <= 7; ++beat) {
        const QList<Motif> entering = arriving(beat);
        // When several motifs share a beat, the first listed names it: rain before ark gives "Rain
        // falls", ark before rain "The ark". isEmpty is tested first because front needs an
        // element.
        labels.push_back(entering.isEmpty() ? baseBeatLabel(beat, dark) : motifLabel(entering.front().kind));
    }
    return labels;
}

// Takes the strings and the list by value and moves them on, so temporaries in a table row aren't
// copied. The braces fill SceneRecipe by position; caption and subject are both strings, so
// swapping them would still compile.
SceneRecipe r(QString key, SkyMood sky, Terrain terrain, QString caption, QString subject, QList<Motif> motifs)
{
    return {std::move(key), sky, terrain, std::move(caption), std::move(subject), std::move(motifs)};
}

// Spreads the options into the fields after the position. s, n, v and tint are passed on
// unchanged, and their order here must match Motif's fields.
Motif m(MotifKind kind, int beat, double x, double y, MotifOptions options)
{
    return {kind, beat, x, y, options.s, options.n, options.v, options.tint};
}

} // namespace lectorio
