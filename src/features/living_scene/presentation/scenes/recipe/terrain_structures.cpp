/*
 * Builds the terrain's horizon structure as a list of filled paths in design units and paints them
 * in list order, so a later part covers an earlier one. The wall and the sea run the full width
 * they are given, while the ruins, temple and lake keep fixed places. A dark mood changes the
 * colours only, never the shapes. All y values grow downwards.
 */
#include "features/living_scene/presentation/scenes/recipe/terrain_structures.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_transform.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_shaders.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include <QLinearGradient>

namespace lectorio {

namespace {

// x is the left edge and h the height above the base line at 656; a wall also needs more than 20
// free units to its right for its block.
struct StructureRuin {
    double x, w, h;
};

constexpr StructureRuin kRuins[] = {{20, 54, 46}, {98, 30, 28}, {176, 70, 58}, {272, 40, 34}, {340, 62, 50}};

constexpr double kFoundationStoneWidth = 34.8;

QBrush structureFill(quint32 color)
{
    return QBrush(QColor::fromRgba(color));
}

QBrush structureGradient(double y0, double y1, quint32 top, quint32 bottom)
{
    // The gradient is in path coordinates, not relative to each shape: parts sharing the brush
    // shade as one, and beyond y0 or y1 the end colours carry on.
    QLinearGradient gradient(0, y0, 0, y1);
    gradient.setColorAt(0, QColor::fromRgba(top));
    gradient.setColorAt(1, QColor::fromRgba(bottom));
    return QBrush(gradient);
}

QPainterPath structureRect(double x0, double y0, double x1, double y1)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    return path;
}

QPainterPath structurePolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QList<StructurePart> wallParts(bool dark, double left, double right)
{
    // The gradient starts at 598 and the wall's top is at 616, so the wall begins about a third of
    // the way down it.
    const QBrush wall = dark ? structureGradient(598, 650, 0xFF6B6047, 0xFF4E4533)
                             : structureGradient(598, 650, 0xFFF6E7BD, 0xFFEAD196);
    QList<StructurePart> parts{
        {structureRect(left, 616, right, 650), wall},
        {SceneGeometry::path(QString::fromLatin1(kCityWallTowersPath)), wall},
        {SceneGeometry::path(QString::fromLatin1(kCityWallGatesPath)), structureFill(dark ? 0xFF2A2E38 : 0xFFFFFCF1)},
    };
    // The stones keep to the design width, whatever the canvas.
    for (int i = 0; i < 12; ++i) {
        // One stone for each entry of foundationStoneColors(); a higher count would read past that
        // array.
        const double x = 0.5 + i * kSceneDesignWidth / 12;
        parts.push_back({structureRect(x, 650, x + kFoundationStoneWidth, 658),
                         structureFill(dim(foundationStoneColors()[i], dark ? 0.45 : 1))});
    }
    return parts;
}

QList<StructurePart> ruinParts(bool dark)
{
    const QBrush stone = structureFill(dark ? 0xFF55504A : 0xFFCDC1AE);
    const QBrush shade = structureFill(dark ? 0xFF3B3733 : 0xFFB0A38E);
    QList<StructurePart> parts;
    for (const StructureRuin &ruin : kRuins) {
        const double x = ruin.x;
        const double w = ruin.w;
        // For the first ruin (20, 54, 46) the top is 610. Its broken edge moves between 610 and
        // 624 from x = 20 to 74, and its block lies from 80 to 94, short of the next wall at 98.
        const double top = 656 - ruin.h;
        parts.push_back({structurePolygon({{x, 656},
                                           {x, top + 8},
                                           {x + 0.3 * w, top},
                                           {x + 0.55 * w, top + 10},
                                           {x + 0.8 * w, top + 4},
                                           {x + w, top + 14},
                                           {x + w, 656}}),
                         stone});
        // Starts level with the lowest point of the broken edge, so the shaded strip never sticks
        // out above the stone.
        parts.push_back({structureRect(x + w - 6, top + 14, x + w, 656), shade});
        QPainterPath block;
        block.addEllipse(QRectF(QPointF(x + w + 6, 648), QPointF(x + w + 20, 656)));
        parts.push_back({block, shade});
    }
    return parts;
}

QList<StructurePart> templeParts(bool dark)
{
    const QBrush stone = structureFill(dark ? 0xFF6A6553 : 0xFFF1E8CF);
    const QBrush shade = structureFill(dark ? 0xFF4A4636 : 0xFFD8CCA8);
    QList<StructurePart> parts{{structureRect(110, 646, 320, 656), stone}};
    for (int i = 0; i < 6; ++i) {
        // Columns start at 122, 159 and so on to 307, so the last capital ends at 319, just inside
        // the base's 320.
        const double c = 122 + 37 * i;
        parts.push_back({structureRect(c, 604, c + 10, 646), stone});
        parts.push_back({structureRect(c + 7, 604, c + 10, 646), shade});
        parts.push_back({structureRect(c - 2, 600, c + 12, 605), stone});
    }
    parts.push_back({structureRect(114, 592, 316, 600), stone});
    parts.push_back({structurePolygon({{110, 592}, {215, 566}, {320, 592}}), stone});
    // A smaller triangle inside the gable, painted after it so that the stone shows as a rim.
    parts.push_back({structurePolygon({{126, 589}, {215, 572}, {304, 589}}), shade});
    return parts;
}

QList<StructurePart> waterParts(bool lake, bool dark, double left, double right)
{
    // Both kinds end at 720, but the gradient starts at their own top: the lake is 56 units deep,
    // the sea 74.
    const double top = lake ? 664 : 646;
    const double x0 = lake ? 40 : left;
    const double x1 = lake ? 390 : right;
    const QBrush water = dark ? structureGradient(top, 720, 0xFF2B3E4C, 0xFF16232D)
                              : structureGradient(top, 720, 0xFFDDE9EC, 0xFFB3CFD7);
    // The shore line: one unit high along the water's top edge.
    return {{structureRect(x0, top, x1, 720), water},
            {structureRect(x0, top, x1, top + 1), structureFill(dim(0xFFFFFFFF, dark ? 0.12 : 0.55))}};
}

} // namespace

const std::array<quint32, 12> &foundationStoneColors()
{
    static const std::array<quint32, 12> colors{0xFFCFE3D4, 0xFFA9BEDF, 0xFFD9D6E8, 0xFFA8D5B5, 0xFFE6C1B1, 0xFFE3A99B,
                                                0xFFE6DE9D, 0xFFB9DED9, 0xFFEDD48E, 0xFFB8D8B0, 0xFFE7B98F, 0xFFCDB6DD};
    return colors;
}

QList<StructurePart> terrainStructureParts(TerrainStructure structure, bool dark, double left, double right)
{
    switch (structure) {
    case TerrainStructure::wall:
        return wallParts(dark, left, right);
    case TerrainStructure::ruins:
        return ruinParts(dark);
    case TerrainStructure::temple:
        return templeParts(dark);
    case TerrainStructure::sea:
        return waterParts(false, dark, left, right);
    case TerrainStructure::lake:
        return waterParts(true, dark, left, right);
    case TerrainStructure::mountains: // the peaks are the ridges' and the motifs'
    case TerrainStructure::none:
        return {};
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // about a structure not handled above.
    return {};
}

void paintTerrainStructure(QPainter &canvas, const RecipeShaders &shaders, const SceneFrame &frame)
{
    const SceneTransform &t = frame.transform;
    // One unit past each edge, so rounding or antialiasing leaves no gap at the sides.
    const QList<StructurePart> parts =
        terrainStructureParts(shaders.terrain.structure, shaders.isDark(), t.leftEdge() - 1, t.rightEdge() + 1);
    for (const StructurePart &part : parts)
        canvas.fillPath(part.path, part.brush);
}

} // namespace lectorio
