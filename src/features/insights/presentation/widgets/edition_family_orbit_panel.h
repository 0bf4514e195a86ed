#pragma once

// The family map of a chapter's editions in the orbit map panel, with the
// card of the selected edition and a line on the rows it cannot place.

#include "features/insights/application/edition_family_orbit.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "theme/bible_theme_palette.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace lectorio {

class EditionFamilyOrbitPanel final : public QWidget {
    Q_OBJECT
public:
    // openEdition pushes the edition's page ("/edition/<id>").
    EditionFamilyOrbitPanel(std::shared_ptr<const EditionWitnesses> witnesses, int chapter,
                            std::function<void(const QString &editionId)> openEdition, QWidget *parent = nullptr);

    // The map is built again only for another comparison object or another
    // theme brightness, so it keeps its layout otherwise.
    void setComparison(std::shared_ptr<const EditionWitnesses> witnesses, int chapter);

    [[nodiscard]] const EditionFamilyOrbit &orbit() const { return *_orbit; }
    // The graph on the map; a new object each time the map is built.
    [[nodiscard]] const OrbitGraphPtr &graph() const { return _graph; }
    // Null when fewer than two editions can be placed.
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _panel; }
    // The line on the unplaced rows, or "".
    [[nodiscard]] const QString &unplacedLine() const { return _unplacedLine; }

    // The card of the selected edition (an empty card for any other node).
    [[nodiscard]] static QWidget *buildCard(const OrbitCardScope &scope, const OrbitGraph &graph, int chapter,
                                            const std::function<void(const QString &)> &openEdition);

private:
    void refresh();
    void buildContent();

    std::function<void(const QString &)> _openEdition;
    std::shared_ptr<const EditionWitnesses> _witnesses;
    int _chapter = 0;
    // What the cached orbit was built from.
    std::shared_ptr<const EditionWitnesses> _builtWitnesses;
    std::optional<Brightness> _builtBrightness;

    std::optional<EditionFamilyOrbit> _orbit;
    OrbitGraphPtr _graph;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    OrbitMapPanel *_panel = nullptr;
    QString _unplacedLine;
};

} // namespace lectorio
