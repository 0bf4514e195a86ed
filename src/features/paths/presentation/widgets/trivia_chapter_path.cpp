/*
 * Places a book's chapters as discs along a winding trail and paints the links between neighbours.
 * The constructor reads the progress store once, building the nodes and their done flags; later
 * progress does not change them. A resize computes the centres for the new width and moves the
 * nodes onto them, and painting reads those same centres. _chapters, _nodes, _done and _centres
 * share one index order, on which the painting of links relies.
 */
#include "features/paths/presentation/widgets/trivia_chapter_path.h"

#include "features/paths/application/trivia_map_layout.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

// A finished round outranks being current, so a replayed chapter stays done. An empty current
// equals no chapter, which leaves every unplayed one open.
TriviaNodeState triviaNodeStateOf(const TriviaProgressStore &store, const QString &bookId, int chapter,
                                  std::optional<int> current)
{
    if (store.resultFor(bookId, chapter).runs >= 1)
        return TriviaNodeState::done;
    return current == chapter ? TriviaNodeState::current : TriviaNodeState::open;
}

// The done list is appended to and not cleared, so its indexes match the returned nodes only if it
// arrives empty. For chapters 1, 2, 3 with only the first finished it gains true, false, false.
// The nodes belong to the given parent.
QList<TriviaChapterNode *> triviaMapNodes(const TriviaMapNodesSpec &spec, const TriviaProgressStore &store,
                                          TriviaPlayAt onPlay, QWidget *parent, QList<bool> &done)
{
    QList<TriviaChapterNode *> nodes;
    for (const int chapter : spec.chapters) {
        const TriviaNodeState state = triviaNodeStateOf(store, spec.bookId, chapter, spec.current);
        done.append(state == TriviaNodeState::done);
        // Each node's closure keeps its own copy of the callback and its own chapter number, so it
        // stays valid after this function returns.
        nodes.append(new TriviaChapterNode(
                chapter, state, spec.tint, store.resultFor(spec.bookId, chapter),
                [onPlay, chapter](std::optional<QRectF> origin) {
                    if (onPlay)
                        onPlay(chapter, origin);
                },
                spec.size, spec.space, parent));
    }
    return nodes;
}

TriviaChapterPath::TriviaChapterPath(QList<int> chapters, QString bookId, QColor tint, const TriviaProgressStore &store,
                                     std::optional<int> current, TriviaPlayAt onPlay, QWidget *parent)
    : QWidget(parent), _chapters(std::move(chapters))
{
    setFixedHeight(heightFor(int(_chapters.size())));
    // The space of 0 means no node here gets a play bubble, even the current one.
    _nodes = triviaMapNodes({_chapters, bookId, tint, current, kNodeSize, 0}, store, std::move(onPlay), this, _done);
}

int TriviaChapterPath::heightFor(int count)
{
    // Also keeps perRow above 0 for the division below.
    if (count <= 0)
        return 0;
    const int perRow = std::min(count, 4);
    // Rounds up: 7 chapters give (7 + 3) / 4 = 2 rows and a height of 66 + 64 = 130, while 3 fit
    // in one row of 64.
    const int rows = (count + perRow - 1) / perRow;
    return (rows - 1) * 66 + 64;
}

QSize TriviaChapterPath::sizeHint() const { return {320, heightFor(int(_chapters.size()))}; }

void TriviaChapterPath::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _centres = triviaSerpentineCenters(int(_chapters.size()), width());
    // Stops at the shorter list, so a layout with fewer centres leaves the remaining nodes where
    // they were.
    for (int i = 0; i < _nodes.size() && i < _centres.size(); ++i)
        _nodes.at(i)->centreDiscOn(_centres.at(i));
}

QList<QLineF> TriviaChapterPath::trailLines(const QList<QPointF> &centres)
{
    QList<QLineF> lines;
    for (int i = 0; i + 1 < centres.size(); ++i) {
        const QLineF between(centres.at(i), centres.at(i + 1));
        // This test comes before the division by the length, so two centres on the same point
        // cannot divide by zero. Centres 80 px apart leave a segment of 80 - 50 = 30 px.
        if (between.length() <= 44)
            continue;
        const QPointF unit = (between.p2() - between.p1()) / between.length();
        lines.append(QLineF(between.p1() + unit * 25, between.p2() - unit * 25));
    }
    return lines;
}

void TriviaChapterPath::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    for (int i = 0; i + 1 < _centres.size(); ++i) {
        // Cuts one pair at a time, because trailLines() skips close pairs and its result for the
        // whole list would no longer line up with _done.
        const QList<QLineF> cut = trailLines({_centres.at(i), _centres.at(i + 1)});
        if (cut.isEmpty())
            continue;
        const QLineF line = cut.first();
        // value() yields false for an index past the end, so a missing flag counts as not done.
        if (_done.value(i) && _done.value(i + 1)) {
            painter.setPen(QPen(QColor::fromRgba(kPathsDoneGreen), 3, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(line);
            continue;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(Qt::white, 0.55));
        // One dot every 7 px from the start of the cut segment: a 30 px segment gets dots at 0, 7,
        // 14, 21 and 28.
        for (double at = 0; at <= line.length(); at += 7)
            painter.drawEllipse(line.pointAt(at / line.length()), 1.6, 1.6);
    }
}

} // namespace lectorio
