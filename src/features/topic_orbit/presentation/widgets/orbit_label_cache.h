#pragma once

// The laid-out texts of every node's pill, made once per graph and theme so
// that painting a frame never lays out text.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

namespace lectorio {

class OrbitGraph;

// One line of text, laid out, in its colour.
struct OrbitLabelText {
    QList<QGlyphRun> glyphs; // positions relative to the line's top-left corner
    QSizeF size;
    QColor colour;
};

struct OrbitLabel {
    OrbitLabelText title;
    std::optional<OrbitLabelText> sublabel;
};

class OrbitLabelCache final {
public:
    static constexpr double maxWidth = 170.0;

    // Lays out every node's title (12 px, weight 600, in the text colour) and
    // sublabel (9 px, weight 600, in the node's colour) from the base font,
    // each on one line cut with "…" at 170.
    void rebuild(const OrbitGraph &graph, const QFont &base);
    // Null when the node has no entry.
    [[nodiscard]] const OrbitLabel *find(const QString &id) const;
    [[nodiscard]] qsizetype size() const { return _labels.size(); }
    void release() { _labels.clear(); }

private:
    QHash<QString, OrbitLabel> _labels;
};

} // namespace lectorio
