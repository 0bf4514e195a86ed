/*
 * Builds the two trees as sprouts made of fixed shapes, each on first use. Both lists run from
 * trunk and branches through the leaves to the highlights, with the fruit appended last, so shapes
 * that belong in front come later. The coordinates are final design positions, with no scaling or
 * rounding applied. The delay given to each sprout is what EdenTimeline uses to start its growth.
 */
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"

#include <QPointF>

#include <initializer_list>
#include <memory>

namespace lectorio {

namespace {

constexpr double kBranchWidth = 1.8;

// Appends to the given list, so it has to be called after the crown is complete for the fruit to
// follow the leaves.
void addFruit(ShapeList &shapes, quint32 color, double r, std::initializer_list<QPointF> centers)
{
    for (const QPointF &c : centers)
        shapes.push_back(std::make_shared<Circ>(color, c.x(), c.y(), r));
}

ShapeList treeOfLifeShapes()
{
    constexpr quint32 kBark = 0xFF8A7257;
    constexpr quint32 kLeaf = 0xFF86A26A;
    constexpr quint32 kHighlight = 0xFFA3BD86;
    // The glow disc must stay first, since the painter skips the first shape. Its centre (168,
    // 624) and radius 52 equal those of EdenShaders::lifeGlow, so the two should change together.
    // The trunk narrows from 8 wide at y 694 to 4.5 at y 646, where the main leaf circle, reaching
    // down to y 649, overlaps its top.
    ShapeList shapes{
        std::make_shared<Circ>(0xFFFBE3A6, 168, 624, 52),
        std::make_shared<FillPath>(
            kBark, QStringLiteral("M164.5,694 C165.5,678 163.5,662 166,646 L170.5,646 C172.5,662 171,678 172.5,694 Z")),
        std::make_shared<StrokePath>(kBark, QStringLiteral("M167,664 C161,657 155,653 149,651"), kBranchWidth),
        std::make_shared<StrokePath>(kBark, QStringLiteral("M169.5,657 C176,651 181,648 187,647"), kBranchWidth),
        std::make_shared<Circ>(kLeaf, 168, 628, 21),
        std::make_shared<Circ>(kLeaf, 151, 637, 15),
        std::make_shared<Circ>(kLeaf, 185, 637, 15),
        std::make_shared<Circ>(kLeaf, 157, 616, 14),
        std::make_shared<Circ>(kLeaf, 179, 615, 14),
        std::make_shared<Circ>(0xFF8DA971, 168, 604, 13),
        std::make_shared<Circ>(kHighlight, 160, 608, 6),
        std::make_shared<Circ>(kHighlight, 175, 600, 5),
        std::make_shared<Circ>(kHighlight, 147, 629, 5),
    };
    addFruit(shapes, 0xFFE6B259, 2.3,
             {{156, 634}, {172, 622}, {184, 640}, {162, 618}, {180, 628}, {150, 643}, {168, 641}});
    return shapes;
}

ShapeList treeOfKnowledgeShapes()
{
    constexpr quint32 kBark = 0xFF846C52;
    constexpr quint32 kLeaf = 0xFF7E9961;
    constexpr quint32 kUpper = 0xFF86A168;
    constexpr quint32 kHighlight = 0xFF9CB57E;
    // Unlike the other tree this list starts with the trunk and has no glow disc, so its first
    // shape is a real part of the drawing. The crown uses flat ellipses, which makes it broader
    // and lower.
    ShapeList shapes{
        std::make_shared<FillPath>(
            kBark, QStringLiteral("M258.5,692 C259.5,676 257.5,661 260.5,645 L265,645 C266.5,661 265.5,676 267,692 Z")),
        std::make_shared<StrokePath>(kBark, QStringLiteral("M262,662 C255,656 249,653 243,652"), kBranchWidth),
        std::make_shared<StrokePath>(kBark, QStringLiteral("M264,655 C271,650 277,648 283,648"), kBranchWidth),
        std::make_shared<Ellip>(kLeaf, 262, 627, 31, 17),
        std::make_shared<Ellip>(kLeaf, 243, 635, 17, 12),
        std::make_shared<Ellip>(kLeaf, 282, 635, 17, 12),
        std::make_shared<Ellip>(kUpper, 262, 612, 21, 12),
        std::make_shared<Ellip>(kUpper, 250, 618, 12, 9),
        std::make_shared<Ellip>(kUpper, 275, 617, 12, 9),
        std::make_shared<Ellip>(kHighlight, 255, 610, 7, 4),
        std::make_shared<Ellip>(kHighlight, 271, 606, 6, 3.5),
    };
    addFruit(shapes, 0xFFCF866B, 2.2,
             {{248, 632}, {262, 630}, {276, 636}, {256, 622}, {270, 624}, {286, 631}, {240, 638}});
    return shapes;
}

} // namespace

const Sprout &edenTreeOfLife()
{
    static const Sprout tree(0.05, treeOfLifeShapes());
    return tree;
}

const Sprout &edenTreeOfKnowledge()
{
    // Starts 0.4 after the tree of life, so the two trees rise one after the other.
    static const Sprout tree(0.45, treeOfKnowledgeShapes());
    return tree;
}

} // namespace lectorio
