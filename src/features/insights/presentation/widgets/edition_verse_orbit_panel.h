#pragma once

// The witness map of one verse in the orbit map panel, with the card of the
// selected verse, unit, reading or witness.

#include "features/insights/application/edition_verse_orbit.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "theme/bible_theme_palette.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace lectorio {

class EditionVerseOrbitPanel final : public QWidget {
    Q_OBJECT
public:
    // The input's palette and witness colour are set by the panel from the theme.
    EditionVerseOrbitPanel(EditionVerseOrbitInput input, bool rightToLeft,
                           std::function<void(const QString &editionId)> openEdition, QWidget *parent = nullptr);

    // The map is built again only for another units list, verse, English or
    // theme brightness, so it keeps its layout otherwise.
    void setVerse(EditionVerseOrbitInput input, bool rightToLeft);

    [[nodiscard]] const OrbitGraph &graph() const { return *_graph; }
    // A new object each time the map is built.
    [[nodiscard]] const OrbitGraphPtr &graphPtr() const { return _graph; }
    [[nodiscard]] OrbitMapPanel *mapPanel() const { return _panel; }

    [[nodiscard]] static QWidget *buildCard(const OrbitCardScope &scope, const OrbitGraph &graph, bool rightToLeft,
                                            const std::optional<EditionVerseEnglish> &english,
                                            const std::function<void(const QString &)> &openEdition);

private:
    void refresh();
    void buildContent();
    [[nodiscard]] bool builtFor(const EditionVerseOrbitInput &input, Brightness brightness) const;

    std::function<void(const QString &)> _openEdition;
    EditionVerseOrbitInput _input;
    bool _rightToLeft = false;
    // What the cached graph was built from.
    std::optional<EditionVerseOrbitInput> _builtInput;
    std::optional<Brightness> _builtBrightness;

    std::shared_ptr<const OrbitGraph> _graph;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    OrbitMapPanel *_panel = nullptr;
};

} // namespace lectorio
