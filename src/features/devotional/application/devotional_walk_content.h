#pragma once

// The text functions of the walk's stops: the verse a reader link anchors
// at, a quotable paragraph of a letter, and an excerpt cut at a sentence end.

#include <QString>
#include <QStringList>

#include <compare>
#include <optional>

namespace lectorio {

struct DevotionalAnchor {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    friend bool operator==(const DevotionalAnchor &, const DevotionalAnchor &) = default;
    friend auto operator<=>(const DevotionalAnchor &a, const DevotionalAnchor &b)
    {
        if (const int byBook = QString::compare(a.bookId, b.bookId); byBook != 0)
            return byBook <=> 0;
        if (a.chapter != b.chapter)
            return a.chapter <=> b.chapter;
        return a.verse <=> b.verse;
    }
};

// The query's "book", "chapter" and the first number of "verse"; none when
// the book is empty or a number does not read.
[[nodiscard]] std::optional<DevotionalAnchor> devotionalAnchorOf(const QString &readerLink);

// The first paragraph of 60 characters or more that is neither a heading
// nor a short greeting, as an excerpt of 220.
[[nodiscard]] std::optional<QString> devotionalPullQuote(const QStringList &paragraphs);

// The white-space-collapsed text, cut at its last sentence end in the first
// half of the limit or later, else at a word with "…".
[[nodiscard]] QString devotionalExcerpt(const QString &text, int maximum);

} // namespace lectorio
