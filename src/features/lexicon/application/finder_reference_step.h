#pragma once

#include "services/bible/bible_canon.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace lectorio {

// Several books match the typed text.
struct FinderPickBook final {
    QList<CanonBook> candidates;
    QList<CanonBook> others; // always empty
    friend bool operator==(const FinderPickBook &, const FinderPickBook &) = default;
};

// A known book whose chapter is still to be picked.
struct FinderPickChapter final {
    CanonBook book;
    QList<CanonBook> others; // the other matching books, in canon order
    friend bool operator==(const FinderPickChapter &, const FinderPickChapter &) = default;
};

// A known chapter whose verse is still to be picked.
struct FinderPickVerse final {
    CanonBook book;
    int chapter = 0;
    QList<CanonBook> others;
    friend bool operator==(const FinderPickVerse &, const FinderPickVerse &) = default;
};

using FinderReferenceStep = std::variant<FinderPickBook, FinderPickChapter, FinderPickVerse>;

// Which step a reference being typed has reached; none when the text already
// names a verse or leads nowhere.
[[nodiscard]] std::optional<FinderReferenceStep> finderReferenceStep(const QString &text, const QList<CanonBook> &books);

} // namespace lectorio
