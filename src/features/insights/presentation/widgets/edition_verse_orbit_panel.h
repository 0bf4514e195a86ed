#pragma once

// The witness map of one verse in the orbit map panel, with the card of the
// selected verse, unit, reading or witness.

#include "features/insights/application/edition_verse_orbit.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace lectorio {

class EditionVerseOrbitPanel final : public QWidget {
    Q_OBJECT
public:
    // The input's palette and witness colour are set by the panel from the theme.
    EditionVerseOrbitPanel(EditionVerseOrbitInput input, bool rightToLeft, bool dark,
                           std::function<void(const QString &editionId)> openEdition, QWidget *parent = nullptr);

    [[nodiscard]] const OrbitGraph &graph() const { return *_graph; }
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _panel; }

    [[nodiscard]] static QWidget *buildCard(const OrbitCardScope &scope, const OrbitGraph &graph, bool rightToLeft,
                                            const std::optional<EditionVerseEnglish> &english,
                                            const std::function<void(const QString &)> &openEdition);

private:
    std::shared_ptr<const OrbitGraph> _graph;
    OrbitMapPanel *_panel = nullptr;
};

} // namespace lectorio
