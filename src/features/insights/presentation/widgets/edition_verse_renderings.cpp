/*
 * Turns the unit nodes of an orbit graph into coloured ranges over running text, and paints that
 * text. One pass over the graph collects the unit nodes with their colours; from these come
 * character ranges for the Greek or Hebrew verse and word colours for the English. Both end as
 * lists of tints handed to the same text widget, which wraps its layout to the width it is given
 * and paints from it. The tints are worked out in the constructors, so another graph or focus
 * needs new widgets.
 */
#include "features/insights/presentation/widgets/edition_verse_renderings.h"

#include "features/insights/application/edition_verse_orbit.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/stepped_lines.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// The payload is a plain pointer to what the graph's node holds, so an entry is used only while
// that graph is alive.
struct TintedUnitNode {
    int index = 0;
    const EditionUnitPayload *payload = nullptr;
    QColor colour;
};

QList<TintedUnitNode> tintedUnitNodes(const OrbitGraph &graph, std::optional<int> focusedUnit)
{
    QList<TintedUnitNode> found;
    for (const OrbitNode &node : graph.nodes()) {
        const auto *unit = orbitPayloadAs<EditionUnitPayload>(node.payload);
        // Nodes of other kinds give a null payload and are passed over; without a focus every unit
        // stays in.
        if (!unit || (focusedUnit && unit->index != *focusedUnit))
            continue;
        found.append({unit->index, unit, orbitNodeColor(node)});
    }
    return found;
}

QList<QTextLayout::FormatRange> tintFormats(const QList<EditionTint> &tints)
{
    QList<QTextLayout::FormatRange> formats;
    for (const EditionTint &tint : tints) {
        QTextCharFormat format;
        format.setBackground(compositeOver(withAlpha(tint.colour, 0.3), AppColors::surface()));
        format.setFontWeight(600);
        formats.append({tint.start, tint.length, format});
    }
    return formats;
}

} // namespace

QList<EditionTint> editionVerseTints(const QString &verseText, const OrbitGraph &graph, std::optional<int> focusedUnit)
{
    QList<EditionTint> ranges;
    for (const TintedUnitNode &node : tintedUnitNodes(graph, focusedUnit)) {
        const QString &base = node.payload->unit.base;
        // An empty base would be found at 0 and give a range of no length.
        if (base.isEmpty() || base.contains(QStringLiteral("\u2026")))
            continue;
        const qsizetype at = verseText.indexOf(base);
        if (at >= 0)
            ranges.append({int(at), int(base.size()), node.colour});
    }
    // The stable sort leaves ranges with the same start in graph order, so the earlier node wins
    // below.
    std::stable_sort(ranges.begin(), ranges.end(), [](const EditionTint &a, const EditionTint &b) { return a.start < b.start; });
    QList<EditionTint> kept;
    int cursor = 0;
    for (const EditionTint &range : ranges) {
        // The cursor is the end of the last kept range. With ranges 0 to 5, 3 to 7 and 5 to 8, the
        // first moves it to 5, the second is dropped because 3 < 5, and the third is kept because
        // touching is not overlapping.
        if (range.start < cursor)
            continue;
        kept.append(range);
        cursor = range.start + range.length;
    }
    return kept;
}

QHash<qsizetype, QColor> editionEnglishTints(const EditionVerseEnglish &english, const OrbitGraph &graph,
                                             std::optional<int> focusedUnit)
{
    QHash<qsizetype, QColor> colours;
    for (const TintedUnitNode &node : tintedUnitNodes(graph, focusedUnit)) {
        const std::optional<UnitEnglish> unit = english.unit(node.index);
        if (!unit)
            continue;
        for (const qsizetype word : unit->englishWords)
            if (!colours.contains(word))
                colours.insert(word, node.colour);
    }
    return colours;
}

QString editionEnglishCaption(const OriginalTextAlignment &alignment)
{
    QString caption = alignment.source.toUpper();
    if (alignment.englishIsStandIn())
        caption += QStringLiteral(" \u00B7 shown in place of ") + alignment.translationId.toUpper()
                   + QStringLiteral(", which has no word tags");
    return caption;
}

EditionTintedText::EditionTintedText(QString text, QList<EditionTint> tints, QFont font, double lineHeight,
                                     bool rightToLeft, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _tints(std::move(tints)), _font(std::move(font)), _lineHeight(lineHeight)
{
    setObjectName(QStringLiteral("EditionTintedText"));
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _layout.setText(_text);
    _layout.setFont(_font);
    QTextOption option(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // A word wider than the widget is broken inside instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    _layout.setTextOption(option);
    _layout.setFormats(tintFormats(_tints));
}

// Wraps the shared layout for one width and remembers the height. The members are mutable because
// the const size queries come through here too; the initial width of -1 makes the first real width
// lay out.
void EditionTintedText::_layOut(int width) const
{
    if (width == _laidWidth)
        return;
    _laidWidth = width;
    // The line step never falls below the font's own height, so a small factor cannot make lines
    // overlap.
    const double step = std::max(QFontMetricsF(_font).height(), fontPixelSize(_font) * _lineHeight);
    const double y = layOutSteppedLines(_layout, width, step);
    // An empty text still takes one line.
    _height = int(std::ceil(std::max(y, step)));
}

int EditionTintedText::heightForWidth(int width) const
{
    _layOut(width);
    return _height;
}

QSize EditionTintedText::sizeHint() const
{
    // The width is that of the text on one line, while the height is taken at a nominal 400
    // pixels.
    return {int(std::ceil(QFontMetricsF(_font).horizontalAdvance(_text))), heightForWidth(400)};
}

void EditionTintedText::paintEvent(QPaintEvent *)
{
    // A size query may have left the layout wrapped for another width, so it is brought back to
    // the real one before drawing.
    _layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(AppColors::text());
    _layout.draw(&painter, QPointF(0, 0));
}

EditionTintedVerse::EditionTintedVerse(const QString &verseText, const OrbitGraph &graph, bool rightToLeft,
                                       std::optional<int> focusedUnit, QWidget *parent)
    : QWidget(parent),
      _body(new EditionTintedText(verseText, editionVerseTints(verseText, graph, focusedUnit), kitFont(15.5), 1.6,
                                  rightToLeft, this))
{
    auto *column = flushColumn(this);
    column->addWidget(_body);
}

EditionEnglishVerse::EditionEnglishVerse(const EditionVerseEnglish &english, const OrbitGraph &graph,
                                         std::optional<int> focusedUnit, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 4);
    // Without an alignment the widget hides itself, and body and caption stay empty.
    if (!english.alignment) {
        hide();
        return;
    }
    const QHash<qsizetype, QColor> colours = editionEnglishTints(english, graph, focusedUnit);
    QString text;
    QList<EditionTint> tints;
    for (qsizetype i = 0; i < english.alignment->english.size(); ++i) {
        const QString &token = english.alignment->english[i].text;
        // The text's size before the token is added is the token's start. With tokens "In " and
        // "the ", a colour on index 1 gives start 3 and length 4. Nothing is put between tokens,
        // so any space has to be in them.
        if (const auto colour = colours.constFind(i); colour != colours.constEnd())
            tints.append({int(text.size()), int(token.size()), *colour});
        text += token;
    }
    _body = new EditionTintedText(text, tints, kitFont(14.5), 1.55, false, this);
    column->addWidget(_body);
    _caption = editionEnglishCaption(*english.alignment);
    column->addWidget(new KitText(_caption, {.font = kitFont(10.5), .colour = &AppColors::textMuted}));
}

} // namespace lectorio
