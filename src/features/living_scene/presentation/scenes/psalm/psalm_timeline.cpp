/*
 * Animates the pasture between its resting states. A call to apply works out new targets and
 * retargets the eased fields and the sheep from one clock time; valuesAt then samples them, so
 * apply has to run first for a new state to show.
 */
#include "features/living_scene/presentation/scenes/psalm/psalm_timeline.h"

#include "features/living_scene/presentation/scenes/psalm/psalm_life.h"

namespace lectorio {

// One entry per psalmFlock() member; valuesAt writes them by index into a list of seven, so the
// flock may not outgrow it.
PsalmTimeline::PsalmTimeline()
    : _eased({{&PsalmFields::glow, 2.6},
              {&PsalmFields::pasture, 2.6},
              {&PsalmFields::waters, 2.0},
              {&PsalmFields::flockTone, 1.6},
              {&PsalmFields::pathProgress, 2.4, kUnrollCurve},
              {&PsalmFields::pathAlpha, 1.2},
              {&PsalmFields::mist, 3.0},
              {&PsalmFields::motes, 2.0},
              {&PsalmFields::house, 2.4},
              {&PsalmFields::word, 2.4}}),
      _sheep(qsizetype(psalmFlock().size()), TimedValue::rest(0)), _targets(SceneState{}, false)
{
}

void PsalmTimeline::apply(const SceneInputs &inputs, double now)
{
    _targets = PsalmTargets(inputs.state, inputs.showWord);
    const PsalmTargets &t = _targets;
    _eased.retarget(t.toFields(), now);
    for (qsizetype i = 0; i < _sheep.size(); ++i)
        _sheep[i] = _sheep[i].retarget(kGrowCurve, t.flock, 1.5, now, psalmFlock()[std::size_t(i)].delay);
    // Only what the land layers paint.
    _landSettledAt = _eased.settledAt({&PsalmFields::pasture, &PsalmFields::waters, &PsalmFields::pathProgress,
                                       &PsalmFields::pathAlpha, &PsalmFields::house});
    // Values kept for this same time would still follow the old targets.
    _cache.drop();
}

std::shared_ptr<const PsalmValues> PsalmTimeline::valuesAt(double now)
{
    return _cache.at(now, [&] {
        // Starts from the targets because the faded flags have no easing: they switch at once.
        PsalmFields fields = _targets.toFields();
        _eased.write(fields, now);
        for (qsizetype i = 0; i < _sheep.size(); ++i)
            fields.sheep[i] = _sheep[i].at(now);
        return fields;
    });
}

} // namespace lectorio
