/*
 * Shows an analysis as an orbit map with a legend, and builds the detail card for a chosen node.
 * The view hands the map panel a card builder, and the panel's scope supplies the node, the
 * relation and the close callback for each card. The card picks its content by the node's payload
 * type and looks up related passages, dimensions and phrases in the spec by id or key. Reading a
 * passage in the Bible first closes the enclosing modal, then navigates.
 */
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"

#include "features/analysis/presentation/widgets/analysis_linked_text.h"
#include "features/analysis/presentation/widgets/analysis_span_text.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "services/bible/reader/verse_landing_flash_query.h"
#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_frame.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"
#include "utils/uri_encoding.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// The dot and the label are centred vertically, so the 8 px dot lines up with text that is taller
// than it.
QWidget *analysisLegendEntry(const QColor &colour, const QString &label, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *row = flushRow(entry, 5);
    row->addWidget(new ColourDot(colour, 8), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(11, 500), .colour = &AppColors::textSecondary, .wrap = false}),
                   0, Qt::AlignVCenter);
    return entry;
}

KitText *orbitMetaLine(const QString &text)
{
    auto *line = new KitText(text, {.font = kitFont(12.5), .colour = &AppColors::textMuted});
    return line;
}

KitText *orbitBodyLine(const QString &text)
{
    return new KitText(text, {.font = kitFont(13.5), .colour = &AppColors::text, .lineHeight = 1.4});
}

KitText *orbitMutedLine(const QString &text)
{
    return new KitText(text, {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 4, .lineHeight = 1.4});
}

AnalysisSpanText *orbitTintedText(const QString &text, const QList<ReferenceHighlight> &highlights,
                                  const DimensionColorOf &colorFor, int maxLines)
{
    return new AnalysisSpanText(rwSpans(text, highlights, colorFor),
                                {.font = kitFont(13.5), .colour = &AppColors::text, .maxLines = maxLines, .lineHeight = 1.4});
}

// Only exactly 1 takes the singular: 1 gives "1 phrase", while 0 and 2 give "0 phrases" and "2
// phrases".
QString plural(qsizetype n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// The phrase's title: between curly quotes on its colour at 0.34 over the surface.
class OrbitPhraseTitle final : public QWidget {
public:
    // The tint is worked out once here from the node's colour, and painting reuses it; the 4 and 2
    // px margins let it show around the text.
    OrbitPhraseTitle(const QString &text, const QColor &colour, QWidget *parent = nullptr)
        : QWidget(parent), _tint(textHighlightColor(colour, 0.34))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->addWidget(new KitText(QStringLiteral("\u201C") + text + QStringLiteral("\u201D"),
                                      {.font = kitFont(16, 700), .colour = &AppColors::text, .lineHeight = 1.35}, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_tint);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }

private:
    QColor _tint;
};

// The dimension's share as a pill outlined in its colour.
class OrbitShareBadge final : public QWidget {
public:
    OrbitShareBadge(const QString &text, const QColor &colour, QWidget *parent = nullptr)
        : QWidget(parent), _colour(colour)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 4, 10, 4);
        // KitText takes its colour as a function, so the lambda hands back the captured dimension
        // colour instead of a theme colour.
        layout->addWidget(new KitText(text, {.font = kitFont(11, 700), .colour = [colour] { return colour; }, .wrap = false}, this));
        // A maximum width policy keeps the pill at the size of its text when the row has room to
        // spare.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(_colour, 1.4));
        painter.setBrush(AppColors::background());
        // The inset of 0.7 is half the 1.4 pen, which keeps the whole outline inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    QColor _colour;
};

} // namespace

// Entries follow a fixed order: the anchor's role, then "Reference" if the spec has references,
// then the dimensions in the spec's order. Each label is also recorded in _labels as its entry is
// added, so both keep the same order.
AnalysisOrbitLegend::AnalysisOrbitLegend(const AnalysisOrbitSpec &spec, QWidget *parent) : QWidget(parent)
{
    auto *row = new WrapLayout(12, 4, Qt::AlignLeft, this);
    const auto add = [&](const QColor &colour, const QString &label) {
        _labels.append(label);
        row->addWidget(analysisLegendEntry(colour, label, this));
    };
    add(QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::passage)), spec.anchor.role);
    if (!spec.references.isEmpty())
        add(QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::reference)), QStringLiteral("Reference"));
    // A spec without its own colour function falls back to the shared dimension colours, so the
    // legend can be built either way.
    for (const ReferenceWeightDimension &dimension : spec.dimensions)
        add(QColor::fromRgba(spec.colorFor ? spec.colorFor(dimension.key) : referenceDimensionColor(dimension.key)),
            dimension.label);
}

// The height depends on how many rows the entries wrap into at this width, so the question goes to
// the wrap layout.
int AnalysisOrbitLegend::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

// Missing parts fall back to an empty book, chapter 1 and verse 1, so chapter 3 without a verse
// gives "&chapter=3&verse=1". The card offers its reading action only when all three are set, so
// those fallbacks are not reached from there. The book is encoded because it is free text inside a
// query.
QString analysisReaderLocation(const AnalysisOrbitPassage &passage)
{
    return QStringLiteral("/bible?book=") + encodeUriComponent(passage.bookId.value_or(QString()))
        + QStringLiteral("&chapter=") + QString::number(passage.chapter.value_or(1)) + QStringLiteral("&verse=")
        + QString::number(passage.verse.value_or(1)) + verseLandingFlashQuery();
}

// Each branch fills the kicker, the title and the body widgets for one payload type, and the frame
// is assembled once at the end from whatever was filled. Body widgets are made without a parent
// and passed to the frame in display order, so the order of the append and addLine calls is the
// order on the card.
AnalysisOrbitCard::AnalysisOrbitCard(const OrbitNode &node, const AnalysisOrbitSpec &spec, std::function<void()> onClose,
                                     std::optional<OrbitRelation> relation, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _router(std::move(router))
{
    const QColor colour = orbitNodeColor(node);
    QList<QWidget *> body;
    // Adds a widget to the body and records its text in _lines, so the two stay in step. Titles
    // bypass this and go straight into the body, which keeps them out of _lines.
    const auto addLine = [&](QWidget *view, const QString &text) {
        body.append(view);
        if (!text.isEmpty())
            _lines.append(text);
    };

    if (const auto *passage = orbitPayloadAs<AnalysisOrbitPassage>(node.payload)) {
        // The anchor is the map's centre. It shows its role alone and gets no reading action,
        // while another passage with a type shows "role · type".
        const bool centre = passage->id == spec.anchor.id;
        _kicker = !centre && !passage->type.isEmpty() ? passage->role + QStringLiteral(" · ") + passage->type : passage->role;
        _title = passage->ref;
        body.append(orbitCardTitle(_title, 16.5));
        if (!passage->text.isEmpty())
            addLine(orbitTintedText(passage->text, passage->highlights, spec.colorFor, 0), passage->text);
        if (!passage->summary.isEmpty())
            addLine(orbitMutedLine(passage->summary), passage->summary);
        // Phrases are matched by the passage they belong to; one that merely touches this passage
        // through alsoIn is not counted.
        qsizetype count = 0;
        for (const AnalysisOrbitPhrase &phrase : spec.phrases)
            count += phrase.passageId == passage->id ? 1 : 0;
        const QString meta = count > 0
            ? plural(count, "phrase", "phrases") + QStringLiteral(" on the map — tap one to see what it carries.")
            : QStringLiteral("No phrase of this passage is on the map.");
        addLine(orbitMetaLine(meta), meta);
        // The passage is copied into the card because readInBible runs later, on a tap, and must
        // not depend on the node passed to this constructor.
        if (!centre && passage->bookId && passage->chapter && passage->verse) {
            _passage = *passage;
            _action = new OrbitCardAction(QStringLiteral("Read in Bible"), [this] { readInBible(); });
        }
    } else if (const auto *dimension = orbitPayloadAs<ReferenceWeightDimension>(node.payload)) {
        _kicker = spec.dimensionKind;
        _title = dimension->label;
        body.append(orbitCardTitle(_title, 16.5));
        const QString share = QString::number(dimension->percent) + QStringLiteral("% of the ") + spec.noun;
        auto *badgeRow = new QWidget;
        auto *badgeLayout = flushRow(badgeRow);
        badgeLayout->addWidget(new OrbitShareBadge(share, colour, badgeRow));
        // The stretch takes the rest of the row, which holds the badge at the left.
        badgeLayout->addStretch(1);
        addLine(badgeRow, share);
        if (!dimension->note.isEmpty())
            addLine(orbitBodyLine(dimension->note), dimension->note);
        const QList<AnalysisOrbitPhrase> carried = spec.phrasesOf(dimension->key);
        // The set removes repeats, so three phrases from passages a, a and b read "Carried by 3
        // phrases in 2 passages."
        QSet<QString> passages;
        for (const AnalysisOrbitPhrase &phrase : carried)
            passages.insert(phrase.passageId);
        const QString meta = carried.isEmpty()
            ? QStringLiteral("No phrase on the map carries it.")
            : QStringLiteral("Carried by ") + plural(carried.size(), "phrase", "phrases") + QStringLiteral(" in ")
                + plural(passages.size(), "passage", "passages") + QLatin1Char('.');
        addLine(orbitMetaLine(meta), meta);
    } else if (const auto *phrase = orbitPayloadAs<AnalysisOrbitPhrase>(node.payload)) {
        const AnalysisOrbitPassage *home = spec.passage(phrase->passageId);
        const ReferenceWeightDimension *dimension = spec.dimension(phrase->dimension);
        // Ids in alsoIn that the spec does not know are skipped, so "Touched by" lists only
        // passages with a reference to show.
        QStringList touched;
        for (const QString &id : phrase->alsoIn)
            if (const AnalysisOrbitPassage *other = spec.passage(id))
                touched.append(abbreviateReferenceLabel(other->ref));
        _kicker = QStringLiteral("Phrase");
        _title = phrase->text;
        body.append(new OrbitPhraseTitle(phrase->text, colour));
        QStringList parts;
        if (home)
            parts.append(QStringLiteral("In ") + home->ref);
        // A dimension key the spec does not know is shown as it stands, so this part is present
        // even when the home passage is not found.
        parts.append(dimension ? dimension->label : phrase->dimension);
        if (!touched.isEmpty())
            parts.append(QStringLiteral("Touched by ") + touched.join(QStringLiteral(", ")));
        const QString meta = parts.join(QStringLiteral(" · "));
        addLine(orbitMetaLine(meta), meta);
        // The home passage is shown for context with just this phrase highlighted, in its
        // dimension's colour, and is limited to 8 lines.
        if (home && !home->text.isEmpty())
            addLine(orbitTintedText(home->text, {{phrase->text, phrase->dimension}}, spec.colorFor, 8), home->text);
    } else {
        // A payload of none of the three types still gets a card with the node's label as its
        // title; the kicker is not set here.
        _title = node.label;
        body.append(orbitCardTitle(_title, 16.5));
    }

    // The relation line is optional, and the frame gets a null pointer when the node was opened
    // without a relation.
    OrbitRelationLine *relationLine = relation ? new OrbitRelationLine(*relation) : nullptr;
    auto *frame = new OrbitCardFrame({colour, _kicker, std::move(onClose), body, relationLine, _action}, this);
    auto *layout = flushColumn(this);
    layout->addWidget(frame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void AnalysisOrbitCard::readInBible()
{
    if (!_passage)
        return;
    // The router and the location are copied before the modal is closed, because the card may sit
    // inside that modal and its members should not be needed afterwards. On an ordinary page
    // nothing is closed and only the navigation happens.
    const QPointer<Router> router = _router;
    const QString location = analysisReaderLocation(*_passage);
    dismissEnclosingModal(this);
    if (router)
        router->go(location);
}

AnalysisOrbitView::AnalysisOrbitView(OrbitGraphPtr graph, AnalysisOrbitSpec spec, QPointer<Router> router, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this);
    // A null graph or one with fewer than kMinimumNodes nodes shows the empty message and returns
    // before any panel is made.
    if (!graph || graph->nodes().size() < kMinimumNodes) {
        column->addWidget(new RwTabEmpty(QStringLiteral("Nothing to map yet — this analysis tinted no phrases."), this));
        return;
    }
    OrbitMapPanelOptions options;
    // The spec and the router are captured by value, because the panel calls the builder after
    // this constructor's arguments are gone.
    options.cardBuilder = [spec, router](const OrbitCardScope &scope) -> QWidget * {
        return new AnalysisOrbitCard(scope.node, spec, scope.close, scope.relation, router);
    };
    options.legend = new AnalysisOrbitLegend(spec);
    options.hint = QStringLiteral("Drag to turn · tap a phrase to see it in context");
    options.height = 360;
    _panel = new OrbitMapPanel(std::move(graph), std::move(options), this);
    column->addWidget(_panel);
}

} // namespace lectorio
