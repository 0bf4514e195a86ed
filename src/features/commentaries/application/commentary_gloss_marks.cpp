/*
 * Splits text into plain runs and glossary marks and keeps a tap handler for each mark.
 * commentaryProseSpans sends the segments of an excerpt through one CommentaryGlossMarks, so an
 * abbreviation marked in an early segment stays plain in later ones. Once the text is shown, place
 * stores a mark's range under its handler number, and handlerAt can then find it.
 */
#include "features/commentaries/application/commentary_gloss_marks.h"

#include "features/commentaries/application/commentary_glossary.h"
#include "features/commentaries/application/commentary_prose.h"

namespace lectorio {

CommentarySpans CommentaryGlossMarks::spansFor(const QString &text)
{
    const QList<GlossHit> hits = findGlosses(text, _marked);
    if (hits.isEmpty())
        return {{.text = text}};
    CommentarySpans spans;
    qsizetype lastEnd = 0;
    for (const GlossHit &hit : hits) {
        if (_marked.contains(hit.abbreviation))
            continue;
        _marked.insert(hit.abbreviation);
        if (hit.start > lastEnd)
            spans.append({.text = text.mid(lastEnd, hit.start - lastEnd)});
        _handlers.append({.abbreviation = hit.abbreviation});
        // The span carries its handler's index in _handlers, so the number holds only until reset
        // or dispose empties the list.
        spans.append({.kind = CommentarySpan::Kind::gloss,
                      .text = text.mid(hit.start, hit.end - hit.start),
                      .handler = int(_handlers.size() - 1)});
        lastEnd = hit.end;
    }
    // For "viz. x &c." the runs are "viz.", " x " and "&c."; no text is left here, so no empty run
    // is added.
    if (lastEnd < text.size())
        spans.append({.text = text.mid(lastEnd)});
    return spans;
}

void CommentaryGlossMarks::reset()
{
    _handlers.clear();
    _marked.clear();
}

void CommentaryGlossMarks::dispose() { _handlers.clear(); }

void CommentaryGlossMarks::place(int handler, int start, int end)
{
    // Numbers from before the list was emptied may be out of range and are ignored.
    if (handler < 0 || handler >= _handlers.size())
        return;
    _handlers[handler].start = start;
    _handlers[handler].end = end;
}

const GlossHandler *CommentaryGlossMarks::handlerAt(int position) const
{
    // The end is exclusive, and an unplaced handler with -1 for both ends matches no position. The
    // returned pointer refers into _handlers and must not be kept across a change to the list.
    for (const GlossHandler &handler : _handlers)
        if (position >= handler.start && position < handler.end)
            return &handler;
    return nullptr;
}

CommentarySpans commentaryProseSpans(const QString &text, CommentaryGlossMarks &marks)
{
    const QList<ProseSegment> segments = splitEditorialNotes(modernizeReferences(text).trimmed());
    CommentarySpans spans;
    const qsizetype count = segments.size();
    for (qsizetype i = 0; i < count; ++i) {
        const ProseSegment &segment = segments.at(i);
        if (!segment.editorialNote) {
            spans.append(marks.spansFor(segment.text));
            continue;
        }
        // A note at the start gets no line break before it, and one at the end none after it.
        if (i > 0)
            spans.append({.text = QStringLiteral("\n")});
        spans.append({.kind = CommentarySpan::Kind::note, .text = segment.text});
        if (i < count - 1)
            spans.append({.text = QStringLiteral("\n")});
    }
    return spans;
}

} // namespace lectorio
