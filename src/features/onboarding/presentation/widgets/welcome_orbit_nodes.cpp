/*
 * Holds the fixed table of rings and nodes and the geometry that turns a box size and a turn value
 * into scale, angle and opacity. The node list is assembled once from small factories that fix a
 * node's content first and receive its ring and angle later, so a node's place in a list decides
 * its place on the ring. The spoken summary is built from the same list and follows its order.
 */
#include "features/onboarding/presentation/widgets/welcome_orbit_nodes.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace lectorio {

namespace {

constexpr double kOrbitCycleSeconds = 2100;

using OrbitNodeFactory = std::function<OrbitNodeSpec(int ring, double angle)>;

// fmod keeps the sign of its input, so negative angles need the extra turn. The last middle node,
// at 7 * 45 + 292.5 = 607.5, becomes 247.5.
double orbitReducedAngle(double angle)
{
    const double reduced = std::fmod(angle, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

// Leaves the portrait unset, which is what makes isVoice() false; _voice sets it and leaves the
// icon empty.
OrbitNodeFactory _feature(QString icon, QString label)
{
    return [icon, label](int ring, double angle) {
        return OrbitNodeSpec{std::nullopt, ring, orbitReducedAngle(angle), icon, label};
    };
}

QString _portrait(const QString &key) { return QStringLiteral("assets/onboarding/portrait_") + key + QStringLiteral(".jpg"); }

OrbitNodeFactory _voice(QString key, QString name)
{
    return [key, name](int ring, double angle) {
        return OrbitNodeSpec{_portrait(key), ring, orbitReducedAngle(angle), QString(), name};
    };
}

QList<OrbitNodeSpec> buildOrbitNodes()
{
    QList<OrbitNodeSpec> nodes{
        _feature("translate", "Greek & Hebrew")(0, 225),
        _feature("account_tree", "References")(0, 315),
        _feature("hub", "Analyze")(0, 45),
        _feature("auto_awesome", "Assistant")(0, 135),
    };
    const QList<OrbitNodeFactory> middle{
        _feature("menu_book", "Commentaries"), _voice("calvin", "John Calvin"),
        _feature("queue_music", "Hymns"),      _voice("luther", "Martin Luther"),
        _feature("mail", "Letters"),           _voice("rutherford", "Samuel Rutherford"),
        _feature("article", "Creeds"),         _voice("augustine", "Augustine of Hippo"),
    };
    for (int i = 0; i < middle.size(); ++i)
        nodes.append(middle[i](1, i * 45 + 292.5));
    const QList<OrbitNodeFactory> outer{
        _feature("sell", "500+ topics"),              _voice("spurgeon", "Charles Spurgeon"),
        _feature("edit_note", "Sermon journal"),      _voice("edwards", "Jonathan Edwards"),
        _feature("local_fire_department", "Devotional"), _voice("henry", "Matthew Henry"),
        _feature("widgets", "Widgets"),               _voice("watts", "Isaac Watts"),
    };
    for (int i = 0; i < outer.size(); ++i)
        nodes.append(outer[i](2, i * 45 + 270));
    return nodes;
}

} // namespace

const QList<OrbitRing> &kOrbitRings()
{
    // A ring's position here is the index stored in OrbitNodeSpec::ring, so reordering the rows
    // moves nodes to other rings.
    static const QList<OrbitRing> rings{
        {114, 100, true, 44, 20, 1.0, 0.08},
        {178, 150, false, 40, 18, 0.92, 0.065},
        {238, 210, true, 38, 17, 0.78, 0.05},
    };
    return rings;
}

const QList<OrbitNodeSpec> &kOrbitNodes()
{
    static const QList<OrbitNodeSpec> nodes = buildOrbitNodes();
    return nodes;
}

const QString &_orbitSummary()
{
    static const QString summary = [] {
        QStringList features;
        QStringList voices;
        for (const OrbitNodeSpec &node : kOrbitNodes())
            (node.isVoice() ? voices : features).append(node.label);
        return QStringLiteral("The Lectorio emblem, circled by ") + features.join(QStringLiteral(", ")) +
               QStringLiteral(", and by ") + voices.join(QStringLiteral(", ")) + QLatin1Char('.');
    }();
    return summary;
}

double orbitCentreY(double boxHeight) { return boxHeight * 63.0 / 130.0; }

double orbitScale(const QSizeF &box)
{
    const OrbitRing &outer = kOrbitRings().back();
    // The node's drop shadow shows 10 px above its circle at scale 1.
    const double reach = outer.radius + outer.nodeSize / 2 + 10;
    // A 390 by 520 box allows 1 by width and height, but its centre is at 252 and the reach is
    // 267, so the scale is about 0.94. The clamp comes last, so a 120 by 120 box still gets 0.62.
    return std::clamp(std::min({box.width() / 390.0, box.height() / 520.0, orbitCentreY(box.height()) / reach}), 0.62, 1.3);
}

double orbitNodeAngle(const OrbitNodeSpec &spec, double t)
{
    const OrbitRing &ring = kOrbitRings()[spec.ring];
    // Over a full cycle the periods of 100, 150 and 210 s give 21, 14 and 10 turns. A new period
    // should divide 2100 evenly too, or its nodes will jump at the wrap.
    const double turns = kOrbitCycleSeconds / ring.periodSeconds * t;
    return spec.angle + turns * 360.0 * (ring.clockwise ? 1.0 : -1.0);
}

double edgeFade(const QRectF &rect, const QSizeF &box)
{
    const double h = box.height();
    // The top fade follows the rectangle's centre, the bottom fade its lower edge. In a box 520
    // high, a centre at 20.8 gives 20.8 / 41.6 = 0.5.
    const double top = rect.center().y() / (0.08 * h);
    const double bottom = (h - rect.bottom()) / (0.12 * h);
    // Negative while the node is inside, which makes side exceed 1 and drop out of the minimum. A
    // node 100 wide with 25 px outside gives 0.5.
    const double overhang = std::max(-rect.left(), rect.right() - box.width());
    const double side = 1.0 - overhang / (rect.width() / 2.0);
    return std::clamp(std::min({top, bottom, side}), 0.0, 1.0);
}

} // namespace lectorio
