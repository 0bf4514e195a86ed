#include "features/analyze/presentation/widgets/analyze_sense_palette.h"

#include "features/analyze/presentation/widgets/analyze_chip.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "platform/motion_preference.h"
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

} // namespace

const QList<AnalyzeSense> &analyzeSenses()
{
    static const QList<AnalyzeSense> senses = [] {
        QList<AnalyzeSense> named;
        for (const char *name : {"Literal", "Historical", "Poetic", "Symbolic", "Typological", "Allegorical", "Prophetic"}) {
            const QString label = QString::fromLatin1(name);
            named.append({label, QColor::fromRgba(interpretiveSenseColor(label.toLower()))});
        }
        return named;
    }();
    return senses;
}

double analyzeSenseAlpha(int index, double pulse)
{
    const double phase = std::fmod(pulse + index / 7.0, 1.0) * 2.0 - 1.0;
    return (1.0 - std::abs(phase)) * 0.2 + 0.2;
}

AnalyzeSensePalette::AnalyzeSensePalette(QWidget *parent)
    : QWidget(parent), _pulse(new AnimationController(kPulseMs, this))
{
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, this);
    wrap->setContentsMargins(0, 0, 0, 0);
    const QList<AnalyzeSense> &senses = analyzeSenses();
    for (int i = 0; i < senses.size(); ++i) {
        const QColor colour = senses[i].color;
        auto *chip = analyzeChip(senses[i].name, {.font = kitFont(12.5, 600)},
                                 analyzeChipDecoration(6, [this, i, colour] { return withAlpha(colour, chipAlpha(i)); }),
                                 QMargins(8, 3, 8, 3));
        wrap->addWidget(chip);
        _chips.push_back(chip);
    }
    connect(_pulse, &AnimationController::valueChanged, this, &AnalyzeSensePalette::pulseChips);
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this, [this] {
        for (QWidget *chip : std::as_const(_chips))
            chip->update();
    });
    _syncPulse = repeatWhileAnimating(*_pulse, [this] { return isVisible(); }, true);
}

bool AnalyzeSensePalette::isPulsing() const { return _pulse->isRepeating(); }

double AnalyzeSensePalette::chipAlpha(int index) const
{
    if (MotionPreference::instance().animationsDisabled())
        return kStillAlpha;
    return analyzeSenseAlpha(index, _pulse->value());
}

// Only the chips change: drawn again over the card beneath them, not with it.
void AnalyzeSensePalette::pulseChips()
{
    QRegion chips;
    for (const QWidget *chip : std::as_const(_chips))
        chips += chip->geometry();
    _frames.paint(chips);
}

void AnalyzeSensePalette::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    _frames.keepBeneath(painter, event->region());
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
