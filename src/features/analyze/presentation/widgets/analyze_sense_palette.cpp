/*
 * Draws a row of chips whose tinted fills pulse out of step with one another. The chips carry only
 * text; the palette paints the fills behind them at alphas worked out from one shared animation
 * value. Each animation tick goes through pulseChips, which hands the frame helper a fade per
 * chip, while ordinary repaints go through paintEvent, and both end in paintFills. Showing or
 * hiding the widget re-evaluates whether the animation should run.
 */
#include "features/analyze/presentation/widgets/analyze_sense_palette.h"

#include "features/analyze/presentation/widgets/analyze_chip.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr auto kPulseMs = 1800ms;
constexpr double kStillAlpha = 0.3;
constexpr double kChipRadius = 6;

} // namespace

const QList<AnalyzeSense> &analyzeSenses()
{
    // Built once on first use and shared, so the returned reference stays valid and the order is
    // fixed; chips and fills are matched by index in this list.
    static const QList<AnalyzeSense> senses = [] {
        QList<AnalyzeSense> named;
        for (const char *name : {"Literal", "Historical", "Poetic", "Symbolic", "Typological", "Allegorical", "Prophetic"}) {
            const QString label = QString::fromLatin1(name);
            // The colour is looked up by the lower-case name, the label shown keeps its capital.
            named.append({label, QColor::fromRgba(interpretiveSenseColor(label.toLower()))});
        }
        return named;
    }();
    return senses;
}

double analyzeSenseAlpha(int index, double pulse)
{
    // The fraction of the shifted pulse is stretched to -1 … 1 so that its distance from 0 makes a
    // triangle wave. Index 0 gives 0.2 at pulse 0 and 0.4 at pulse 0.5; index 6 at pulse 0.5 wraps
    // from 1.357 to 0.357 and gives about 0.343. Both ends of the cycle give 0.2, so the wrap
    // causes no jump.
    const double phase = std::fmod(pulse + index / 7.0, 1.0) * 2.0 - 1.0;
    return (1.0 - std::abs(phase)) * 0.2 + 0.2;
}

AnalyzeSensePalette::AnalyzeSensePalette(QWidget *parent)
    : QWidget(parent), _pulse(new AnimationController(kPulseMs, this))
{
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, this);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const AnalyzeSense &sense : analyzeSenses()) {
        // The palette fills the chips beneath them: only the fills change as they pulse.
        auto *chip = analyzeChip(sense.name, {.font = kitFont(12.5, 600)}, analyzeChipDecoration(kChipRadius, {}),
                                 QMargins(8, 3, 8, 3));
        wrap->addWidget(chip);
        // Appended in the order of analyzeSenses(), which lets paintFills take the colour for chip
        // i from sense i.
        _chips.push_back(chip);
    }
    connect(_pulse, &AnimationController::valueChanged, this, &AnalyzeSensePalette::pulseChips);
    // Turning animations off or on changes chipAlpha without a new pulse value, so the fills need
    // a full repaint of their own.
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            qOverload<>(&QWidget::update));
    // The visibility test is read through the returned function, so showEvent and hideEvent must
    // call it for the pulse to follow the widget's visibility.
    _syncPulse = repeatWhileAnimating(*_pulse, [this] { return isVisible(); }, true);
}

bool AnalyzeSensePalette::isPulsing() const { return _pulse->isRepeating(); }

double AnalyzeSensePalette::chipAlpha(int index) const
{
    if (MotionPreference::instance().animationsDisabled())
        return kStillAlpha;
    return analyzeSenseAlpha(index, _pulse->value());
}

// Only the fills fade: each frame mixes the chips as they stand without
// their fills and with them at full colour, over the card beneath.
void AnalyzeSensePalette::pulseChips()
{
    std::vector<DirectFrames::Fade> fades;
    for (int i = 0; i < _chips.size(); ++i)
        fades.push_back({_chips[i]->geometry(), chipAlpha(i)});
    // The first painter uses alpha 1 because each fade already carries its chip's current alpha;
    // applying it in both places would tint twice. The second paints the fills at their current
    // alpha, as paintEvent does.
    _frames.paintFades(
        fades, [this](QPainter &painter, const QRect &rect) { paintFills(painter, rect, [](int) { return 1.0; }); },
        [this](QPainter &painter, const QRect &rect) { paintFills(painter, rect); });
}

void AnalyzeSensePalette::paintFills(QPainter &painter, const QRect &within) const
{
    paintFills(painter, within, [this](int index) { return chipAlpha(index); });
}

// Each fill is its box's kept picture in the sense's full colour, laid down
// at the chip's tint: filling the rounded box anew each frame costs more.
void AnalyzeSensePalette::paintFills(QPainter &painter, const QRect &within, const std::function<double(int)> &alpha) const
{
    const QList<AnalyzeSense> &senses = analyzeSenses();
    for (int i = 0; i < _chips.size(); ++i) {
        if (!_chips[i]->geometry().intersects(within))
            continue;
        BoxDecoration fill;
        fill.color = withAlpha(senses[i].color, 1.0);
        fill.radii = CornerRadii::all(kChipRadius);
        painter.setOpacity(alpha(i));
        paintBoxDecorationPicture(painter, _chips[i]->geometry(), fill);
    }
    // The opacity set for the last chip would otherwise carry over to whatever the caller paints
    // next.
    painter.setOpacity(1);
}

void AnalyzeSensePalette::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    _frames.keepBeneath(painter, event->region());
    paintFills(painter, event->rect());
}

void AnalyzeSensePalette::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _syncPulse();
}

void AnalyzeSensePalette::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _syncPulse();
}

} // namespace lectorio
