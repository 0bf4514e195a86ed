/*
 * Gathers one book's author notes into an ordered map keyed by century, so the columns come out
 * ascending with no separate sort, and scales the bars drawn from them.
 */
#include "features/insights/application/commentary_centuries.h"

#include "services/commentators/commentator_directory.h"
#include "services/insights/book_insights_index.h"

#include <algorithm>
#include <map>

namespace lectorio {

namespace {
constexpr double kCenturyBarMin = 3;
constexpr double kCenturyBarMax = 46;
} // namespace

CommentaryCenturies commentaryCenturies(const BookCommentary &commentary, const CommentatorDirectory &directory)
{
    CommentaryCenturies result;
    std::map<int, CenturyColumn> byCentury;
    for (const CommentatorNotes &author : commentary.byAuthor) {
        const std::optional<Commentator> known = directory[author.id];
        // Century 0 means the directory gives none, so such an author counts as undated and adds
        // no entries to a column.
        if (!known || known->century == 0) {
            ++result.undated;
            continue;
        }
        CenturyColumn &column = byCentury[known->century];
        column.century = known->century;
        column.entries += author.notes;
        ++column.commentators;
    }
    for (const auto &[century, column] : byCentury)
        result.columns.push_back(column);
    return result;
}

double centuryBarHeight(int entries, int highest)
{
    if (highest <= 0)
        return kCenturyBarMin;
    // Multiplying as a double first avoids integer truncation: 1 entry against 92 gives 0.5,
    // raised to 3.
    return std::clamp(double(entries) * kCenturyBarMax / highest, kCenturyBarMin, kCenturyBarMax);
}

} // namespace lectorio
