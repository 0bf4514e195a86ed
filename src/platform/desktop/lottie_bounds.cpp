/*
 * Counts how many shapes and layers a Lottie file turns into, without rendering it, and returns
 * the first limit it breaks. Canvas size and frame count are compared first, as they need no walk.
 * Then the layer tree is walked: repeaters multiply the shapes before them, and precompositions
 * add their contents wherever they are used. The first problem found is kept, and the rest of the
 * walk sees it and skips its work.
 */
#include "platform/desktop/lottie_bounds.h"

#include "utils/json.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

// What a part of the file expands to.
struct Expansion {
    // Doubles, so that nested repeaters multiply into a very large number instead of overflowing
    // an integer.
    double shapes = 0;
    double layers = 0;
};

// A missing key and a value of another type both give the fallback, so odd fields do not throw.
double numberAt(const Json &object, const char *key, double fallback)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

QString textAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? json::toQString(*it) : QString();
}

const Json *arrayAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// The most copies a repeater asks for, at rest or at any keyframe.
double repeaterCopies(const Json &repeater)
{
    const auto copies = repeater.find("c");
    if (copies == repeater.end() || !copies->is_object())
        return 1;
    const auto value = copies->find("k");
    if (value == copies->end())
        return 1;
    if (value->is_number())
        return value->get<double>();
    // Starts at 1, so keyframes that hold no readable number count as a single copy. A keyframe
    // with s [3] and e [8] gives 8.
    double most = 1;
    auto consider = [&most](const Json &v) {
        if (v.is_number())
            most = std::max(most, v.get<double>());
        else if (v.is_array() && !v.empty() && v.front().is_number())
            most = std::max(most, v.front().get<double>());
    };
    if (value->is_array()) {
        for (const Json &frame : *value) {
            if (!frame.is_object()) {
                consider(frame);
                continue;
            }
            for (const char *key : {"s", "e"})
                if (const auto it = frame.find(key); it != frame.end())
                    consider(*it);
        }
    }
    return most;
}

class ExpansionWalk {
public:
    ExpansionWalk(const Json &root, const LottieLimits &limits) : _limits(limits)
    {
        // Assets without a layers array, such as images, are left out, so a reference to one
        // expands to nothing.
        if (const Json *assets = arrayAt(root, "assets"))
            for (const Json &asset : *assets)
                if (asset.is_object() && arrayAt(asset, "layers"))
                    _assets.insert(textAt(asset, "id"), &asset);
    }

    [[nodiscard]] std::optional<QString> problem() const { return _problem; }

    Expansion layers(const Json &list)
    {
        Expansion total;
        for (const Json &layer : list) {
            if (_problem || !layer.is_object())
                continue;
            // The layer itself counts besides its contents: a precomposition layer over three
            // plain layers adds 4.
            total.layers += 1;
            const int type = int(numberAt(layer, "ty", -1));
            if (type == 0) {
                const Expansion inner = precomposition(textAt(layer, "refId"));
                total.shapes += inner.shapes;
                total.layers += inner.layers;
            } else if (const Json *shapes = arrayAt(layer, "shapes")) {
                total.shapes += shapeList(*shapes);
            }
            // Checked after each layer, so a file far over the limits is given up early.
            check(total);
        }
        return total;
    }

private:
    Expansion precomposition(const QString &id)
    {
        // Each precomposition is walked once and its result reused. Without this, a chain of 30
        // assets that each use the next one twice would take about a billion walks.
        if (const auto known = _expanded.constFind(id); known != _expanded.cend())
            return *known;
        const auto asset = _assets.constFind(id);
        if (asset == _assets.cend())
            return {};
        // _open holds the ids being expanded on the way down to here. Meeting one again means a
        // cycle, which would recurse without end.
        if (_open.contains(id)) {
            _problem = QStringLiteral("a precomposition contains itself");
            return {};
        }
        _open.insert(id);
        const Expansion inner = layers(*arrayAt(**asset, "layers"));
        _open.remove(id);
        _expanded.insert(id, inner);
        return inner;
    }

    // A repeater repeats what comes before it in its group.
    double shapeList(const Json &items)
    {
        double shapes = 0;
        for (const Json &item : items) {
            if (_problem || !item.is_object())
                continue;
            const QString type = textAt(item, "ty");
            if (type == QLatin1String("gr")) {
                if (const Json *inner = arrayAt(item, "it"))
                    shapes += shapeList(*inner);
            } else if (type == QLatin1String("rp")) {
                const double copies = repeaterCopies(item);
                // Written as a negation so that a NaN would be refused too.
                if (!(copies <= _limits.maxRepeaterCopies)) {
                    _problem = QStringLiteral("a repeater asks for %1 copies (at most %2)")
                                   .arg(copies, 0, 'g', 12)
                                   .arg(_limits.maxRepeaterCopies);
                    return shapes;
                }
                // Two shapes followed by a repeater of 5 copies give 2 * 5 + 1 = 11, the 1 being
                // the repeater itself; a second repeater of 10 copies makes that 111. Fewer than
                // one copy counts as one, so a repeater cannot lower the count.
                shapes = shapes * std::max(1.0, copies) + 1;
            } else {
                shapes += 1;
            }
            // Layers are 0 here because layers() checks them; this stops a single group from
            // growing past the shape limit before its parent adds it.
            check({shapes, 0});
        }
        return shapes;
    }

    void check(const Expansion &expansion)
    {
        if (_problem)
            return;
        if (expansion.shapes > _limits.maxShapes)
            _problem = QStringLiteral("it expands to more than %1 shapes").arg(_limits.maxShapes, 0, 'f', 0);
        else if (expansion.layers > _limits.maxLayers)
            _problem = QStringLiteral("it expands to more than %1 layers").arg(_limits.maxLayers, 0, 'f', 0);
    }

    // Borrowed, like the JSON that _assets points into: both must outlive the walk.
    const LottieLimits &_limits;
    QHash<QString, const Json *> _assets;
    QHash<QString, Expansion> _expanded;
    QSet<QString> _open;
    std::optional<QString> _problem;
};

} // namespace

std::optional<QString> lottieExpansionProblem(const QByteArray &bytes, const LottieLimits &limits)
{
    const std::optional<Json> root = json::parseOrNone(bytes);
    // Depth is looked into only when there is no usable root object, to give nesting its own
    // reason.
    if (!root || !root->is_object())
        return json::depthWithin(bytes) ? std::nullopt : std::optional<QString>(QStringLiteral("it is nested too deeply"));
    const double width = numberAt(*root, "w", 0);
    const double height = numberAt(*root, "h", 0);
    if (!(width <= limits.maxSide && height <= limits.maxSide))
        return QStringLiteral("its canvas is larger than %1 pixels a side").arg(limits.maxSide);
    // The frame count is the span between the two: ip 10 and op 310 give 300.
    const double frames = numberAt(*root, "op", 0) - numberAt(*root, "ip", 0);
    if (!(frames <= limits.maxFrames))
        return QStringLiteral("it has more than %1 frames").arg(limits.maxFrames);
    const Json *layers = arrayAt(*root, "layers");
    if (!layers)
        return std::nullopt;
    ExpansionWalk walk(*root, limits);
    (void)walk.layers(*layers);
    return walk.problem();
}

} // namespace lectorio
