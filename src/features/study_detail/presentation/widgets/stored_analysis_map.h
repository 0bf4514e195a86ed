#pragma once

// A saved analysis of a study note drawn as its orbit map: the map of one
// embed block (or why it cannot be drawn), the sheet that opens it from a
// note's embed card, and the card that unfolds to it.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "services/study/notes/note_document.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class DiagramPill;
class Router;

inline const QString kStoredAnalysisUndrawable = QStringLiteral("This saved analysis can\u2019t be drawn on this version.");

class StoredAnalysisMap final : public QWidget {
    Q_OBJECT
public:
    StoredAnalysisMap(NoteBlock block, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<AnalysisOrbitSpec> &spec() const { return _spec; }
    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }
    // The message shown in place of the map; empty while the map shows.
    [[nodiscard]] QString message() const;

private:
    std::optional<AnalysisOrbitSpec> _spec;
    OrbitGraphPtr _graph;
    QWidget *_view = nullptr;
};

class StoredAnalysisMapCard final : public QWidget {
    Q_OBJECT
public:
    StoredAnalysisMapCard(NoteBlock block, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] const NoteBlock &block() const { return _block; }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] DiagramPill *toggleButton() const { return _toggle; }
    // The map while unfolded, else null.
    [[nodiscard]] StoredAnalysisMap *map() const { return _map; }
    // The texts the card shows above its button, in order.
    [[nodiscard]] QStringList texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();
    void rebuildToggle();

    NoteBlock _block;
    QPointer<Router> _router;
    bool _expanded = false;
    QVBoxLayout *_column;
    QStringList _texts;
    DiagramPill *_toggle = nullptr;
    StoredAnalysisMap *_map = nullptr;
};

// The block's label over its map, in a sheet above the whole window.
QCoro::Task<> showStoredAnalysisMapSheet(QPointer<QWidget> context, NoteBlock block, QPointer<Router> router);

} // namespace lectorio
