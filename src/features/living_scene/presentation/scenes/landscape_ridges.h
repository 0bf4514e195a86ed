#pragma once

// The far, middle and near land ridges of every scene with hills, each with a
// dry and a wet colouring, and the vertical gradient a colour pair makes on one.

#include "features/living_scene/presentation/scenes/scene_gradients.h"

#include <QList>
#include <QString>

namespace lectorio {

struct Ridge final {
    QString path;      // outline in design units, closed down to y 932
    double top = 0;    // where the vertical gradient begins
    double bottom = 0; // where it ends
    QList<quint32> dry;
    QList<quint32> wet;
    double leftY = 0;  // the outline's y at x 0
    double rightY = 0; // the outline's y at x 430

    [[nodiscard]] Ridge recolored(QList<quint32> newDry, QList<quint32> newWet) const;

    friend bool operator==(const Ridge &, const Ridge &) = default;
};

[[nodiscard]] const Ridge &farRidge();
[[nodiscard]] const Ridge &midRidge();
[[nodiscard]] const Ridge &nearRidge();

// The shape in land colours: wet the colours themselves, dry them at 45 % saturation.
[[nodiscard]] Ridge landRidge(const Ridge &shape, const QList<quint32> &land);

// The ridge's gradient of a colour pair, stops 0 and 1, from its top to its bottom.
[[nodiscard]] LinearSpec _ridge(const Ridge &ridge, const QList<quint32> &pair);

} // namespace lectorio
