#pragma once

// The welcome orbit's rings and its twenty nodes: twelve features with an
// icon and a caption and eight historical voices with a portrait.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace lectorio {

struct OrbitRing {
    double radius;
    double periodSeconds;
    bool clockwise;
    double nodeSize;
    double iconSize;
    double opacity;
    double pathAlpha;
};

[[nodiscard]] const QList<OrbitRing> &kOrbitRings();

struct OrbitNodeSpec {
    std::optional<QString> portrait;
    int ring = 0;
    double angle = 0;
    QString icon;
    QString label;

    [[nodiscard]] bool isVoice() const { return portrait.has_value(); }
};

// All twenty, inner ring first; also the order they are painted in.
[[nodiscard]] const QList<OrbitNodeSpec> &kOrbitNodes();
// "The Lectorio emblem, circled by " the feature labels ", and by " the voices ".".
[[nodiscard]] const QString &_orbitSummary();

// How far down the box the emblem sits.
[[nodiscard]] double orbitCentreY(double boxHeight);
// min(width / 390, height / 520), held to 0.62 … 1.3, and no larger than lets
// the outer ring's top node and its shadow stay inside the box.
[[nodiscard]] double orbitScale(const QSizeF &box);
// The node's angle in degrees at turn value t (0 … 1 over 2100 s).
[[nodiscard]] double orbitNodeAngle(const OrbitNodeSpec &spec, double t);
// Opacity of a node's fade rectangle in the box: fades over the top 8 %, the
// bottom 12 % and as half its width leaves the box sideways.
[[nodiscard]] double edgeFade(const QRectF &rect, const QSizeF &box);

} // namespace lectorio
