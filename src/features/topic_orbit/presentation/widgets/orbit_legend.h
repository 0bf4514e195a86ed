#pragma once

// The key of an orbit map: a dot in each listed kind's fixed colour with its
// label ("Verse" for the verse kind), and the dashed "AI-tagged" sample.

#include "features/topic_orbit/domain/orbit_node_kind.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class OrbitGraph;

class OrbitLegend final : public QWidget {
    Q_OBJECT
public:
    OrbitLegend(QList<OrbitNodeKind> kinds, bool showDashed, QWidget *parent = nullptr);
    // The kinds of the graph's nodes in the order first met, with the dashed sample when any edge is dashed.
    explicit OrbitLegend(const OrbitGraph &graph, QWidget *parent = nullptr);

    // The entries' labels in order.
    [[nodiscard]] QStringList labels() const { return _labels; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // As tall as its entries wrap at its width: hosts that ignore height for width still make room.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QStringList _labels;
};

// The legend's word for a kind.
[[nodiscard]] QString orbitLegendLabel(OrbitNodeKind kind);

} // namespace lectorio
