/*
 * Holds the fixed texts and settings of the five hand-made scenes and turns the scene enums into
 * text. The scene table is built on the first call and never changes, so handMadeSceneSpec can
 * hand out pointers into it that stay valid. The names of kinds and regions come from arrays
 * indexed by enum value, which ties those arrays to the declaration order in the header.
 */
#include "features/living_scene/application/scene_description.h"

#include <array>

namespace lectorio {

namespace {

// Indexed by the value of SceneKind, so the names keep its order: exodusSea has the value 2 and
// stands third. The size is fixed, so a new kind needs both a name and a larger size, or its
// lookup would read past the end.
constexpr std::array<const char *, 7> kSceneKindNames{"eden",       "region",          "exodusSea", "psalmPasture",
                                                      "jonahStorm", "revelationRiver", "recipe"};
// In Region's order for the same reason. regionName gives these names out bare for use in region
// ids, so a changed spelling changes ids as well as printed text.
constexpr std::array<const char *, 8> kRegionNames{"law",           "history",        "wisdom",   "prophets",
                                                   "minorProphets", "gospelsAndActs", "epistles", "revelation"};

} // namespace

// Gives the type and value name, such as "SceneKind.psalmPasture". The index is not checked, so
// kind must be a declared value.
QString enumText(SceneKind kind)
{
    return QStringLiteral("SceneKind.") + QLatin1String(kSceneKindNames[std::size_t(kind)]);
}

// Built on regionName, so the prefixed form and the bare one can't drift apart: minorProphets
// gives "Region.minorProphets".
QString enumText(Region region)
{
    return QStringLiteral("Region.") + regionName(region);
}

// With two tones a comparison does instead of a table; a third tone would come out as light until
// it got a case here.
QString enumText(SceneTone tone)
{
    return tone == SceneTone::dark ? QStringLiteral("SceneTone.dark") : QStringLiteral("SceneTone.light");
}

QString regionName(Region region)
{
    return QLatin1String(kRegionNames[std::size_t(region)]);
}

// The reference is to one shared list, so callers neither copy nor free it, and a pointer to one
// of its entries stays good until the program's statics are destroyed.
const QList<SceneSpec> &handMadeSceneSpecs()
{
    // An entry sets background exactly when its tone is dark, here exodus.14 and jonah.1, and
    // lists eight labels, so a label's place in the list is its beat. The initialisers are
    // designated and must follow the order of SceneSpec's fields; recipe is left out and so stays
    // empty.
    static const QList<SceneSpec> specs{
        SceneSpec{.id = QStringLiteral("genesis.2"),
                  .kind = SceneKind::eden,
                  .region = Region::law,
                  .tone = SceneTone::light,
                  .background = std::nullopt,
                  .caption = QStringLiteral("The garden is planted."),
                  .word = OriginalWord{QStringLiteral("עֵדֶן"),
                                       QStringLiteral("eden"),
                                       QStringLiteral("delight"),
                                       {QStringLiteral("H5731")},
                                       true,
                                       std::nullopt},
                  .beatLabels = {QStringLiteral("Bare ground, mist rising"), QStringLiteral("Sabbath light"),
                                 QStringLiteral("The ground is watered"), QStringLiteral("A garden planted eastward"),
                                 QStringLiteral("The river parts four ways"), QStringLiteral("Two trees in the midst"),
                                 QStringLiteral("Beast and fowl, named"), QStringLiteral("Complete")}},
        SceneSpec{.id = QStringLiteral("exodus.14"),
                  .kind = SceneKind::exodusSea,
                  .region = Region::law,
                  .tone = SceneTone::dark,
                  .background = 0xFF0A121Eu,
                  .caption = QStringLiteral("The waters stand as a wall."),
                  .word = OriginalWord{QStringLiteral("יַבָּשָׁה"),
                                       QStringLiteral("yabbashah"),
                                       QStringLiteral("dry land"),
                                       {QStringLiteral("H3004")},
                                       true,
                                       std::nullopt},
                  .beatLabels = {QStringLiteral("Night over the sea"), QStringLiteral("A strong east wind"),
                                 QStringLiteral("The waters part"), QStringLiteral("The walls rise"),
                                 QStringLiteral("Dry ground between them"), QStringLiteral("The walls stand"),
                                 QStringLiteral("The path brightens"), QStringLiteral("The morning watch")}},
        SceneSpec{.id = QStringLiteral("psalms.23"),
                  .kind = SceneKind::psalmPasture,
                  .region = Region::wisdom,
                  .tone = SceneTone::light,
                  .background = std::nullopt,
                  .caption = QStringLiteral("The path leads home."),
                  .word = OriginalWord{QStringLiteral("רָעָה"),
                                       QStringLiteral("ra‘ah"),
                                       QStringLiteral("to shepherd"),
                                       {QStringLiteral("H7462")},
                                       true,
                                       std::nullopt},
                  .beatLabels = {QStringLiteral("Evening on dry pasture"), QStringLiteral("Green pastures"),
                                 QStringLiteral("Still waters"), QStringLiteral("The flock led there"),
                                 QStringLiteral("Paths of righteousness"), QStringLiteral("Through the valley"),
                                 QStringLiteral("The cup runs over"), QStringLiteral("The house of the LORD")}},
        SceneSpec{.id = QStringLiteral("revelation.22"),
                  .kind = SceneKind::revelationRiver,
                  .region = Region::revelation,
                  .tone = SceneTone::light,
                  .background = std::nullopt,
                  .caption = QStringLiteral("There shall be no night there."),
                  .word = OriginalWord{QStringLiteral("ξύλον ζωῆς"),
                                       QStringLiteral("xylon zōēs"),
                                       QStringLiteral("tree of life"),
                                       {QStringLiteral("G3586"), QStringLiteral("G2222")},
                                       false,
                                       QStringLiteral("Genesis 2:9")},
                  .beatLabels = {QStringLiteral("The city wall in the light"),
                                 QStringLiteral("The river of the water of life"),
                                 QStringLiteral("The tree of life, either side"),
                                 QStringLiteral("Trees by the near bank"), QStringLiteral("Twelve manner of fruits"),
                                 QStringLiteral("Leaves for the nations"), QStringLiteral("No need of the sun"),
                                 QStringLiteral("The bright and morning star")}},
        SceneSpec{.id = QStringLiteral("jonah.1"),
                  .kind = SceneKind::jonahStorm,
                  .region = Region::minorProphets,
                  .tone = SceneTone::dark,
                  .background = 0xFF11181Fu,
                  .caption = QStringLiteral("The sea is still."),
                  .word = OriginalWord{QStringLiteral("סַעַר"),
                                       QStringLiteral("sa‘ar"),
                                       QStringLiteral("tempest"),
                                       {QStringLiteral("H5591")},
                                       true,
                                       std::nullopt},
                  .beatLabels = {
                      QStringLiteral("A great tempest in the sea"), QStringLiteral("The mariners cry to their gods"),
                      QStringLiteral("Jonah asleep in the ship"), QStringLiteral("The lot falls upon Jonah"),
                      QStringLiteral("I fear the LORD, the God of heaven"),
                      QStringLiteral("Take me up, and cast me forth"), QStringLiteral("The men row hard to land"),
                      QStringLiteral("The sea ceases from her raging")}}};
    return specs;
}

// Matches the whole id exactly, case included, so "genesis.2" finds the eden scene while
// "genesis.02" and "book:genesis" give null. The ids have the same form as the chapter keys that
// recipeForChapter puts together.
const SceneSpec *handMadeSceneSpec(const QString &id)
{
    // A plain scan is enough for five entries. Taking spec by reference matters: the address
    // returned below has to be that of the list's element, not of a copy that ends with the loop.
    for (const SceneSpec &spec : handMadeSceneSpecs())
        if (spec.id == id)
            return &spec;
    return nullptr;
}

} // namespace lectorio
