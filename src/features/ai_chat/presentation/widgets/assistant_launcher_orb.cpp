/*
 * Builds a round button in layers: paintEvent() fills the disc, the aura child lies over it and
 * the icon over both. Shadow, opacity and scale come from one SurfaceEffect on the whole button,
 * so setPresence() changes all the layers together.
 */
#include "features/ai_chat/presentation/widgets/assistant_launcher_orb.h"

#include "features/ai_chat/presentation/widgets/assistant_voice_visualizer.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace lectorio {
namespace {

// Picks the contrast from the surface's lightness at the time of the call: white below 0.5,
// otherwise black at alpha 222 of 255.
QColor orbSparkleColour()
{
    return AppColors::surface().lightnessF() < 0.5 ? QColor(Qt::white) : QColor(0, 0, 0, 222);
}

} // namespace

AssistantLauncherOrb::AssistantLauncherOrb(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _effect(new SurfaceEffect(this))
{
    setObjectName(QStringLiteral("AssistantLauncherOrb"));
    setFixedSize(kDiameter, kDiameter);
    setSemantics(this, QStringLiteral("Study Assistant"), true);
    setToolTip(QStringLiteral("Study Assistant"));
    // Half the diameter, 23 for 46, gives the effect a round outline to match the disc.
    _effect->setCornerRadii(CornerRadii::all(kDiameter / 2.0));
    _effect->setShadows({BoxShadow{QColor(0, 0, 0, 51), {0, 3}, 12, 0}});
    setGraphicsEffect(_effect);
    _aura = new AssistantVoiceVisualizer(0.6, 20, this);
    _aura->setGeometry(rect());
    // The aura is a square child; the mask keeps whatever it paints inside the disc.
    _aura->setMask(QRegion(rect(), QRegion::Ellipse));
    // Created after the aura, because later siblings stack on top. An icon 18 px wide would stand
    // at (46 - 18) / 2 = 14.
    auto *sparkle = new KitIcon(QStringLiteral("auto_awesome"), 18, &orbSparkleColour, this);
    sparkle->move((kDiameter - sparkle->width()) / 2, (kDiameter - sparkle->height()) / 2);
}

void AssistantLauncherOrb::setPresence(double opacity, double scale)
{
    _effect->setOpacity(opacity);
    _effect->setScale(scale);
}

double AssistantLauncherOrb::opacity() const { return _effect->opacity(); }

double AssistantLauncherOrb::scale() const { return _effect->scale(); }

void AssistantLauncherOrb::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surface());
    painter.drawEllipse(QRectF(rect()));
}

} // namespace lectorio
