#pragma once

// What every scene family shares: its values come from one timeline, which
// keeps the values it computed for the last clock time asked.

#include "features/living_scene/presentation/scenes/scene.h"

#include <limits>
#include <memory>
#include <utility>

namespace lectorio {

// The values of the last clock time asked, until the timeline is retargeted;
// make returns the fields the values are built from.
template <class Values> class ValuesCache final {
public:
    template <class Make> [[nodiscard]] std::shared_ptr<const Values> at(double now, Make &&make)
    {
        if (_values && _at == now)
            return _values;
        _values = std::make_shared<const Values>(make());
        _at = now;
        return _values;
    }
    void drop()
    {
        _values.reset();
        _at = std::numeric_limits<double>::quiet_NaN();
    }

private:
    std::shared_ptr<const Values> _values;
    double _at = std::numeric_limits<double>::quiet_NaN();
};

// A scene that forwards its timing to a timeline with apply, valuesAt and
// landSettledAt, and paints each layer from the timeline's own values in design units.
template <class Timeline> class TimelineScene : public Scene {
public:
    using Values = typename decltype(std::declval<Timeline &>().valuesAt(0.0))::element_type;

    void apply(const SceneInputs &inputs, double now) override { _timeline.apply(inputs, now); }
    [[nodiscard]] std::shared_ptr<const SceneValues> valuesAt(double time) override { return _timeline.valuesAt(time); }
    [[nodiscard]] double landSettledAt() const override { return _timeline.landSettledAt(); }
    [[nodiscard]] const Timeline &timeline() const { return _timeline; }

    void paintLayer(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame) override
    {
        const DesignUnits units(canvas, frame);
        paintInDesignUnits(layer, canvas, static_cast<const Values &>(values), frame);
    }

protected:
    template <class... Args> explicit TimelineScene(Args &&...args) : _timeline(std::forward<Args>(args)...) {}

    // The canvas already carries the frame's transform; a layer the family leaves empty paints nothing.
    virtual void paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values,
                                    const SceneFrame &frame) = 0;

    Timeline _timeline;
};

} // namespace lectorio
