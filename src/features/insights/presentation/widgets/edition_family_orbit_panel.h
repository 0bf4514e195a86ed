#pragma once

// The family map of a chapter's editions in the orbit map panel, with the
// card of the selected edition and a line on the rows it cannot place.

#include "features/insights/application/edition_family_orbit.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class EditionFamilyOrbitPanel final : public QWidget {
    Q_OBJECT
public:
    // openEdition pushes the edition's page ("/edition/<id>").
    EditionFamilyOrbitPanel(EditionWitnesses witnesses, int chapter, bool dark,
                            std::function<void(const QString &editionId)> openEdition, QWidget *parent = nullptr);

    [[nodiscard]] const EditionFamilyOrbit &orbit() const { return _orbit; }
    // Null when fewer than two editions can be placed.
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _panel; }
    // The line on the unplaced rows, or "".
    [[nodiscard]] const QString &unplacedLine() const { return _unplacedLine; }

    // The card of the selected edition (an empty card for any other node).
    [[nodiscard]] static QWidget *buildCard(const OrbitCardScope &scope, const OrbitGraph &graph, int chapter,
                                            const std::function<void(const QString &)> &openEdition);

private:
    EditionFamilyOrbit _orbit;
    OrbitMapPanel *_panel = nullptr;
    QString _unplacedLine;
};

} // namespace lectorio
