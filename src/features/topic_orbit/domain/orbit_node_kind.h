#pragma once

// The kinds of node an orbit map shows, each with its fixed colour and the
// label the node card and the legend give it.

#include <QString>
#include <QtGlobal>

#include <array>

namespace lectorio {

enum class OrbitNodeKind {
    verse,
    passage,
    topic,
    related,
    letter,
    hymn,
    reference,
    note,
    hebrew,
    greek,
    rendering,
    collocate,
    dimension,
    phrase,
};

inline constexpr std::array<OrbitNodeKind, 14> allOrbitNodeKinds = {
    OrbitNodeKind::verse,     OrbitNodeKind::passage,   OrbitNodeKind::topic,     OrbitNodeKind::related,
    OrbitNodeKind::letter,    OrbitNodeKind::hymn,      OrbitNodeKind::reference, OrbitNodeKind::note,
    OrbitNodeKind::hebrew,    OrbitNodeKind::greek,     OrbitNodeKind::rendering, OrbitNodeKind::collocate,
    OrbitNodeKind::dimension, OrbitNodeKind::phrase,
};

// The kind's colour as ARGB (QColor::rgba()).
[[nodiscard]] quint32 orbitNodeKindColor(OrbitNodeKind kind);
[[nodiscard]] QString orbitNodeKindLabel(OrbitNodeKind kind);

} // namespace lectorio
