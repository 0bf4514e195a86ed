#pragma once

// The orbit map of a lexicon graph: legend of the kinds present, the map in a
// framed box, trail and the card of the selected node (the root's while none is).

#include "features/topic_orbit/domain/orbit_graph.h"

#include <QString>

#include <optional>

class QWidget;

namespace lectorio {

class OrbitMapPanel;
class Router;

struct LexiconOrbitMapInputs {
    OrbitGraphPtr graph;
    double height = 320;
    Router *router = nullptr;
    QString translationId;
    std::optional<QString> rootFootnote; // on the card while the root is selected
};

[[nodiscard]] OrbitMapPanel *makeLexiconOrbitMap(const LexiconOrbitMapInputs &inputs, QWidget *parent = nullptr);

// A centred muted line with 24 above and below.
[[nodiscard]] QWidget *lexiconOrbitNote(const QString &text, QWidget *parent = nullptr);
// A centred progress ring with 40 above and below.
[[nodiscard]] QWidget *lexiconOrbitLoading(QWidget *parent = nullptr);

} // namespace lectorio
