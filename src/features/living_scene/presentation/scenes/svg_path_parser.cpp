/*
 * Turns SVG path text into a QPainterPath with a single forward pass over the characters. A reader
 * holds the text position, the pen position and the last control point; its loop picks a command
 * letter, and a dispatcher reads that command's numbers and passes absolute points to the line,
 * curve or arc helpers. Those helpers share the pen state, so each one must leave the current
 * point and the control point right for the command after it. The first thing that can't be read
 * ends the pass, and what was built by then is returned.
 */
#include "features/living_scene/presentation/scenes/svg_path_parser.h"

#include <QLineF>

#include <cmath>
#include <numbers>
#include <optional>

namespace lectorio {

namespace {

// Holds a view and not a copy, so the characters must outlive the reader. A reader is good for one
// read(), since position and path are not reset.
class SvgPathReader final {
public:
    explicit SvgPathReader(QStringView text) : _text(text) {}

    QPainterPath read()
    {
        // Kept across turns of the loop so that repeated coordinates reuse the last letter: "M0 0
        // 5 0 5 5" is one move and then two lines.
        QChar command;
        while (skipSeparators(), _at < _text.size()) {
            const QChar c = _text[_at];
            if (c.isLetter()) {
                command = c;
                ++_at;
                // Z takes no numbers, so it is handled before readCommand. The letter stays in
                // command, which makes a bare number after it end the pass.
                if (command == u'z' || command == u'Z') {
                    closeSubpath();
                    continue;
                }
            } else if (command.isNull() || command == u'z' || command == u'Z') {
                break; // numbers without a command
            }
            if (!readCommand(command))
                break;
            // Coordinates after a move are implicit lines.
            if (command == u'M')
                command = u'L';
            else if (command == u'm')
                command = u'l';
        }
        return _path;
    }

private:
    void skipSeparators()
    {
        while (_at < _text.size() && (_text[_at].isSpace() || _text[_at] == u','))
            ++_at;
    }

    // Reads the longest number at the position and moves past it only on success. A sign or a
    // second point starts a new number, so "10-5" gives 10 and -5, and "1.5.5" gives 1.5 and 0.5.
    std::optional<double> number()
    {
        skipSeparators();
        const qsizetype begin = _at;
        qsizetype i = _at;
        auto digits = [&] {
            const qsizetype first = i;
            while (i < _text.size() && _text[i].isDigit())
                ++i;
            return i > first;
        };
        if (i < _text.size() && (_text[i] == u'+' || _text[i] == u'-'))
            ++i;
        bool any = digits();
        if (i < _text.size() && _text[i] == u'.') {
            ++i;
            // digits() has to stand first: the other way round, "1.5" would short-circuit on the 1
            // and leave the 5 unread.
            any = digits() || any;
        }
        if (!any)
            return std::nullopt;
        if (i < _text.size() && (_text[i] == u'e' || _text[i] == u'E')) {
            qsizetype e = i + 1;
            if (e < _text.size() && (_text[e] == u'+' || _text[e] == u'-'))
                ++e;
            // An e counts as an exponent only with a digit behind it; otherwise it stays in the
            // text and is met as a command letter.
            if (e < _text.size() && _text[e].isDigit()) {
                i = e;
                digits();
            }
        }
        bool ok = false;
        const double value = _text.mid(begin, i - begin).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        _at = i;
        return value;
    }

    // Arc flags are single digits that need no separator.
    std::optional<bool> flag()
    {
        // Reads one character, so in an arc written "0110 20" the flags are 0 and 1 and the end
        // point is (10, 20).
        skipSeparators();
        if (_at < _text.size() && (_text[_at] == u'0' || _text[_at] == u'1'))
            return _text[_at++] == u'1';
        return std::nullopt;
    }

    // May leave out partly filled on failure, so callers must return without using it.
    bool numbers(double *out, int count)
    {
        for (int i = 0; i < count; ++i) {
            const auto value = number();
            if (!value)
                return false;
            out[i] = *value;
        }
        return true;
    }

    // Qt puts its own position at (0, 0) after closing a subpath. A segment that follows Z without
    // a move must start at the closed subpath's first point, so the move is made here, once
    // something is really drawn.
    void beginDrawing()
    {
        if (_reopen) {
            _path.moveTo(_current);
            _reopen = false;
        }
    }

    void closeSubpath()
    {
        // The pen goes back to the subpath's start, so a relative command after Z counts from
        // there.
        if (_path.elementCount() > 0)
            _path.closeSubpath();
        _current = _subpathStart;
        _lastControl.reset();
        _reopen = true;
    }

    bool readCommand(QChar command)
    {
        const bool relative = command.isLower();
        // Absolute commands add (0, 0). A leading relative move acts as absolute too, because the
        // pen starts at the origin.
        const QPointF base = relative ? _current : QPointF();
        double v[7];
        switch (command.toUpper().unicode()) {
        case u'M':
            if (!numbers(v, 2))
                return false;
            _current = base + QPointF(v[0], v[1]);
            _subpathStart = _current;
            _path.moveTo(_current);
            _reopen = false;
            _lastControl.reset();
            return true;
        case u'L':
            if (!numbers(v, 2))
                return false;
            lineTo(base + QPointF(v[0], v[1]));
            return true;
        case u'H':
            if (!numbers(v, 1))
                return false;
            lineTo({(relative ? _current.x() : 0) + v[0], _current.y()});
            return true;
        case u'V':
            if (!numbers(v, 1))
                return false;
            lineTo({_current.x(), (relative ? _current.y() : 0) + v[0]});
            return true;
        case u'C':
            if (!numbers(v, 6))
                return false;
            cubicTo(base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]), base + QPointF(v[4], v[5]), true);
            return true;
        case u'S':
            if (!numbers(v, 4))
                return false;
            cubicTo(reflectedControl(true), base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]), true);
            return true;
        case u'Q':
            if (!numbers(v, 4))
                return false;
            quadTo(base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]));
            return true;
        case u'T':
            if (!numbers(v, 2))
                return false;
            quadTo(reflectedControl(false), base + QPointF(v[0], v[1]));
            return true;
        case u'A': {
            if (!numbers(v, 3))
                return false;
            const auto largeArc = flag();
            // The second flag is read only if the first was found, so testing sweep alone covers
            // both.
            const auto sweep = largeArc ? flag() : std::nullopt;
            if (!sweep || !numbers(v + 3, 2))
                return false;
            arcTo(v[0], v[1], v[2], *largeArc, *sweep, base + QPointF(v[3], v[4]));
            return true;
        }
        default:
            return false;
        }
    }

    void lineTo(QPointF to)
    {
        beginDrawing();
        _path.lineTo(to);
        _current = to;
        // Forgetting the control point makes an S or T after a line start from the current point.
        _lastControl.reset();
    }

    // The previous control point mirrored about the current point, when the
    // previous segment was of the same family; else the current point.
    QPointF reflectedControl(bool cubic) const
    {
        if (!_lastControl || _lastWasCubic != cubic)
            return _current;
        // With the pen at (10, 10) and the last control at (8, 6), the mirrored one is (12, 14).
        return 2 * _current - *_lastControl;
    }

    // Arc pieces pass remember as false, so their computed control points are not taken for ones
    // the path data gave.
    void cubicTo(QPointF c1, QPointF c2, QPointF to, bool remember)
    {
        beginDrawing();
        _path.cubicTo(c1, c2, to);
        _current = to;
        if (remember) {
            _lastControl = c2;
            _lastWasCubic = true;
        }
    }

    void quadTo(QPointF control, QPointF to)
    {
        beginDrawing();
        _path.quadTo(control, to);
        _current = to;
        _lastControl = control;
        _lastWasCubic = false;
    }

    // Endpoint to centre conversion of the SVG implementation notes, then
    // cubic pieces of at most a quarter turn each.
    void arcTo(double rx, double ry, double degrees, bool largeArc, bool sweep, QPointF to)
    {
        const QPointF from = _current;
        // An arc to its own start draws nothing. Going on would make x1 and y1 zero and divide by
        // zero at the root.
        if (from == to) {
            _lastControl.reset();
            return;
        }
        rx = std::abs(rx);
        ry = std::abs(ry);
        // A zero radius means a straight line, and this also keeps the divisions by rx and ry
        // below valid.
        if (rx == 0 || ry == 0) {
            lineTo(to);
            return;
        }
        const double phi = degrees * std::numbers::pi / 180;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        const double hx = (from.x() - to.x()) / 2;
        const double hy = (from.y() - to.y()) / 2;
        const double x1 = cosPhi * hx + sinPhi * hy;
        const double y1 = -sinPhi * hx + cosPhi * hy;
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        // Above 1 the ellipse is too small to reach both ends, so both radii grow by the same
        // factor. From (0, 0) to (10, 0) with radii 1, lambda is 25 and the radii become 5.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // After that scaling the numerator is about zero and may round below it; the clamp keeps
        // the square root from giving NaN.
        double root = std::sqrt(std::max(0.0, numerator / denominator));
        // Two ellipses fit the end points; the sign picks the centre that matches the flags.
        if (largeArc == sweep)
            root = -root;
        const double cx1 = root * rx * y1 / ry;
        const double cy1 = -root * ry * x1 / rx;
        const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
        const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
        auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
        double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
        // atan2 gives the turn between -180 and 180 degrees, while sweep fixes its direction: 90
        // degrees without sweep becomes -270.
        if (!sweep && delta > 0)
            delta -= 2 * std::numbers::pi;
        else if (sweep && delta < 0)
            delta += 2 * std::numbers::pi;

        auto point = [&](double t) {
            return QPointF(cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi,
                           cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi);
        };
        auto tangent = [&](double t) {
            return QPointF(-rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi,
                           -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi);
        };
        // The small subtraction stops a rounding error just above a quarter turn from adding a
        // piece; a half circle gives 2.
        const int pieces = int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9));
        const double step = delta / pieces;
        // Handle length for a cubic that follows the arc, about 0.5523 for a quarter turn. It
        // takes the sign of step, so backward arcs need no special case.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        double t = theta1;
        for (int i = 0; i < pieces; ++i) {
            const double next = t + step;
            // The last piece ends on the given point itself, so rounding does not shift the pen
            // for later commands.
            const QPointF end = i == pieces - 1 ? to : point(next);
            cubicTo(point(t) + k * tangent(t), end - k * tangent(next), end, false);
            t = next;
        }
        _lastControl.reset();
    }

    QStringView _text;
    qsizetype _at = 0;
    QPainterPath _path;
    QPointF _current;
    QPointF _subpathStart;
    std::optional<QPointF> _lastControl;
    bool _lastWasCubic = false;
    bool _reopen = false;
};

} // namespace

QPainterPath parseSvgPath(QStringView data)
{
    return SvgPathReader(data).read();
}

} // namespace lectorio
