#pragma once

// Marking a search term in confession text, and the excerpt a document
// card shows around it.

#include <QList>
#include <QString>

namespace lectorio {

struct ConfessionTextRun {
    QString text;
    bool marked = false;

    friend bool operator==(const ConfessionTextRun &, const ConfessionTextRun &) = default;
};

// The text cut into plain and marked runs: every occurrence of the trimmed
// term, case ignored, left to right without overlaps. Empty when nothing is
// marked (no term, no match, or a lower case that changes the length).
[[nodiscard]] QList<ConfessionTextRun> confessionMarkRuns(const QString &text, const QString &term);

// White space collapsed; over 180 characters, 180 of them starting 40
// before a query found at index 61 or later, with "…" where text was cut.
[[nodiscard]] QString confessionExcerpt(const QString &source, const QString &query);

} // namespace lectorio
