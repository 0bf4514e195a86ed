#pragma once

// The timeline of a family whose timed values are all eased fields: each
// apply eases them toward the inputs' targets, and the targets' other fields
// (the faded flags) are read as they are.

#include "features/living_scene/application/eased_fields.h"
#include "features/living_scene/presentation/scenes/timeline_scene.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace lectorio {

template <class Fields, class Targets> class EasedFieldsTimeline {
public:
    using Track = typename EasedFields<Fields>::Track;
    using Targeting = Targets (*)(const SceneInputs &inputs);

    void apply(const SceneInputs &inputs, double now)
    {
        _targets = _targeting(inputs);
        _eased.retarget(_targets, now);
        _landSettledAt = kSceneLongAgo;
        for (double Fields::*field : _land)
            _landSettledAt = std::max(_landSettledAt, _eased.settledAt({field}));
        _cache.drop();
    }
    [[nodiscard]] std::shared_ptr<const FieldValues<Fields>> valuesAt(double now)
    {
        return _cache.at(now, [&] {
            Fields fields = _targets;
            _eased.write(fields, now);
            return fields;
        });
    }
    [[nodiscard]] double landSettledAt() const { return _landSettledAt; }
    [[nodiscard]] const Targets &targets() const { return _targets; }

protected:
    // `land`: the fields the land layers paint.
    EasedFieldsTimeline(Targeting targeting, std::initializer_list<Track> tracks,
                        std::initializer_list<double Fields::*> land)
        : _targeting(targeting), _eased(tracks), _land(land), _targets(targeting(SceneInputs{}))
    {
    }

private:
    Targeting _targeting;
    EasedFields<Fields> _eased;
    std::vector<double Fields::*> _land;
    Targets _targets;
    double _landSettledAt = kSceneLongAgo;
    ValuesCache<FieldValues<Fields>> _cache;
};

} // namespace lectorio
