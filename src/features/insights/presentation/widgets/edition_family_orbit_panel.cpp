/*
 * Turns a comparison of editions into an orbit map with a legend, a card for the selected node and
 * a line on the editions left out. setComparison() and the theme watch both go through refresh(),
 * which decides whether the cached orbit still holds. Only when it does not are the orbit and
 * graph derived again and buildContent() run to replace the widgets.
 */
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"

#include "features/insights/application/edition_orbit_card_texts.h"
#include "features/insights/presentation/widgets/edition_map_framing.h"
#include "features/insights/presentation/widgets/edition_map_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_frame.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// One entry per family, in the order the graph's nodes first show it and with that first node's
// colour: nodes of families A, B, A give two entries, A then B. Nodes without a family payload are
// skipped.
QList<std::pair<QColor, QString>> familyLegendEntries(const OrbitGraph &graph)
{
    QList<std::pair<QColor, QString>> entries;
    QList<EditionFamily> seen;
    for (const OrbitNode &node : graph.nodes()) {
        const auto *payload = orbitPayloadAs<EditionFamilyPayload>(node.payload);
        if (!payload || seen.contains(payload->family))
            continue;
        seen.append(payload->family);
        entries.append({orbitNodeColor(node), editionFamilyLabel(payload->family)});
    }
    return entries;
}

} // namespace

EditionFamilyOrbitPanel::EditionFamilyOrbitPanel(std::shared_ptr<const EditionWitnesses> witnesses, int chapter,
                                                 std::function<void(const QString &)> openEdition, QWidget *parent)
    : QWidget(parent), _openEdition(std::move(openEdition)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("EditionFamilyOrbitPanel"));
    _column->setContentsMargins(0, 0, 0, 0);
    new EditionMapThemeWatch(this, [this] { refresh(); });
    setComparison(std::move(witnesses), chapter);
}

void EditionFamilyOrbitPanel::setComparison(std::shared_ptr<const EditionWitnesses> witnesses, int chapter)
{
    _witnesses = std::move(witnesses);
    _chapter = chapter;
    refresh();
}

void EditionFamilyOrbitPanel::refresh()
{
    const Brightness brightness = AppColors::brightness();
    // Compares the comparison by pointer, not by content; _builtWitnesses shares ownership, so a
    // new object cannot turn up at the old address and pass for the same one. _builtBrightness
    // starts empty, so the first call builds even when the comparison is null.
    if (_builtWitnesses == _witnesses && _builtBrightness == brightness)
        return;
    _builtWitnesses = _witnesses;
    _builtBrightness = brightness;
    // A null comparison is treated as an empty one, so _orbit is set after the first refresh and
    // orbit() can dereference it.
    _orbit = buildEditionFamilyOrbit(_witnesses ? *_witnesses : EditionWitnesses{},
                                     editionFamilyPalette(brightness == Brightness::dark));
    _graph = editionFamilyMapGraph(_orbit->graph);
    buildContent();
}

void EditionFamilyOrbitPanel::buildContent()
{
    _content = replaceMapContent(this, _column, _content);
    // The old panel belonged to the content just replaced. Both members are reset before the early
    // return below, so the accessors report no panel and no line when there is no map.
    _panel = nullptr;
    _unplacedLine.clear();
    auto *column = static_cast<QVBoxLayout *>(_content->layout());
    column->setSpacing(8);
    // With one edition placed and three unplaced, only this note appears; the line on unplaced
    // editions is left out too.
    if (_orbit->placed.size() < 2) {
        column->addWidget(new KitText(QStringLiteral("Two editions with full text are needed to map the families."),
                                      {.font = kitFont(12.5), .colour = &AppColors::textSecondary}, _content));
        return;
    }
    OrbitMapPanelOptions options;
    // The graph is captured by value, so the cards match the map they were opened on. The chapter
    // is read through this when a card is built, because setComparison() with the same comparison
    // and another chapter does not rebuild the panel.
    options.cardBuilder = [this, graph = _graph](const OrbitCardScope &scope) {
        return buildCard(scope, *graph, _chapter, _openEdition);
    };
    options.legend = new EditionMapLegend(familyLegendEntries(*_graph), _content);
    options.hint = QStringLiteral("Drag to turn \u00B7 tap an edition");
    options.height = 340;
    options.nodeView = &editionMapView;
    _panel = new OrbitMapPanel(_graph, options, _content);
    column->addWidget(_panel);
    if (!_orbit->unplaced.isEmpty()) {
        _unplacedLine = editionUnplacedLine(_orbit->unplaced);
        column->addWidget(editionMapMeta(_unplacedLine, _content));
    }
}

// Colour, close action and relation line are set before the payload is checked, so a node that is
// no edition still gets a card that can be closed. An edition without a profile goes by its
// witness name and has no profile line and no button to its page.
QWidget *EditionFamilyOrbitPanel::buildCard(const OrbitCardScope &scope, const OrbitGraph &graph, int chapter,
                                            const std::function<void(const QString &)> &openEdition)
{
    const auto *payload = orbitPayloadAs<EditionFamilyPayload>(scope.node.payload);
    OrbitCardFrameParts parts;
    parts.color = orbitNodeColor(scope.node);
    parts.onClose = scope.close;
    if (scope.relation)
        parts.relationLine = new OrbitRelationLine(*scope.relation);
    if (!payload)
        return new OrbitCardFrame(parts);
    parts.kindLabel = editionFamilyLabel(payload->family);
    parts.body.append(new KitText(payload->profile ? payload->profile->title : payload->witness.name,
                                  {.font = kitFont(16.5, 700)}));
    if (payload->profile)
        parts.body.append(editionMapMeta(editionProfileMeta(*payload->profile)));
    parts.body.append(new KitText(editionFamilySentence(*payload, chapter), {.font = kitFont(13.5), .lineHeight = 1.4}));
    if (!payload->nearest.isEmpty()) {
        parts.body.append(editionMapMeta(QStringLiteral("Closest to it in this chapter:")));
        auto *chips = new QWidget;
        auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, chips);
        wrap->setContentsMargins(0, 4, 0, 0);
        const std::function<void(const QString &)> focus = scope.focus;
        for (const EditionNearest &nearest : payload->nearest) {
            // A chip takes its colour from the node and focuses it, so a near edition that is not
            // on this graph gets none.
            const OrbitNode *node = graph.byId(nearest.id);
            if (!node)
                continue;
            const QString id = nearest.id;
            // focus and id are copies, since the chip can be clicked long after scope and the loop
            // variable are gone. An empty focus function makes the click do nothing.
            wrap->addWidget(new EditionMapChip(editionNearestLabel(nearest), orbitNodeColor(*node), [focus, id] {
                if (focus)
                    focus(id);
            }));
        }
        parts.body.append(chips);
    }
    if (payload->profile)
        parts.action = aboutEditionButton(payload->witness.id, openEdition);
    return new OrbitCardFrame(parts);
}

} // namespace lectorio
