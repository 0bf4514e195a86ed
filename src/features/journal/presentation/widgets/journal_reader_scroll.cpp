/*
 * Stacks the given widgets in one padded column inside a scroll area and floats the contents aids
 * over it as siblings, so they stay put while the page scrolls. The constructor decides from the
 * number of anchors which aids exist. No layout manages the scroll area or the aids, so
 * resizeEvent() sizes the one and then places the others by hand.
 */
#include "features/journal/presentation/widgets/journal_reader_scroll.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

JournalReaderScroll::JournalReaderScroll(QList<LetterAnchorRef> anchors, const QList<QWidget *> &children,
                                         QMargins spacing, QWidget *parent)
    : QWidget(parent), _anchors(std::move(anchors)), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("JournalReaderScroll"));
    makePlainVerticalScroll(*_scroll);
    auto *page = new QWidget;
    auto *column = paddedColumn(page, spacing, 0);
    for (QWidget *child : children)
        column->addWidget(child);
    // Takes up the spare height, so a short page keeps its items at the top.
    column->addStretch(1);
    _scroll->setWidget(page);
    keepPageFittedToViewport(*_scroll);

    if (!_anchors.isEmpty())
        _quick = new LetterQuickScroller(*_scroll, _anchors, this);
    if (_anchors.size() > 1)
        _contents = new LetterIndexFab(*_scroll, _anchors, this);
    _toTop = new LetterBackToTopFab(*_scroll, this);
}

void JournalReaderScroll::resizeEvent(QResizeEvent *)
{
    _scroll->setGeometry(rect());
    placeAids();
}

void JournalReaderScroll::placeAids()
{
    if (_quick) {
        _quick->setGeometry(rect());
        _quick->raise();
    }
    if (_contents) {
        // In a frame 600 high, a pill 40 high gets its top at 600 - 16 - 40 = 544.
        _contents->move(kAidInset, height() - kAidInset - _contents->height());
        _contents->raise();
    }
    // The button's widget keeps 8 px around its disc for the shadow; the
    // quick scroller's thumb runs down the right edge beside it.
    _toTop->move(width() - 44 - _toTop->width() + 8, height() - kAidInset - _toTop->height() + 8);
    // Raised last, because the quick scroller covers the whole frame and was itself just raised.
    _toTop->raise();
}

} // namespace lectorio
