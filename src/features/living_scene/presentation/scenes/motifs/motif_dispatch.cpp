/*
 * Draws one layer of a recipe's motifs per call. paintMotifs walks the recipe in order, keeps the
 * motifs that belong to the layer and have begun to enter, picks a palette for the missed ones and
 * looks up the painter by kind in a table. Sky bodies take a longer path: they are first moved
 * beside the content column or dropped, then painted under a clip that leaves the column out. To
 * paint a whole recipe a caller needs one call per layer.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"

#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_clearance.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_buildings.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_garden.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_growth.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_lamps.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_light.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_nature.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_objects.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_regalia.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_sky.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_structures.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_weather.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_scene.h"

#include <QPainterPath>

namespace lectorio {

namespace {

constexpr double kMotifNearFromY = 775;

// Cuts the content column out of the canvas. The rectangles are in design units, so this must run
// before a brush moves the canvas to its motif's anchor, and the caller must save and restore
// around it because the clip stays in force afterwards.
void clipOutClearColumn(QPainter &canvas, const SceneFrame &frame)
{
    const QRectF column = clearColumnOf(frame);
    if (column.isEmpty())
        return;
    QPainterPath open;
    open.addRect(frame.transform.designViewport());
    QPainterPath taken;
    taken.addRect(column);
    canvas.setClipPath(open.subtracted(taken), Qt::IntersectClip);
}

} // namespace

const MotifPainters &motifPainters()
{
    // The painters of each kind join this table as they are drawn; the others stay empty.
    static const MotifPainters painters = [] {
        // Value-initialising sets each entry to null, which paintMotif takes as nothing to draw,
        // so a kind left out below is skipped without a crash.
        MotifPainters table{};
        // The enum value is the index, so kinds must stay numbered from 0 and below
        // kMotifKindCount. Several kinds may share a painter, as rain and hail do.
        const auto set = [&table](MotifKind kind, MotifPainter painter) { table[std::size_t(kind)] = painter; };
        set(MotifKind::fire, &paintFire);
        set(MotifKind::smoke, &paintSmoke);
        set(MotifKind::star, &paintBrightStar);
        set(MotifKind::stars, &paintStarsMotif);
        set(MotifKind::moon, &paintMoonMotif);
        set(MotifKind::rainbow, &paintRainbow);
        set(MotifKind::fish, &paintGreatFish);
        set(MotifKind::lions, &paintLions);
        set(MotifKind::well, &paintWell);
        set(MotifKind::altar, &paintAltar);
        set(MotifKind::lampstand, &paintLampstand);
        set(MotifKind::lamp, &paintLamp);
        set(MotifKind::cloudPillar, &paintCloudPillar);
        set(MotifKind::wall, &paintWallMotif);
        set(MotifKind::tents, &paintTents);
        set(MotifKind::tower, &paintTower);
        set(MotifKind::boat, &paintBoat);
        set(MotifKind::ark, &paintArk);
        set(MotifKind::harp, &paintHarp);
        set(MotifKind::potter, &paintPotter);
        set(MotifKind::throne, &paintThrone);
        set(MotifKind::scroll, &paintScroll);
        set(MotifKind::seedlings, &paintGrowth);
        set(MotifKind::flowers, &paintGrowth);
        set(MotifKind::grapes, &paintGrapes);
        set(MotifKind::vine, &paintVine);
        set(MotifKind::wheat, &paintWheat);
        set(MotifKind::flamingSword, &paintFlamingSword);
        set(MotifKind::hiding, &paintHiding);
        set(MotifKind::serpent, &paintSerpent);
        set(MotifKind::birds, &paintBirdsMotif);
        set(MotifKind::dove, &paintBirdsMotif);
        set(MotifKind::ravens, &paintBirdsMotif);
        set(MotifKind::flock, &paintFlockMotif);
        set(MotifKind::palm, &paintPalm);
        set(MotifKind::tree, &paintTreeMotif);
        set(MotifKind::city, &paintCity);
        set(MotifKind::tomb, &paintTomb);
        set(MotifKind::cross, &paintCross);
        set(MotifKind::columns, &paintColumns);
        set(MotifKind::ladder, &paintLadder);
        set(MotifKind::river, &paintRiverMotif);
        set(MotifKind::embers, &paintEmbers);
        set(MotifKind::wind, &paintWindMotif);
        set(MotifKind::locusts, &paintLocusts);
        set(MotifKind::manna, &paintManna);
        set(MotifKind::rain, &paintRainMotif);
        set(MotifKind::hail, &paintRainMotif);
        set(MotifKind::mountain, &paintMountain);
        set(MotifKind::glory, &paintGlory);
        set(MotifKind::lightning, &paintLightning);
        return table;
    }();
    return painters;
}

MotifLayer layerOf(const Motif &motif)
{
    // The named kinds ignore y: a mountain anchored at 800 still belongs to the sky layer.
    switch (motif.kind) {
    case MotifKind::star:
    case MotifKind::stars:
    case MotifKind::moon:
    case MotifKind::rainbow:
    case MotifKind::glory:
    case MotifKind::mountain:
        return MotifLayer::sky;
    case MotifKind::rain:
    case MotifKind::hail:
    case MotifKind::manna:
    case MotifKind::locusts:
    case MotifKind::lightning:
    case MotifKind::wind:
    case MotifKind::embers:
    case MotifKind::birds:
    case MotifKind::dove:
    case MotifKind::ravens:
        return MotifLayer::weather;
    default:
        return motif.y >= kMotifNearFromY ? MotifLayer::near : MotifLayer::ground;
    }
}

// Decides which faded palette a missed motif gets. The moon is absent, so a missed moon fades
// through the ordinary palette.
bool givesLight(MotifKind kind)
{
    switch (kind) {
    case MotifKind::fire:
    case MotifKind::flamingSword:
    case MotifKind::lamp:
    case MotifKind::lampstand:
    case MotifKind::altar:
    case MotifKind::cloudPillar:
    case MotifKind::embers:
    case MotifKind::star:
    case MotifKind::glory:
    case MotifKind::lightning:
        return true;
    default:
        return false;
    }
}

void paintMotif(const MotifBrush &brush, const MotifPainters &painters)
{
    if (const MotifPainter painter = painters[std::size_t(brush.motif.kind)])
        painter(brush);
}

void paintMotifs(QPainter &canvas, const RecipeScene &scene, const RecipeValues &values, const SceneFrame &frame,
                 MotifLayer layer, const MotifPainters &painters)
{
    const bool dark = scene.shaders().isDark();
    const QList<Motif> &motifs = scene.recipe().motifs;
    for (qsizetype i = 0; i < motifs.size(); ++i) {
        const Motif &motif = motifs[i];
        if (layerOf(motif) != layer)
            continue;
        // The values are matched to the recipe by position, so i must count skipped motifs too; a
        // separate count of painted ones would read another motif's value.
        const double value = values.motifs.value(i);
        if (value <= 0)
            continue;
        const FadedColors *faded = nullptr;
        if (values.motifMissed.value(i))
            faded = givesLight(motif.kind) ? &scene.glowingFaded() : &scene.faded();
        // The mountain and the glory share the sky layer but are not sky bodies, so they are
        // painted at their own anchor, across the column if they reach it.
        if (!isSkyBody(motif.kind)) {
            paintMotif(MotifBrush{canvas, frame, motif, value, faded, dark}, painters);
            continue;
        }
        // A moved copy, since the recipe is const; it has to live until the painter returns
        // because the brush keeps only a reference to it.
        const std::optional<Motif> clear = keptClearOfColumn(motif, frame);
        if (!clear)
            continue;
        // The clip is needed even after the move: stars have no reach of their own, come back
        // unmoved and may still spread over the column. Restoring afterwards keeps the clip off
        // the next motif.
        canvas.save();
        clipOutClearColumn(canvas, frame);
        paintMotif(MotifBrush{canvas, frame, *clear, value, faded, dark}, painters);
        canvas.restore();
    }
}

} // namespace lectorio
