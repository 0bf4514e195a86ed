#pragma once

// The recipe of a generic living scene: its sky, land, caption and subject,
// and the motifs that enter it beat by beat.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class SkyMood { dawn, day, golden, dusk, night, storm, glory };

enum class Terrain {
    dunes,
    hills,
    pasture,
    wilderness,
    valley,
    field,
    garden,
    shore,
    lake,
    mountains,
    cityWall,
    ruins,
    temple,
    riverPlain
};

enum class MotifKind {
    fire,
    smoke,
    cloudPillar,
    rainbow,
    ark,
    boat,
    tree,
    palm,
    flock,
    birds,
    dove,
    ravens,
    star,
    stars,
    moon,
    rain,
    hail,
    manna,
    lightning,
    tower,
    tents,
    wall,
    river,
    ladder,
    lamp,
    lampstand,
    scroll,
    columns,
    altar,
    cross,
    tomb,
    well,
    wheat,
    vine,
    lions,
    fish,
    locusts,
    wind,
    glory,
    mountain,
    city,
    throne,
    potter,
    grapes,
    harp,
    embers,
    seedlings,
    flowers,
    serpent,
    hiding,
    flamingSword
};

inline constexpr int kMotifKindCount = 51;

enum class MotifLayer { sky, ground, near, weather };

enum class TerrainStructure { none, wall, ruins, temple, sea, lake, mountains };

// The text forms: the type name, a full stop and the value name ("SkyMood.dawn").
[[nodiscard]] QString enumText(SkyMood mood);
[[nodiscard]] QString enumText(Terrain terrain);
[[nodiscard]] QString enumText(MotifKind kind);
[[nodiscard]] QString enumText(MotifLayer layer);
[[nodiscard]] QString enumText(TerrainStructure structure);

// The dark moods, night and storm.
[[nodiscard]] bool isDarkSky(SkyMood mood);

struct Motif final {
    MotifKind kind = MotifKind::fire;
    int beat = 0; // 0: present from the start
    double x = 0; // anchor in design units
    double y = 0;
    double s = 1.0;
    int n = 1;
    int v = 0;
    std::optional<quint32> tint; // ARGB; replaces the kind's own colours

    friend bool operator==(const Motif &, const Motif &) = default;
};

struct SceneRecipe final {
    QString key; // "book:genesis" or "genesis.1"
    SkyMood sky = SkyMood::day;
    Terrain terrain = Terrain::hills;
    QString caption;
    QString subject;
    QList<Motif> motifs;

    [[nodiscard]] bool isBook() const { return key.startsWith(QLatin1String("book:")); }
    // The motifs entering at the beat, in list order.
    [[nodiscard]] QList<Motif> arriving(int beat) const;
    // The labels of beats 0 to 7, from the sky and the first motif of each beat.
    [[nodiscard]] QStringList beatLabels() const;

    friend bool operator==(const SceneRecipe &, const SceneRecipe &) = default;
};

// What a recipe table row sets beyond kind, beat and anchor.
struct MotifOptions final {
    int n = 1;
    double s = 1.0;
    std::optional<quint32> tint;
    int v = 0;
};

// The constructors the recipe tables are written in.
[[nodiscard]] SceneRecipe r(QString key, SkyMood sky, Terrain terrain, QString caption, QString subject,
                            QList<Motif> motifs);
[[nodiscard]] Motif m(MotifKind kind, int beat, double x, double y, MotifOptions options = {});

// The beat label of a motif kind ("The camp" for tents).
[[nodiscard]] QString motifLabel(MotifKind kind);

} // namespace lectorio
