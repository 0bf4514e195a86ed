#pragma once

// Legend, map, hint, trail and card together, for hosts that want the
// whole set: the panel keeps the selection, the controller and the trail,
// and asks the host's builder for the selected node's card.

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/orbit_trail.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AnimationController;
class KitText;
class OrbitMapView;
class OrbitTrailBar;

// What the host's card builder gets of the selected node.
struct OrbitCardScope {
    OrbitNode node;
    std::optional<OrbitRelation> relation;
    std::function<void()> close;                  // clears the selection
    std::function<void(const QString &id)> focus; // flies the map to that node
};

using OrbitCardBuilder = std::function<QWidget *(const OrbitCardScope &scope)>;

struct OrbitMapPanelOptions {
    OrbitCardBuilder cardBuilder;
    QWidget *legend = nullptr;
    QString hint;
    double height = 320; // of the map box
    double radius = 16;  // of the map box's corners
    bool outlined = false; // a border in the border colour round the map box
    QWidget *empty = nullptr; // shown alone for a graph of fewer than two nodes
    bool rootCard = false;    // the root's card while no node is selected
    std::function<void()> onInteract; // after the user turns, taps or zooms the map
    OrbitNodeView nodeView;           // the view of a focused node; the camera's focus view when empty
};

class OrbitMapPanel final : public QWidget {
    Q_OBJECT
public:
    OrbitMapPanel(OrbitGraphPtr graph, OrbitMapPanelOptions options, QWidget *parent = nullptr);

    // Another graph object clears the selection.
    void setGraph(OrbitGraphPtr graph);
    // Eases the map box to the new height over `duration` (at once for 0).
    void setMapHeight(double height, std::chrono::milliseconds duration);
    // Asks the host's builder for the shown node's card again.
    void refreshCard() { rebuild(); }

    [[nodiscard]] const std::optional<QString> &selectedId() const { return _selectedId; }
    [[nodiscard]] OrbitMapController &controller() { return *_controller; }
    [[nodiscard]] const OrbitTrail &trail() const { return _trail; }
    // Null while the panel shows its empty view.
    [[nodiscard]] OrbitMapView *mapView() const { return _map; }
    [[nodiscard]] OrbitTrailBar *trailBar() const { return _trailBar; }
    [[nodiscard]] KitText *hint() const { return _hint; }
    [[nodiscard]] QWidget *card() const { return _card; }

private:
    void select(const OrbitNode &node);
    void clearSelection();
    void rebuild();
    void buildMap();
    void placeHint();
    bool eventFilter(QObject *watched, QEvent *event) override;

    OrbitGraphPtr _graph;
    OrbitMapPanelOptions _options;
    OrbitMapController *_controller;
    OrbitTrail _trail;
    std::optional<QString> _selectedId;

    QVBoxLayout *_column;
    QWidget *_mapBox = nullptr;
    OrbitMapView *_map = nullptr;
    KitText *_hint = nullptr;
    OrbitTrailBar *_trailBar = nullptr;
    QPointer<QWidget> _card;
    AnimationController *_height = nullptr;
};

} // namespace lectorio
