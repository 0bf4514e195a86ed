#pragma once

// The glossary marks of one rendered text: which abbreviations it marked
// since the last reset, and one tap handler per mark, each the range its
// mark took in the shown text. Reset at every build of the owner, so each
// abbreviation is marked once per build and handlers never pile up.

#include "features/commentaries/application/commentary_span.h"

#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

struct GlossHandler final {
    QString abbreviation;
    // Where the shown text placed the mark; -1 until it is placed.
    int start = -1;
    int end = -1;
};

class CommentaryGlossMarks final {
public:
    // Plain runs with the new marks; each mark gets a handler.
    [[nodiscard]] CommentarySpans spansFor(const QString &text);
    // Drops every handler and forgets what was marked.
    void reset();
    // Drops every handler; what was marked stays.
    void dispose();

    void place(int handler, int start, int end);
    // The abbreviation of the mark at a position of the shown text, if any.
    [[nodiscard]] const GlossHandler *handlerAt(int position) const;
    [[nodiscard]] const QList<GlossHandler> &handlers() const { return _handlers; }
    [[nodiscard]] const QSet<QString> &marked() const { return _marked; }

private:
    QList<GlossHandler> _handlers;
    QSet<QString> _marked;
};

// One excerpt as runs: references modernised, trimmed, notes set apart on
// lines of their own, the rest marked through `marks`.
[[nodiscard]] CommentarySpans commentaryProseSpans(const QString &text, CommentaryGlossMarks &marks);

} // namespace lectorio
