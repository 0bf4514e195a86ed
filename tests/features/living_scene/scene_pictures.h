#pragma once

// Pictures the scene tests look at: a layer or painter drawn on a clear canvas
// of the design area, a scene settled and painted through its five layers,
// one motif alone, and what was painted where.

#include "features/living_scene/application/timed_value.h"
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/scene.h"

#include <QImage>
#include <QPainter>

#include <functional>

// Test files take these by using-declarations: the files of a folder are compiled together.
namespace lectorio::test::scene_pictures {

inline SceneInputs inputsAt(int beat, QSet<int> missed = {}, bool word = false)
{
    return {SceneState{beat, std::move(missed), beat}, word};
}

// The design area at that many pixels a unit, from the canvas's corner.
inline SceneFrame designFrame(double scale, bool moving = false, double time = 0, quint32 plain = kScenePaperColor)
{
    return {SceneTransform::fit(QSizeF(430 * scale, 932 * scale), 0), plain, time, moving};
}

inline QImage paintedDesign(double scale, const std::function<void(QPainter &)> &paint)
{
    QImage image(QSize(int(430 * scale), int(932 * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

inline bool isClear(const QImage &image)
{
    QImage clear(image.size(), image.format());
    clear.fill(Qt::transparent);
    return image == clear;
}

// The smallest rectangle holding every pixel above that alpha.
inline QRect paintedBounds(const QImage &image, int above = 0)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > above)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline int maxAlpha(const QImage &image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, qAlpha(image.pixel(x, y)));
    return most;
}

// The scene settled at the inputs, moving at that time, through its five layers.
inline QImage settledSceneFrame(Scene &scene, QSize size, const SceneInputs &inputs, quint32 plain, double time)
{
    scene.apply(inputs, kSceneLongAgo);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const SceneFrame frame{SceneTransform::fit(QSizeF(size), 24), plain, time, true};
    paintSceneLayers(p, scene, *scene.valuesAt(time), frame);
    return image;
}

// One motif painted alone on a clear 430 × 932 canvas in design units.
inline QImage paintedMotif(MotifPainter painter, const Motif &motif, double value, bool dark = false,
                           const FadedColors *faded = nullptr, bool moving = false, double time = 0)
{
    return paintedDesign(1, [&](QPainter &p) {
        // A pen left on the canvas would show wherever a painter strokes.
        p.setPen(QPen(QColor(0, 0, 255), 6));
        painter(MotifBrush{p, designFrame(1, moving, time), motif, value, faded, dark});
    });
}

} // namespace lectorio::test::scene_pictures
