#pragma once

// The living scene behind a trivia round: owns the scene of its spec and the
// scene clock, moves while motion is allowed (one accepted tick per 16,666 µs)
// or stands still and cross-fades its settled picture, and shows the answer
// pulses. Each of the five layers is cached in its own image; the land
// layers are re-rendered only until the land has settled, and a tick draws
// the other layers again only in the rows their motion reached, where the
// frame is composed anew.

#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/view/scene_pulse_painter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace lectorio {

class AnimationController;
class ChapterWordView;
class LivingSceneSettings;

struct LivingSceneInputs final {
    SceneSpec spec;
    int beat = 0;
    QSet<int> missed;
    std::optional<ScenePulse> pulse;
    bool showWord = false;
    double bottomBleed = 0;
    std::optional<bool> still; // absent: the motion policy decides
    double clearColumn = 0;    // pixels: the centred column of content the sky's bodies keep clear of
};

// The scene object of a spec; a recipe spec that lost its recipe shows its region's scene.
[[nodiscard]] std::unique_ptr<Scene> makeLivingScene(const SceneSpec &spec);

struct LivingSceneViewHooks {
    // Monotonic microseconds since the view started; an elapsed timer that is never reset by default.
    std::function<qint64()> elapsedMicros;
    LivingSceneSettings *settings = nullptr; // the process's when null
};

class LivingSceneView final : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kMinTickMicros = 16'666;
    static constexpr int kStillFadeMs = 300;

    using Hooks = LivingSceneViewHooks;

    explicit LivingSceneView(LivingSceneInputs inputs, Hooks hooks = {}, QWidget *parent = nullptr);
    ~LivingSceneView() override;

    void setInputs(LivingSceneInputs inputs);
    [[nodiscard]] const LivingSceneInputs &inputs() const { return _inputs; }
    [[nodiscard]] SceneInputs sceneInputs() const;

    [[nodiscard]] bool isStill() const { return _still; }
    [[nodiscard]] bool isTicking() const;
    [[nodiscard]] double now() const { return _now; }
    [[nodiscard]] const std::optional<ScenePulseFrame> &pulseFrame() const { return _pulseFrame; }
    [[nodiscard]] Scene &scene() const { return *_scene; }
    [[nodiscard]] QColor plainColour() const;
    // How often each layer was rendered into its image.
    [[nodiscard]] int layerRenders(SceneLayer layer) const { return _renders[std::size_t(layer)]; }
    // The device area the last paint composed anew; the whole frame when it drew everything.
    [[nodiscard]] QRect lastComposed() const { return _lastComposed; }
    // The still picture's fade-in, 0 to 1 (1 when nothing fades).
    [[nodiscard]] double stillFade() const;
    [[nodiscard]] ChapterWordView *wordView() const { return _word; }

    // One frame of the ticker: elapsed microseconds of the view's clock.
    void _onTick(qint64 elapsed);
    // Reads the clock and takes the tick, as the frame ticker does.
    void tick();
    void _resolveMotion();
    // Unseen, the scene rests; its clock leaves the rest out, so it goes on from where it was.
    void _setSeen(bool seen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A covered or closed round does not tick; the clock runs on, so it resumes where it would be.
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] qint64 _elapsed() const;
    [[nodiscard]] SceneFrame _frameFor(QSize size) const;
    [[nodiscard]] bool _animationsDisabled() const;
    void _applyNow();
    void _markLayers(bool land);
    // Where the layer's motion reached since it was drawn, in device pixels, and the rows holding it.
    struct MovedPixels {
        QRect rows;
        QRect pixels;
    };
    [[nodiscard]] std::optional<MovedPixels> _movedPixels(SceneLayer layer, const SceneFrame &frame) const;
    // The device area whose pixels may have changed.
    [[nodiscard]] QRect _renderLayers();
    // Kept while the values stay, and drawn again with the whole layer.
    void _renderStillPart(SceneLayer layer, const SceneValues &values, const SceneFrame &frame);
    void _composeFrame(QRect area);
    void _renderStill();
    void _syncWord();
    [[nodiscard]] QImage _blankImage() const;

    LivingSceneInputs _inputs;
    Hooks _hooks;
    QPointer<LivingSceneSettings> _settings;
    std::unique_ptr<Scene> _scene;
    QElapsedTimer _clock;
    QTimer *_ticker;
    qint64 _lastTick = 0;
    qint64 _restedMicros = 0;
    qint64 _restStartedAt = 0;
    bool _seen = true;
    double _now = 0;
    bool _still = false;
    std::optional<ScenePulseFrame> _pulseFrame;
    std::optional<int> _lastPulseSequence;
    std::array<QImage, 5> _layers;
    std::array<QImage, 5> _stillParts; // null for a layer without one
    std::array<bool, 5> _dirty{true, true, true, true, true};
    std::array<int, 5> _renders{};
    bool _moved = false;     // the clock moved since the layers were drawn
    double _layersAt = 0;    // the clock time they were drawn at
    std::optional<SceneFrame> _layersFrame;
    QImage _frame;           // the five layers composed over the plain colour
    QRect _lastComposed;
    QImage _stillPicture;
    QImage _fadingFrom;
    bool _stillDirty = true;
    AnimationController *_fade;
    ChapterWordView *_word = nullptr;
};

} // namespace lectorio
