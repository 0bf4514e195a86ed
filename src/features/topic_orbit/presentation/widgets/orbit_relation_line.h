#pragma once

// Where the shown node was reached from: a box tinted with the from-node's
// colour, "From" and its label in bold, and the link's label below.

#include "features/topic_orbit/application/orbit_trail.h"

#include <QWidget>

namespace lectorio {

class OrbitRelationLine final : public QWidget {
    Q_OBJECT
public:
    explicit OrbitRelationLine(OrbitRelation relation, QWidget *parent = nullptr);

    [[nodiscard]] const OrbitRelation &relation() const { return _relation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OrbitRelation _relation;
};

} // namespace lectorio
