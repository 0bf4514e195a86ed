#pragma once

// The plain runs a commentary text is drawn from: prose, dotted glossary
// marks, set-apart notes, and the headings and introductions of a card.
// Never HTML: each run's look comes from its kind.

#include <QList>
#include <QString>

namespace lectorio {

struct CommentarySpan final {
    enum class Kind {
        text,         // running prose; "\n" ends a paragraph
        gloss,        // a marked abbreviation; `handler` is its place in the marks
        note,         // an editorial note, on a line of its own
        verseHeading, // "Verse 3" before a new verse
        workHeading,  // the work an excerpt comes from
        introHeading, // the heading of an introduction; `entry` is its position
        introBody,    // an opened introduction's text
    };

    Kind kind = Kind::text;
    QString text;
    int handler = -1;
    int entry = -1;
    bool open = false;

    friend bool operator==(const CommentarySpan &, const CommentarySpan &) = default;
};

using CommentarySpans = QList<CommentarySpan>;

} // namespace lectorio
