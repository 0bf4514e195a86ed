#pragma once

// The contract every living scene family implements: retargeted by inputs on
// the scene clock, asked for its values at a time, and painted in five layers.

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_transform.h"

#include <QPainter>

#include <memory>
#include <optional>
#include <utility>

namespace lectorio {

// In painting order, back to front.
enum class SceneLayer { back, landA, glow, landB, front };

inline constexpr SceneLayer kSceneLayers[] = {SceneLayer::back, SceneLayer::landA, SceneLayer::glow, SceneLayer::landB,
                                              SceneLayer::front};

// The values of one scene at one moment; each family defines its fields.
class SceneValues {
public:
    virtual ~SceneValues() = default;
    // How far the chapter word has appeared, 0 to 1.
    [[nodiscard]] virtual double wordProgress() const = 0;
};

// The values of a family whose painters read one struct of fields; a family
// without a `word` field shows no chapter word.
template <class Fields> class FieldValues final : public SceneValues, public Fields {
public:
    explicit FieldValues(Fields fields) : Fields(std::move(fields)) {}
    [[nodiscard]] double wordProgress() const override
    {
        if constexpr (requires(const Fields &fields) { fields.word; })
            return this->word;
        else
            return 0;
    }
};

struct SceneFrame final {
    SceneTransform transform;
    quint32 plain = kScenePaperColor; // the colour behind the scene
    double time = 0;                  // 0 when the scene is still
    bool moving = false;              // ambient motion is painted only then
    double clearColumn = 0;           // pixels: the width of the centred column the sky's bodies keep clear of
};

class Scene {
public:
    virtual ~Scene() = default;

    // Retargets every timed value to the inputs' targets at clock time now.
    virtual void apply(const SceneInputs &inputs, double now) = 0;
    // The same object again for the same time until the next apply.
    [[nodiscard]] virtual std::shared_ptr<const SceneValues> valuesAt(double time) = 0;
    // The inputs' values at rest.
    [[nodiscard]] virtual std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const = 0;
    // After this clock time nothing painted in the land layers changes.
    [[nodiscard]] virtual double landSettledAt() const = 0;

    // Sets the frame's transform on the canvas itself.
    virtual void paintLayer(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame) = 0;

    // Where the layer's moving frames at the two clock times can differ, in
    // design units (empty when nowhere); none when the scene cannot bound it,
    // so the layer is drawn whole. The frame is that of `after`.
    [[nodiscard]] virtual std::optional<QRectF> movedArea(SceneLayer layer, double before, double after,
                                                          const SceneFrame &frame);
    // A layer in two parts, what stands still painted under what moves, so
    // that the still part can be kept while the values stay: together they
    // paint what paintLayer does. A layer without a still part paints nothing
    // here and answers false, and its moving part is the whole layer.
    virtual bool paintStillPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame);
    virtual void paintMovingPart(SceneLayer layer, QPainter &canvas, const SceneValues &values, const SceneFrame &frame);
};

// Sets the frame's transform on the canvas for the length of one layer.
class DesignUnits final {
public:
    DesignUnits(QPainter &canvas, const SceneFrame &frame) : _canvas(canvas)
    {
        _canvas.save();
        frame.transform.applyTo(_canvas);
    }
    ~DesignUnits() { _canvas.restore(); }
    DesignUnits(const DesignUnits &) = delete;
    DesignUnits &operator=(const DesignUnits &) = delete;

private:
    QPainter &_canvas;
};

// The five layers in order onto one canvas.
void paintSceneLayers(QPainter &canvas, Scene &scene, const SceneValues &values, const SceneFrame &frame);

} // namespace lectorio
