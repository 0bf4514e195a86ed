#pragma once

// When a book's hosted commentators wrote: per century, how many of them and
// how many entries they left on the book.

#include <QList>

namespace lectorio {

class CommentatorDirectory;
struct BookCommentary;

struct CenturyColumn final {
    int century = 0;
    int entries = 0;
    int commentators = 0;
    friend bool operator==(const CenturyColumn &, const CenturyColumn &) = default;
};

struct CommentaryCenturies final {
    // Centuries ascending.
    QList<CenturyColumn> columns;
    // Authors the directory lacks or gives no century.
    int undated = 0;
};

[[nodiscard]] CommentaryCenturies commentaryCenturies(const BookCommentary &commentary,
                                                      const CommentatorDirectory &directory);

// A bar's height for its entries against the highest total: 3 to 46 px.
[[nodiscard]] double centuryBarHeight(int entries, int highest);

} // namespace lectorio
