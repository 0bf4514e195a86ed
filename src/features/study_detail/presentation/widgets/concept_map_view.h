#pragma once

// The concept mode: the study's concept graph as an orbit map with its
// legend, trail and the selected node's card; the graph and its layout stay
// while what the map shows is unchanged, so store changes elsewhere keep the
// selection and the trail.

#include "features/study_detail/application/concept_graph.h"
#include "features/study_detail/presentation/widgets/study_detail_services.h"
#include "features/topic_orbit/application/orbit_trail.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnimationController;
class KitText;
class OrbitMapController;
class OrbitMapView;
class OrbitTrailBar;

// The map frame's height for the height the view has (none: unbounded).
[[nodiscard]] double conceptFrameHeight(std::optional<double> available, bool selected);

class ConceptOrbitView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 250;

    ConceptOrbitView(ConceptGraph graph, QString passageId, StudyDetailServices services, QWidget *parent = nullptr);

    // A graph of another shape replaces the map and clears the selection.
    void setGraph(ConceptGraph graph);
    void select(const QString &key);
    void clearSelection();

    [[nodiscard]] const OrbitGraphPtr &orbit() const { return _orbit; }
    [[nodiscard]] const OrbitTrail &trail() const { return _trail; }
    [[nodiscard]] const std::optional<QString> &selectedKey() const { return _selectedKey; }
    [[nodiscard]] std::optional<ConceptNode> selected() const;
    [[nodiscard]] std::optional<ConceptNode> topicAbove(const ConceptNode &node) const;
    [[nodiscard]] OrbitMapView *mapView() const { return _map; }
    [[nodiscard]] OrbitTrailBar *trailBar() const { return _trailBar; }
    [[nodiscard]] QWidget *card() const { return _card; }
    [[nodiscard]] KitText *hint() const { return _hint; }
    // The frame's height once its animation ends.
    [[nodiscard]] double targetFrameHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void placeHint();
    [[nodiscard]] QWidget *buildCard(const ConceptNode &node);

    ConceptGraph _graph;
    QString _passageId;
    StudyDetailServices _services;
    OrbitGraphPtr _orbit;
    QString _shape;
    std::optional<QString> _selectedKey;
    OrbitMapController *_controller;
    OrbitTrail _trail;
    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_column = nullptr;
    QWidget *_frame = nullptr;
    OrbitMapView *_map = nullptr;
    KitText *_hint = nullptr;
    OrbitTrailBar *_trailBar = nullptr;
    QPointer<QWidget> _card;
    AnimationController *_frameHeight;
};

// The concept mode's view: the map, or the empty state below two nodes.
class ConceptGraphTab final : public QWidget {
    Q_OBJECT
public:
    ConceptGraphTab(QString passageId, StudyDetailServices services, QWidget *parent = nullptr);

    [[nodiscard]] ConceptOrbitView *orbitView() const { return _view; }
    [[nodiscard]] QWidget *emptyState() const { return _empty; }

private:
    void refresh();

    QString _passageId;
    StudyDetailServices _services;
    QVBoxLayout *_column;
    ConceptOrbitView *_view = nullptr;
    QWidget *_empty = nullptr;
};

// The node's details in a bottom sheet, with its open link.
QCoro::Task<> showConceptNodeSheet(QPointer<QWidget> context, StudyDetailServices services, ConceptNode node,
                                   QString passageId, std::optional<ConceptNode> topicAbove);

} // namespace lectorio
