#pragma once

// A study with more than six links as a 3D orbit map: the graph is laid out
// from the study's own seed, kept while nothing shown changes, and the
// selected node's card gives the link's reason and its actions.

#include "features/study_detail/presentation/widgets/study_detail_services.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "models/study/reference_link.h"

#include <QWidget>

namespace lectorio {

class ReferenceOrbitView final : public QWidget {
    Q_OBJECT
public:
    ReferenceOrbitView(QString passageId, QList<ReferenceLink> links, StudyDetailServices services,
                       QWidget *parent = nullptr);

    // Lays out again only when the shape of the graph changed.
    void setLinks(QList<ReferenceLink> links);

    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }
    [[nodiscard]] OrbitMapPanel *panel() const { return _panel; }
    // As the map's tap does.
    void selectNode(const QString &id);

private:
    void rebuild();
    [[nodiscard]] QWidget *buildCard(const OrbitCardScope &scope);

    QString _passageId;
    QList<ReferenceLink> _links;
    StudyDetailServices _services;
    OrbitGraphPtr _graph;
    QString _shape;
    OrbitMapPanel *_panel = nullptr;
};

// The root's count line.
[[nodiscard]] QString orbitRootCountText(int count);

} // namespace lectorio
