#pragma once

// The description of one living scene: which painter draws it, its region
// and tone, and the texts that go with it.

#include "features/living_scene/application/original_word.h"
#include "features/living_scene/application/scene_recipe.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

enum class SceneKind { eden, region, exodusSea, psalmPasture, jonahStorm, revelationRiver, recipe };

// The order matters: region captions are chosen by it.
enum class Region { law, history, wisdom, prophets, minorProphets, gospelsAndActs, epistles, revelation };

enum class SceneTone { light, dark };

[[nodiscard]] QString enumText(SceneKind kind);
[[nodiscard]] QString enumText(Region region);
[[nodiscard]] QString enumText(SceneTone tone);
// The bare value name, as region ids use it ("minorProphets").
[[nodiscard]] QString regionName(Region region);

struct SceneSpec final {
    QString id; // "genesis.2", "book:genesis", "book:genesis@night", "region:law"
    SceneKind kind = SceneKind::region;
    Region region = Region::law;
    SceneTone tone = SceneTone::light;
    std::optional<quint32> background; // ARGB of the frame behind the scene
    QString caption;
    std::optional<OriginalWord> word;  // hand-made scenes only
    QStringList beatLabels;            // beats 0 to 7
    std::optional<SceneRecipe> recipe; // recipe scenes only

    friend bool operator==(const SceneSpec &, const SceneSpec &) = default;
};

// The five hand-made scenes under their ids, in table order.
[[nodiscard]] const QList<SceneSpec> &handMadeSceneSpecs();
[[nodiscard]] const SceneSpec *handMadeSceneSpec(const QString &id);

} // namespace lectorio
