/*
 * Holds the pasture's hills and gradients, built once so that frames can reuse them. The sky alone
 * depends on the page colour and is cached apart: it is built on first use and again when that
 * colour changes.
 */
#include "features/living_scene/presentation/scenes/psalm/psalm_shaders.h"

#include "features/living_scene/application/region_palette.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_transform.h"

namespace lectorio {

namespace {

constexpr quint32 kPsalmHorizon = 0xFFEECFC0;
constexpr quint32 kPsalmRayColor = 0xFFFFF7E2;
constexpr quint32 kWindowColor = 0xFFFBE3B0;

// A hill with its own colours as both pairs, made dry at 45 % saturation.
Ridge psalmHill(QString path, double top, double bottom, QList<quint32> colors, double leftY, double rightY)
{
    static const FadedColors dryness(0.45);
    // The stored ridge needs both pairs filled, but the dry one is replaced in the next line.
    const Ridge stored{std::move(path), top, bottom, colors, colors, leftY, rightY};
    return stored.recolored(dryness.all(colors), colors);
}

} // namespace

// The ridges read far, mid and near, and members are initialised in the order of their
// declaration, so the hills must be declared first. The sun disc's gradient is centred 2.4 units
// above the disc painted at y = 628; its radius of 26.4 is 24 + 2.4, so it just reaches the lower
// rim.
PsalmShaders::PsalmShaders()
    : far(psalmHill(QStringLiteral("M0,650 C54,636 110,628 170,636 C222,643 262,626 312,621 C360,617 402,630 430,636 "
                              "L430,932 L0,932 Z"),
               616, 720, {0xFFDCD3C9, 0xFFCEC5B6}, 650, 636)),
      mid(psalmHill(QStringLiteral("M0,702 C66,686 136,682 206,692 C268,700 334,686 430,692 L430,932 L0,932 Z"), 680, 800,
               {0xFFC8CFA6, 0xFFB0BD8F}, 702, 692)),
      near(psalmHill(QStringLiteral("M0,782 C84,764 166,762 236,772 C306,782 372,768 430,776 L430,932 L0,932 Z"), 760, 932,
                {0xFFAEBB8C, 0xFF91A472}, 782, 776)),
      farDry(_ridge(far, far.dry)), farWet(_ridge(far, far.wet)), midDry(_ridge(mid, mid.dry)),
      midWet(_ridge(mid, mid.wet)), nearDry(_ridge(near, near.dry)), nearWet(_ridge(near, near.wet)),
      sunGlow({withAlpha(0xFFFAD7B0, 0.9), withAlpha(0xFFF7D6BA, 0.35), withAlpha(0xFFF7D6BA, 0)}, {0, 0.5, 1},
              {318, 630}, 210),
      sunDisc({0xFFFFF6E8, 0xFFF8D2A6}, {0, 1}, {318, 625.6}, 26.4),
      rays(LinearSpec::vertical({withAlpha(kPsalmRayColor, 0.6), withAlpha(kPsalmRayColor, 0)}, {0, 1}, 592, 300)),
      haze(RadialSpec::ellipse(210, 664, 260, 16, {withAlpha(0xFFFFFFFF, 0.8), withAlpha(0xFFFFFFFF, 0)}, {0, 1})),
      pond(LinearSpec::vertical({0xFFF1E3D8, 0xFFCFDEDD}, {0, 1}, 703, 750)),
      windowGlow({withAlpha(kWindowColor, 0.7), withAlpha(kWindowColor, 0)}, {0, 1}, {78, 630}, 22),
      _plain(kScenePaperColor)
{
}

void PsalmShaders::usePlain(quint32 color)
{
    // If the sky is not built yet, it can stay so, since sky() builds it on demand from the same
    // colour.
    if (color == _plain)
        return;
    _plain = color;
    _sky = _buildSky();
}

// The reference is to the cached gradient, whose content changes when usePlain brings a new
// colour.
const LinearSpec &PsalmShaders::sky()
{
    if (!_sky)
        _sky = _buildSky();
    return *_sky;
}

// The upper sky follows the page; the horizon keeps its warm evening colour.
LinearSpec PsalmShaders::_buildSky() const
{
    const auto toward = [this](quint32 color) {
        return shiftPlain(color, _plain, plainFraction(color, kPsalmHorizon));
    };
    // The page colour holds for the top 40 % and the horizon colour from 70 % down; the blend lies
    // between them.
    return LinearSpec::vertical({_plain, _plain, toward(0xFFF5E8DB), toward(0xFFF2DBCB), kPsalmHorizon, kPsalmHorizon},
                                {0, 0.4, 0.56, 0.64, 0.7, 1.0}, 0, kSceneDesignHeight);
}

} // namespace lectorio
