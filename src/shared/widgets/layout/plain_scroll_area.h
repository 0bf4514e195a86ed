#pragma once

class QScrollArea;
class QWidget;

namespace lectorio {

// A frameless area that scrolls only vertically, its content as wide as the viewport.
void makeFramelessVerticalScroll(QScrollArea &scroll);
// That, the page's background showing through.
void makePlainVerticalScroll(QScrollArea &scroll);
// Lays such an area over the whole screen, edge to edge, as its only child.
void fillWithPlainVerticalScroll(QWidget &screen, QScrollArea &scroll);
// Lets an area that keeps the platform's look show what is behind it and behind
// its page, through a style sheet that names the page, never the scroll bars.
void clearScrollAreaGround(QScrollArea &scroll);
// A frameless strip that scrolls its row sideways with no bars, as tall as the row.
void makePlainHorizontalStrip(QScrollArea &scroll, QWidget *row);

// Gives the page the height its width needs: after a rebuild the area may
// size it by its minimum, which wrapped texts do not raise, and squeeze it.
void fitPageToViewportWidth(QScrollArea &scroll);
// Fits the page again whenever its layout changes or the viewport resizes,
// for pages whose sections appear after the page was set.
void keepPageFittedToViewport(QScrollArea &scroll);

// Puts the page in place of the area's current one (deleted later), fitted to
// the viewport, at the same scroll offset, the keys on the same control.
void replaceScrollPage(QScrollArea &scroll, QWidget *page);

// Fits the page now and again after the current work, when its sections have
// their sizes, then brings back the offset it had before it was rebuilt.
void refitRestoringOffset(QScrollArea &scroll, int scrolled);

// Scrolls a rebuilt area back to the offset its old page had, as soon as the
// new page is tall enough to reach it: its sections may arrive later than the
// next turn. The user's own scrolling ends the wait.
void restoreOffsetWhenReachable(QScrollArea &scroll, int scrolled);

// A page taken out of its area, discarded as discardWidgetLater does: the
// control whose tap led to the rebuild may still be handling it.
void discardPage(QWidget *page);

} // namespace lectorio
