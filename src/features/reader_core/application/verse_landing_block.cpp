/*
 * Builds the background block of a landing flash in two steps. landingFlashLines joins the boxes
 * of flashing items into one box per line, and landingBlock takes those lines, closes the gaps
 * between them, stretches them to the flow's edge and picks the corners to round. Both expect
 * their input in reading order, from top to bottom.
 */
#include "features/reader_core/application/verse_landing_block.h"

#include "services/bible/original_text/verse_tokens.h"

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

// A line sits lower than the previous one's top by less than this: the same line.
constexpr double kSameLineTolerance = 0.5;
constexpr double kTopInset = 0.12;
constexpr double kSideOutset = 3.0;

bool isFlashWhitespace(const VerseFlowItem &item)
{
    return item.kind == VerseFlowItemKind::token && !item.isWord && isBlankToken(item.text);
}

} // namespace

LandingFlashLines landingFlashLines(std::span<const VerseFlowItem> items, const QList<QRectF> &boxes)
{
    LandingFlashLines out;
    const qsizetype count = std::min<qsizetype>(qsizetype(items.size()), boxes.size());
    for (qsizetype i = 0; i < count; ++i) {
        const VerseFlowItem &item = items[size_t(i)];
        const QRectF &box = boxes.at(i);
        // Skipping blanks keeps a space at a line's end from widening its box. The negated
        // comparisons also drop sizes that are NaN.
        if (!item.landingFlash || isFlashWhitespace(item) || !(box.width() > 0) || !(box.height() > 0))
            continue;
        out.flash = item.landingFlash;
        // Only the latest line is compared, so items of one line must follow each other.
        if (!out.lines.isEmpty() && std::abs(out.lines.constLast().top() - box.top()) < kSameLineTolerance)
            out.lines.last() = out.lines.constLast().united(box);
        else
            out.lines.append(box);
    }
    return out;
}

QList<LandingBlockRect> landingBlock(QList<QRectF> lines, const QRectF &bounds, bool rightToLeft)
{
    if (lines.isEmpty())
        return {};
    QRectF &first = lines.first();
    // Trims only the block's top: a first line at 100 with height 20 starts at 102.4.
    first.setTop(first.top() + first.height() * kTopInset);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QRectF &line = lines[i];
        const QRectF &next = lines.at(i + 1);
        const double gap = next.top() - line.bottom();
        if (gap > 0 && gap <= line.height())
            line.setBottom(next.top());
        // The verse goes on past this line: it fills the line to the flow's edge.
        if (rightToLeft && bounds.left() < line.left())
            line.setLeft(bounds.left());
        else if (!rightToLeft && bounds.right() > line.right())
            line.setRight(bounds.right());
    }
    // Done after the stretching, so full lines reach 3 past the flow's edge too.
    for (QRectF &line : lines)
        line.adjust(-kSideOutset, 0, kSideOutset, 0);

    QList<LandingBlockRect> block;
    block.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF &line = lines.at(i);
        const QRectF *previous = i > 0 ? &lines.at(i - 1) : nullptr;
        const QRectF *next = i + 1 < lines.size() ? &lines.at(i + 1) : nullptr;
        // A corner rounds when the line stands out by at least the radius. With right ends at 300
        // and then 200, the upper line's bottom right rounds (300 ≥ 206) and the lower line's top
        // right stays square.
        block.append({.rect = line,
                      .roundTopLeft = !previous || line.left() <= previous->left() - kLandingBlockRadius,
                      .roundTopRight = !previous || line.right() >= previous->right() + kLandingBlockRadius,
                      .roundBottomLeft = !next || line.left() <= next->left() - kLandingBlockRadius,
                      .roundBottomRight = !next || line.right() >= next->right() + kLandingBlockRadius});
    }
    return block;
}

} // namespace lectorio
