/*
 * Turns one verse's readings, witnesses and English into a graph and shows it as a map with a
 * legend and a card for the tapped node. New input and theme changes both end in refresh, which
 * returns early if the map on screen already matches. Otherwise it colours the input, builds and
 * widens the graph, freezes it as shared const data and replaces the content. The map panel later
 * calls back for a card, and buildCard picks the layout from the node's payload type, using the
 * graph and English that map was built from.
 */
#include "features/insights/presentation/widgets/edition_verse_orbit_panel.h"

#include "features/insights/application/apparatus_witness_profile.h"
#include "features/insights/application/edition_family_orbit.h"
#include "features/insights/application/edition_orbit_card_texts.h"
#include "features/insights/presentation/widgets/edition_map_parts.h"
#include "features/insights/presentation/widgets/edition_map_framing.h"
#include "features/insights/presentation/widgets/edition_verse_renderings.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_frame.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// Holds references alone, so it must not outlive the buildCard call that fills it; whatever a chip
// needs later is copied into its handler.
struct VerseCardParts {
    const OrbitCardScope &scope;
    const OrbitGraph &graph;
    bool rightToLeft;
    const std::optional<EditionVerseEnglish> &english;
};

KitText *largeReading(const QString &text, bool rightToLeft)
{
    auto *large = new KitText(text, {.font = kitFont(19, 600)});
    large->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (rightToLeft)
        large->setStyle({.font = kitFont(19, 600), .alignment = Qt::AlignRight | Qt::AlignTop});
    return large;
}

// One chip per node id of the graph, turning the map to it.
QWidget *nodeChips(const QStringList &ids, const VerseCardParts &parts)
{
    auto *chips = new QWidget;
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, chips);
    wrap->setContentsMargins(0, 6, 0, 0);
    // Copied out of the scope, as is each id, because a tap comes after buildCard has returned. An
    // empty function is allowed and makes the tap do nothing.
    const std::function<void(const QString &)> focus = parts.scope.focus;
    for (const QString &id : ids) {
        // An id without a node in this graph gets no chip, since there would be nothing to turn
        // to.
        const OrbitNode *node = parts.graph.byId(id);
        if (!node)
            continue;
        wrap->addWidget(new EditionMapChip(node->label, orbitNodeColor(*node), [focus, id] {
            if (focus)
                focus(id);
        }));
    }
    return chips;
}

// Read from the graph's root rather than the panel's input, so a card matches the map it belongs
// to. Empty when there is no root or it carries another payload.
QString verseTextOf(const OrbitGraph &graph)
{
    const OrbitNode *root = graph.root();
    const auto *verse = root ? orbitPayloadAs<EditionVersePayload>(root->payload) : nullptr;
    return verse ? verse->verseText : QString();
}

// The verse card passes no unit, a reading's card the index of its own unit. Either rendering is
// left out when its data is absent: the original for an empty verse text, the English when it was
// not loaded or has no alignment.
void addVerseRenderings(QList<QWidget *> &body, const VerseCardParts &parts, std::optional<int> unit)
{
    const QString verseText = verseTextOf(parts.graph);
    if (!verseText.isEmpty())
        body.append(new EditionTintedVerse(verseText, parts.graph, parts.rightToLeft, unit));
    if (parts.english && parts.english->alignment)
        body.append(new EditionEnglishVerse(*parts.english, parts.graph, unit));
}

// The reading takes the spare width and may wrap while the witnesses stay on one line at the side.
// A base reading carried by A and B is marked "base · A B", any other just "A B".
QWidget *unitReadingRow(const EditionReadingPayload &reading, bool rightToLeft)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto *text = new KitText(editionReadingDisplay(reading.text), {.font = kitFont(14.5)});
    text->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout->addWidget(text, 1);
    const QString witnesses = reading.witnesses.join(QLatin1Char(' '));
    layout->addWidget(new KitText(reading.isBase ? QStringLiteral("base \u00B7 ") + witnesses : witnesses,
                                  {.font = kitFont(10.5, 700),
                                   .colour = reading.isBase ? ColourRole(&AppColors::primary)
                                                            : ColourRole(&AppColors::textSecondary),
                                   .wrap = false}),
                      0, Qt::AlignVCenter);
    return row;
}

} // namespace

EditionVerseOrbitPanel::EditionVerseOrbitPanel(EditionVerseOrbitInput input, bool rightToLeft,
                                               std::function<void(const QString &)> openEdition, QWidget *parent)
    : QWidget(parent), _openEdition(std::move(openEdition)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("EditionVerseOrbitPanel"));
    _column->setContentsMargins(0, 0, 0, 0);
    // Goes through refresh rather than setVerse, so the stored input is reused and just its
    // colours are worked out again.
    new EditionMapThemeWatch(this, [this] { refresh(); });
    setVerse(std::move(input), rightToLeft);
}

// Cheap to call with what is already shown: the input is replaced, but the map stays as it is when
// builtFor finds a match.
void EditionVerseOrbitPanel::setVerse(EditionVerseOrbitInput input, bool rightToLeft)
{
    _input = std::move(input);
    _rightToLeft = rightToLeft;
    refresh();
}

// Compares by shared list data instead of contents, which is quick and errs towards rebuilding: an
// equal but separately made list counts as new. Brightness is part of the match because the
// colours are fixed into the graph and legend when they are built. False until the first build.
bool EditionVerseOrbitPanel::builtFor(const EditionVerseOrbitInput &input, Brightness brightness) const
{
    if (!_builtInput || _builtBrightness != brightness || _builtInput->verse != input.verse ||
        !_builtInput->units.isSharedWith(input.units) || _builtInput->english.has_value() != input.english.has_value())
        return false;
    // The same English: its units list is shared by every copy of one load.
    return !input.english || (_builtInput->english->units.isSharedWith(input.english->units) &&
                              _builtInput->english->alignment == input.english->alignment);
}

void EditionVerseOrbitPanel::refresh()
{
    const Brightness brightness = AppColors::brightness();
    if (builtFor(_input, brightness))
        return;
    // The colours are set before the copy and the graph are made, since the graph builder and the
    // legend both take them from the input.
    _input.unitPalette = editionFamilyPalette(brightness == Brightness::dark);
    _input.witnessColor = AppColors::textSecondary().rgba();
    // This copy shares its lists with _input, which is what lets a later call with the same data
    // match in builtFor.
    _builtInput = _input;
    _builtBrightness = brightness;
    OrbitGraph graph = buildEditionVerseOrbit(_input);
    // Has to come before the graph becomes const below, because it moves the nodes: x is
    // multiplied by 1.9, so 100 becomes 190, while y and z stay.
    widenEditionVerseOrbit(graph);
    _graph = std::make_shared<const OrbitGraph>(std::move(graph));
    buildContent();
}

void EditionVerseOrbitPanel::buildContent()
{
    _content = replaceMapContent(this, _column, _content);
    // The cast is unchecked and relies on replaceMapContent giving its widget a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(_content->layout());

    QList<std::pair<QColor, QString>> legend{{AppColors::primary(), QStringLiteral("Verse")}};
    // Stops at the shorter of the two lists, so a unit beyond the palette gets no legend entry and
    // the palette is never read past its end. Three units and five colours give Unit 1 to Unit 3.
    for (qsizetype i = 0; i < std::min<qsizetype>(_input.units.size(), _input.unitPalette.size()); ++i)
        legend.append({QColor::fromRgba(_input.unitPalette[i]),
                       QStringLiteral("Unit ") + QString::number(i + 1) + QStringLiteral(" \u00B7 readings")});
    legend.append({AppColors::textSecondary(), QStringLiteral("Witness")});

    OrbitMapPanelOptions options;
    // The graph and the English are captured by value, tying a card to the data of its own map
    // even after _graph and _input have moved on. The direction and the edition opener are read
    // through this when the card is made, so the panel must outlive the map, which it does as the
    // owner of the content.
    options.cardBuilder = [this, graph = _graph, english = _input.english](const OrbitCardScope &scope) {
        return buildCard(scope, *graph, _rightToLeft, english, _openEdition);
    };
    options.legend = new EditionMapLegend(legend, _content);
    options.hint = QStringLiteral("Drag to turn \u00B7 tap a reading or a witness");
    options.height = editionVerseMapHeight(_graph->nodes().size());
    options.nodeView = &editionMapView;
    // A child of the content, so the next rebuild discards it together with the legend, and with
    // it the state the old map held.
    _panel = new OrbitMapPanel(_graph, options, _content);
    column->addWidget(_panel);
}

// The payload type decides the card: verse, variation unit, reading or witness, with the bare
// label for anything else. The branches just fill the parts, and the frame is made once at the
// end, so colour, close action and relation line are the same for all kinds.
QWidget *EditionVerseOrbitPanel::buildCard(const OrbitCardScope &scope, const OrbitGraph &graph, bool rightToLeft,
                                           const std::optional<EditionVerseEnglish> &english,
                                           const std::function<void(const QString &)> &openEdition)
{
    const VerseCardParts card{scope, graph, rightToLeft, english};
    OrbitCardFrameParts parts;
    parts.color = orbitNodeColor(scope.node);
    parts.onClose = scope.close;
    if (scope.relation)
        parts.relationLine = new OrbitRelationLine(*scope.relation);
    const OrbitPayloadPtr &payload = scope.node.payload;
    if (const auto *verse = orbitPayloadAs<EditionVersePayload>(payload)) {
        parts.kindLabel = QStringLiteral("Verse \u00B7 ") + verse->baseLabel;
        parts.body.append(new KitText(verse->reference, {.font = kitFont(16.5, 700)}));
        addVerseRenderings(parts.body, card, std::nullopt);
        parts.body.append(editionMapMeta(editionVerseMeta(*verse)));
    } else if (const auto *unit = orbitPayloadAs<EditionUnitPayload>(payload)) {
        // Indices count from 0 and labels from 1, in step with the legend: index 0 is "Variation
        // unit 1" here and "Unit 1" there.
        parts.kindLabel = QStringLiteral("Variation unit ") + QString::number(unit->index + 1);
        parts.body.append(largeReading(unit->unit.base, rightToLeft));
        // An id that has no node, or whose node isn't a reading, is passed over without a row.
        for (const QString &id : unit->readingIds)
            if (const OrbitNode *node = graph.byId(id))
                if (const auto *reading = orbitPayloadAs<EditionReadingPayload>(node->payload))
                    parts.body.append(unitReadingRow(*reading, rightToLeft));
        if (unit->verdict)
            parts.body.append(new KitText(*unit->verdict, {.font = kitFont(13.5), .lineHeight = 1.4}));
        parts.body.append(nodeChips(unit->readingIds, card));
    } else if (const auto *reading = orbitPayloadAs<EditionReadingPayload>(payload)) {
        parts.kindLabel = QStringLiteral("Reading");
        parts.body.append(largeReading(editionReadingDisplay(reading->text), rightToLeft));
        parts.body.append(new KitText(editionReadingSentence(*reading), {.font = kitFont(13.5), .lineHeight = 1.4}));
        parts.body.append(editionMapMeta(QStringLiteral("Carried by ") + reading->witnesses.join(QStringLiteral(", "))));
        addVerseRenderings(parts.body, card, reading->unitIndex);
        QStringList witnessIds;
        // The prefix must match the ids the graph gives its witness nodes, as nodeChips silently
        // drops an id it can't find. A siglum A is looked up as "w:A".
        for (const QString &siglum : reading->witnesses)
            witnessIds.append(QStringLiteral("w:") + siglum);
        parts.body.append(nodeChips(witnessIds, card));
    } else if (const auto *witness = orbitPayloadAs<EditionWitnessPayload>(payload)) {
        parts.kindLabel = QStringLiteral("Witness");
        // Not every siglum need have a profile: without one the siglum itself is the title, and
        // the date line and the edition button are left out. The button also needs the profile to
        // name an edition.
        const std::optional<ApparatusWitnessProfile> profile = apparatusWitnessProfile(witness->siglum);
        parts.body.append(new KitText(profile ? profile->title : witness->siglum, {.font = kitFont(16.5, 700)}));
        if (profile)
            parts.body.append(editionMapMeta(profile->date + QStringLiteral(" \u00B7 ") + profile->description));
        parts.body.append(new KitText(editionWitnessSentence(*witness), {.font = kitFont(13.5), .lineHeight = 1.4}));
        parts.body.append(nodeChips(witness->readingIds, card));
        if (profile && profile->editionId)
            parts.action = aboutEditionButton(*profile->editionId, openEdition);
    } else {
        // Reached by a node with none of the payloads above, so the card still has a body.
        parts.body.append(new KitText(scope.node.label, {.font = kitFont(16.5, 700)}));
    }
    return new OrbitCardFrame(parts);
}

} // namespace lectorio
