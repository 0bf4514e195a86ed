/*
 * Runs a scene on a clock and paints it through cached pictures. A timer tick moves _now forward
 * and flags what has to be drawn again; the next paintEvent refreshes those layers in
 * _renderLayers and blends them over the plain colour in _composeFrame. With motion off,
 * paintEvent shows one settled picture from _renderStill instead, cross-faded when the scene's
 * state changes. setInputs and _resolveMotion bring new state to the scene, and code that changes
 * the picture must set the dirty flags before it asks for an update, or the caches keep showing
 * the old one.
 */
#include "features/living_scene/presentation/view/living_scene_view.h"

#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/application/timed_value.h"
#include "features/living_scene/presentation/scenes/eden/eden_scene.h"
#include "features/living_scene/presentation/scenes/exodus/exodus_scene.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_scene.h"
#include "features/living_scene/presentation/scenes/psalm/psalm_scene.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"
#include "features/living_scene/presentation/scenes/region/region_scene.h"
#include "features/living_scene/presentation/scenes/revelation/revelation_scene.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/view/chapter_word_view.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/seen_watch.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace lectorio {
namespace {

// A little over one 60 Hz frame, so the 16,666 µs filter takes every tick.
constexpr int kSceneTickerIntervalMs = 17;
constexpr double kLandSettleMargin = 0.05;

bool sameMissedBeats(const QSet<int> &before, const QSet<int> &after)
{
    // With equal sizes, finding each beat of one set in the other is enough to prove them equal.
    if (before.size() != after.size())
        return false;
    for (const int beat : after)
        if (!before.contains(beat))
            return false;
    return true;
}

} // namespace

std::unique_ptr<Scene> makeLivingScene(const SceneSpec &spec)
{
    if (spec.kind == SceneKind::region)
        return std::make_unique<RegionScene>(spec);
    if (spec.kind == SceneKind::eden)
        return std::make_unique<EdenScene>();
    if (spec.kind == SceneKind::exodusSea)
        return std::make_unique<ExodusScene>();
    if (spec.kind == SceneKind::psalmPasture)
        return std::make_unique<PsalmScene>();
    if (spec.kind == SceneKind::revelationRiver)
        return std::make_unique<RevelationScene>();
    if (spec.kind == SceneKind::jonahStorm)
        return std::make_unique<JonahScene>();
    if (spec.kind == SceneKind::recipe && spec.recipe)
        return std::make_unique<RecipeScene>(spec);
    // A recipe spec always carries its recipe; one without is a caller's fault.
    Q_ASSERT_X(spec.kind != SceneKind::recipe || spec.recipe, "makeLivingScene", "recipe spec without a recipe");
    // A kind not matched above is drawn as its region, as is a recipe spec without a recipe where
    // assertions are off.
    return std::make_unique<RegionScene>(SceneResolver::regionSpec(spec.region));
}

LivingSceneView::LivingSceneView(LivingSceneInputs inputs, Hooks hooks, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _hooks(std::move(hooks)),
      _settings(_hooks.settings ? _hooks.settings : &LivingSceneSettings::instance()), _ticker(new QTimer(this)),
      _fade(new AnimationController(std::chrono::milliseconds(kStillFadeMs), this))
{
    setObjectName(QStringLiteral("LivingSceneView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    _clock.start(); // never restarted: the scene clock only runs forward
    _ticker->setTimerType(Qt::PreciseTimer);
    _ticker->setInterval(kSceneTickerIntervalMs);
    connect(_ticker, &QTimer::timeout, this, &LivingSceneView::tick);
    // 1 means no cross-fade is under way. It is set before the connection, so it asks for no
    // repaint.
    _fade->setValue(1);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));

    _scene = makeLivingScene(_inputs.spec);
    // The first state is applied at kSceneLongAgo, the time still views use too, and not at the
    // present.
    _scene->apply(sceneInputs(), kSceneLongAgo);
    // A pulse already in the first inputs counts as played; only a different sequence number
    // starts one later.
    if (_inputs.pulse)
        _lastPulseSequence = _inputs.pulse->sequence;
    if (_settings) {
        connect(_settings, &LivingSceneSettings::changed, this, &LivingSceneView::_resolveMotion);
        _settings->load();
    }
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            &LivingSceneView::_resolveMotion);
    _word = new ChapterWordView(this);
    watchSeen(*this, [this](bool seen) { _setSeen(seen); });
    _resolveMotion();
    _syncWord();
}

LivingSceneView::~LivingSceneView() = default;

SceneInputs LivingSceneView::sceneInputs() const
{
    return SceneInputs{.state = SceneState{.beat = _inputs.beat, .missed = _inputs.missed, .answered = 0},
                       .showWord = _inputs.showWord};
}

bool LivingSceneView::isTicking() const { return _ticker->isActive(); }

double LivingSceneView::stillFade() const { return _fade->value(); }

// Scene time in microseconds. A supplied clock is used as it is; otherwise the time spent unseen
// is taken off.
qint64 LivingSceneView::_elapsed() const
{
    return _hooks.elapsedMicros ? _hooks.elapsedMicros() : _clock.nsecsElapsed() / 1000 - _restedMicros;
}

void LivingSceneView::_setSeen(bool seen)
{
    if (seen == _seen)
        return;
    // Read from the raw clock, because _elapsed() already subtracts earlier rests. Unseen at 10 s
    // and seen again at 25 s adds 15 s of rest, so the scene goes on from 10 s.
    const qint64 now = _clock.nsecsElapsed() / 1000;
    if (seen)
        _restedMicros += now - _restStartedAt;
    else
        _restStartedAt = now;
    // Must be set before _resolveMotion, which reads it to start or stop the ticker.
    _seen = seen;
    _resolveMotion();
}

bool LivingSceneView::_animationsDisabled() const { return MotionPreference::instance().animationsDisabled(); }

QColor LivingSceneView::plainColour() const
{
    return _inputs.spec.background ? QColor::fromRgba(*_inputs.spec.background) : AppColors::background();
}

// Decides between moving and still: the inputs' override wins, then the platform's preference,
// then the user's setting. It can be called at any time, since the scene and its pictures are
// touched only when the answer changes, while the ticker and the word are brought in line on each
// call.
void LivingSceneView::_resolveMotion()
{
    bool still = false;
    if (_inputs.still)
        still = *_inputs.still;
    else if (_animationsDisabled())
        still = true;
    else
        still = _settings && !_settings->motionEnabled();
    if (still != _still) {
        _still = still;
        if (!_still) {
            // Moving again continues from the clock's present, however long the scene stood.
            _lastTick = _elapsed();
            _now = double(_lastTick) / 1'000'000;
        }
        // Comes after _now is renewed, since a moving scene is applied at that time.
        _applyNow();
        _markLayers(true);
        _stillDirty = true;
        // Ends a running cross-fade, so switching motion on or off shows at once.
        _fade->setValue(1);
        update();
    }
    // The ticker needs both motion and a seen view; a still or unseen one costs no ticks.
    const bool moving = !_still && _seen;
    if (moving && !_ticker->isActive())
        _ticker->start();
    else if (!moving && _ticker->isActive())
        _ticker->stop();
    _syncWord();
}

void LivingSceneView::_applyNow() { _scene->apply(sceneInputs(), _still ? kSceneLongAgo : _now); }

void LivingSceneView::tick() { _onTick(_elapsed()); }

void LivingSceneView::_onTick(qint64 elapsed)
{
    // Drops ticks that come too soon after the last accepted one. A _lastTick of 0 means none was
    // accepted yet, so the first one passes.
    if (_lastTick != 0 && elapsed - _lastTick < kMinTickMicros)
        return;
    _lastTick = elapsed;
    _now = double(elapsed) / 1'000'000;
    // The pulse sweeps the whole front layer, and leaves it whole again when it ends.
    const bool pulsed = _pulseFrame.has_value();
    if (_pulseFrame && _now - _pulseFrame->start >= kScenePulseSeconds)
        _pulseFrame.reset();
    // While the land still changes, each layer is drawn whole. Afterwards _moved leaves the land
    // layers alone and lets the others redraw just the area that moved.
    if (_now <= _scene->landSettledAt() + kLandSettleMargin)
        _markLayers(true);
    else
        _moved = true;
    if (pulsed)
        _dirty[std::size_t(SceneLayer::front)] = true;
    _syncWord();
    update();
}

void LivingSceneView::setInputs(LivingSceneInputs inputs)
{
    // Both are taken before _inputs is replaced: the old state to compare with, and the old
    // picture to fade from.
    const SceneInputs before = sceneInputs();
    const QImage shown = _stillPicture;
    const bool sameSpec = inputs.spec.id == _inputs.spec.id;
    const bool stateChanged = inputs.beat != _inputs.beat || inputs.showWord != _inputs.showWord ||
                              !sameMissedBeats(_inputs.missed, inputs.missed);
    const bool overrideChanged = inputs.still != _inputs.still;
    const bool clearChanged = inputs.clearColumn != _inputs.clearColumn;
    const std::optional<ScenePulse> pulse = inputs.pulse;
    _inputs = std::move(inputs);
    // Specs are compared by id. A new one gets a new scene that starts at kSceneLongAgo, whereas a
    // state change on the same one is applied at the present and may animate.
    if (!sameSpec) {
        _scene = makeLivingScene(_inputs.spec);
        _scene->apply(sceneInputs(), kSceneLongAgo);
        _markLayers(true);
        _stillDirty = true;
    } else if (stateChanged || clearChanged) {
        _applyNow();
        _markLayers(true);
        _stillDirty = true;
    }
    // Fades only between two states of a still view that has a picture to start from. A changed
    // clear column alone swaps the picture without a fade.
    if (_still && _stillDirty && sceneInputs() != before && !shown.isNull()) {
        _fadingFrom = shown;
        _fade->setValue(0);
        _fade->forward();
    }
    if (pulse && pulse->sequence != _lastPulseSequence) {
        _lastPulseSequence = pulse->sequence;
        // The pulse starts at the current scene time. The land is not marked, as a pulse is
        // painted on the front layer.
        _pulseFrame = ScenePulseFrame{pulse->kind, _now};
        _markLayers(false);
    }
    if (overrideChanged)
        _resolveMotion();
    _syncWord();
    update();
}

SceneFrame LivingSceneView::_frameFor(QSize size) const
{
    return SceneFrame{.transform = SceneTransform::fit(QSizeF(size), _inputs.bottomBleed),
                      .plain = plainColour().rgba(),
                      .time = _still ? 0 : _now,
                      .moving = !_still,
                      .clearColumn = _inputs.clearColumn};
}

// Flags layers for a whole redraw; land tells whether the two land layers are included.
void LivingSceneView::_markLayers(bool land)
{
    for (const SceneLayer layer : {SceneLayer::back, SceneLayer::glow, SceneLayer::front})
        _dirty[std::size_t(layer)] = true;
    if (land) {
        _dirty[std::size_t(SceneLayer::landA)] = true;
        _dirty[std::size_t(SceneLayer::landB)] = true;
    }
}

QImage LivingSceneView::_blankImage() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// No value means the scene can't name an area and the layer must be drawn whole; an empty one
// means nothing moved and the layer can be skipped.
std::optional<LivingSceneView::MovedPixels> LivingSceneView::_movedPixels(SceneLayer layer, const SceneFrame &frame) const
{
    const std::optional<QRectF> moved = _scene->movedArea(layer, _layersAt, _now, frame);
    if (!moved)
        return std::nullopt;
    if (moved->isEmpty())
        return MovedPixels{};
    // Two pixels more each way for antialiasing.
    constexpr int kMargin = 2;
    const qreal ratio = devicePixelRatioF();
    const SceneTransform &t = frame.transform;
    const QRect image(QPoint(0, 0), size() * ratio);
    // Rounds outwards from design units to device pixels. With ratio 1, dx 0 and scale 0.5, a span
    // from 101 to 203 becomes 50.5 to 101.5, then 50 to 102, and 48 to 104 with the margin.
    const QRect pixels = QRect(QPoint(int(std::floor((t.dx + moved->left() * t.scale) * ratio)) - kMargin,
                                      int(std::floor((t.dy + moved->top() * t.scale) * ratio)) - kMargin),
                               QPoint(int(std::ceil((t.dx + moved->right() * t.scale) * ratio)) + kMargin,
                                      int(std::ceil((t.dy + moved->bottom() * t.scale) * ratio)) + kMargin))
                             .intersected(image);
    // Whole rows are drawn, so that every shape's spans start where they do in a whole frame.
    return MovedPixels{QRect(0, pixels.top(), image.width(), pixels.height()), pixels};
}

void LivingSceneView::_renderStillPart(SceneLayer layer, const SceneValues &values, const SceneFrame &frame)
{
    QImage &still = _stillParts[std::size_t(layer)];
    if (still.size() != size() * devicePixelRatioF())
        still = _blankImage();
    else
        still.fill(Qt::transparent);
    SmoothPainter canvas(&still);
    // When the scene reports no still part, the image is made null, which _renderLayers takes as
    // the sign to paint the full layer. The painter is ended first, because it is still working on
    // that image.
    if (!_scene->paintStillPart(layer, canvas, values, frame)) {
        canvas.end();
        still = QImage();
    }
}

// Brings the cached layers up to _now and returns the device pixels that changed, which is what
// _composeFrame has to blend again. A layer is skipped, redrawn in some rows, or redrawn whole.
QRect LivingSceneView::_renderLayers()
{
    const SceneFrame frame = _frameFor(size());
    const QSize pixels = size() * devicePixelRatioF();
    const qreal ratio = devicePixelRatioF();
    // Rows drawn over an older frame are only good for the same canvas and colours.
    const bool sameFrame = _layersFrame && _layersFrame->transform == frame.transform && _layersFrame->plain == frame.plain &&
                           _layersFrame->clearColumn == frame.clearColumn;
    std::shared_ptr<const SceneValues> values;
    QRect drawn;
    for (const SceneLayer layer : kSceneLayers) {
        const auto slot = std::size_t(layer);
        // False after a change of size or pixel ratio; the layer then gets a new image and a whole
        // redraw.
        const bool kept = _layers[slot].size() == pixels;
        std::optional<MovedPixels> moved;
        if (kept && !_dirty[slot] && sameFrame) {
            if (!_moved || layer == SceneLayer::landA || layer == SceneLayer::landB)
                continue;
            moved = _movedPixels(layer, frame);
            if (moved && moved->pixels.isEmpty())
                continue;
        }
        const std::optional<QRect> rows = moved ? std::optional<QRect>(moved->rows) : std::nullopt;
        // Asked for once and only when a layer needs it, so all layers of a frame share the same
        // values.
        if (!values)
            values = _scene->valuesAt(_now);
        if (!kept)
            _layers[slot] = _blankImage();
        // The still part is renewed only with a whole redraw; partial ones copy their rows from
        // the kept image.
        if (!rows)
            _renderStillPart(layer, *values, frame);
        QPainter canvas(&_layers[slot]);
        // Rows are device pixels but the painter uses logical units: at ratio 2, 100 rows are 50
        // units high.
        const QRectF area = rows ? QRectF(QRectF(*rows).topLeft() / ratio, QRectF(*rows).size() / ratio)
                                 : QRectF(QPointF(0, 0), QSizeF(size()));
        if (rows)
            canvas.setClipRect(area);
        // Source mode replaces the old pixels, transparent ones included. With normal blending,
        // the last frame's shapes would stay visible under the new ones.
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        if (_stillParts[slot].isNull())
            canvas.fillRect(area, Qt::transparent);
        else
            canvas.drawImage(QPointF(0, 0), _stillParts[slot]);
        canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
        canvas.setRenderHint(QPainter::Antialiasing);
        if (_stillParts[slot].isNull())
            _scene->paintLayer(layer, canvas, *values, frame);
        else
            _scene->paintMovingPart(layer, canvas, *values, frame);
        if (layer == SceneLayer::front && _pulseFrame && frame.moving) {
            canvas.save();
            frame.transform.applyTo(canvas);
            paintScenePulse(canvas, frame.transform, _pulseFrame->kind, frame.time - _pulseFrame->start);
            canvas.restore();
        }
        _dirty[slot] = false;
        ++_renders[slot];
        // Outside what moved the rows drawn again are as they were.
        drawn |= moved ? moved->pixels : QRect(QPoint(0, 0), pixels);
    }
    // Reset after the loop, because each layer's check reads _moved and the time of the previous
    // drawing.
    _moved = false;
    _layersAt = _now;
    _layersFrame = frame;
    return drawn;
}

void LivingSceneView::_composeFrame(QRect area)
{
    // A new image holds nothing yet, so the whole frame is composed whatever area was passed.
    if (_frame.size() != size() * devicePixelRatioF()) {
        _frame = _blankImage();
        area = _frame.rect();
    }
    _lastComposed = area;
    // Nothing changed, so the frame from last time is shown again.
    if (area.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    QPainter painter(&_frame);
    // The clip keeps the plain fill from wiping pixels outside the area, which are still valid.
    if (area != _frame.rect())
        painter.setClipRect(QRectF(QRectF(area).topLeft() / ratio, QRectF(area).size() / ratio));
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), plainColour());
    for (const QImage &layer : _layers)
        painter.drawImage(QPointF(0, 0), layer);
}

void LivingSceneView::_renderStill()
{
    // The picture is kept until the state or the size changes, so the repaints of a cross-fade
    // don't paint the scene again.
    if (!_stillDirty && _stillPicture.size() == size() * devicePixelRatioF())
        return;
    const SceneFrame frame = _frameFor(size());
    const std::shared_ptr<const SceneValues> values = _scene->settled(sceneInputs());
    _stillPicture = _blankImage();
    SmoothPainter canvas(&_stillPicture);
    canvas.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), plainColour());
    for (const SceneLayer layer : kSceneLayers) {
        _scene->paintLayer(layer, canvas, *values, frame);
        ++_renders[std::size_t(layer)];
    }
    _stillDirty = false;
}

void LivingSceneView::paintEvent(QPaintEvent *)
{
    if (size().isEmpty())
        return;
    QPainter painter(this);
    if (_still) {
        _renderStill();
        const double fade = _fade->value();
        // The old picture is drawn at full strength and the new one over it: at fade 0.25 a
        // quarter of the new one shows.
        if (fade < 1 && !_fadingFrom.isNull()) {
            painter.drawImage(QPointF(0, 0), _fadingFrom);
            painter.setOpacity(fade);
        }
        painter.drawImage(QPointF(0, 0), _stillPicture);
        return;
    }
    // The layers must be refreshed first, as their changed area is what gets composed.
    _composeFrame(_renderLayers());
    painter.drawImage(QPointF(0, 0), _frame);
}

void LivingSceneView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _markLayers(true);
    _stillDirty = true;
    // The old picture has the former size, so a fade from it can't go on.
    _fadingFrom = QImage();
    _word->setGeometry(rect());
    _syncWord();
}

void LivingSceneView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // showEvent starts the ticker again through _resolveMotion, if the view is moving and seen.
    _ticker->stop();
}

void LivingSceneView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _resolveMotion();
}

void LivingSceneView::_syncWord()
{
    // Settings are connected and loaded before the constructor creates the word view, so a call
    // may come while there is none.
    if (!_word)
        return;
    if (!_inputs.showWord || !_inputs.spec.word) {
        _word->hide();
        return;
    }
    // A still view shows the word fully risen; a moving one takes its progress from the scene's
    // values, which is why each accepted tick calls this.
    const double progress = _still ? 1.0 : _scene->valuesAt(_now)->wordProgress();
    _word->setWord(*_inputs.spec.word, SceneTransform::fit(QSizeF(size()), _inputs.bottomBleed), progress,
                   _inputs.spec.tone == SceneTone::dark);
    _word->setGeometry(rect());
    _word->show();
}

} // namespace lectorio
