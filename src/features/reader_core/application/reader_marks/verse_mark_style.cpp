/*
 * Translates a placed mark's type into the effects for its tokens: a span for washes and outlines,
 * a colour for underline and ink, a flag for bold and small capitals. The placement's confidence
 * becomes a strength that scales opacity, and the style context adds the wash opacity, selection
 * and animation.
 */
#include "features/reader_core/application/reader_marks/verse_mark_style.h"

#include "features/reader_core/application/reader_marks/mark_colors.h"

namespace lectorio {

double markStrength(MarkConfidence confidence)
{
    return confidence == MarkConfidence::unresolved ? kUnresolvedMarkStrength : 1.0;
}

VerseMarkEffects markEffects(const MarkPlacement &placement, const MarkStyleContext &context)
{
    const Markup &mark = placement.mark;
    const VerseRgba color = markColorFromHex(mark.color);
    const double u = markStrength(placement.confidence);
    const bool unresolved = placement.confidence == MarkConfidence::unresolved;
    VerseMarkEffects effects;
    // Shared start for the span types; wash, box and circle then adjust their own copy.
    const auto span = [&](VerseMarkSpanKind kind) {
        return VerseMarkSpanInfo{.id = mark.id,
                                 .color = color,
                                 .kind = kind,
                                 .label = mark.label,
                                 .unresolved = unresolved,
                                 .selected = context.selected,
                                 .animation = context.animation};
    };
    switch (mark.type) {
    case MarkupType::highlight:
        // Wash opacity and strength multiply: at 0.24 a placement of full strength keeps 0.24, and
        // an unresolved one gets 0.24 times kUnresolvedMarkStrength.
        effects.spanOpacity = context.washOpacity * u;
        effects.span = span(VerseMarkSpanKind::wash);
        effects.span->color = markColorAt(color, effects.spanOpacity);
        // A wash has no label of its own.
        effects.span->label.reset();
        break;
    case MarkupType::box:
    case MarkupType::circle:
        effects.span = span(mark.type == MarkupType::box ? VerseMarkSpanKind::box : VerseMarkSpanKind::circle);
        // Only the fill is scaled here. The outline keeps the plain colour, and doubt about its
        // place travels in the span's unresolved flag.
        if (mark.fill) {
            effects.spanOpacity = context.washOpacity * u;
            effects.span->fillColor = markColorAt(color, effects.spanOpacity);
        }
        break;
    case MarkupType::underline:
        effects.underlineColor = markColorAt(color, u);
        break;
    case MarkupType::ink:
        // The ink is adapted to the background first and faded afterwards. Without a callback the
        // mark's own colour is used.
        effects.textColor = markColorAt(context.inkOn ? context.inkOn(color) : color, u);
        break;
    case MarkupType::bold:
        // A flag has no opacity, so an unresolved bold or small capitals mark yields the same
        // effects as an exact one.
        effects.bold = true;
        break;
    case MarkupType::smallCaps:
        effects.smallCaps = true;
        break;
    case MarkupType::connection:
    case MarkupType::label:
        // These types give empty effects, yet their tokens still get an entry in
        // verseMarkDecorations, so marksAtToken can find them.
        break;
    }
    return effects;
}

} // namespace lectorio
