#pragma once

// The scrolling frame of a journal reading page: every item laid out in one
// column (so each anchor can be measured and jumped to), with the readers'
// contents aids over it: the quick scroller, the back-to-top button and,
// with more than one anchor, the "Contents" pill.

#include "shared/widgets/navigation/contents/letter_anchor_ref.h"

#include <QList>
#include <QMargins>
#include <QWidget>

class QScrollArea;

namespace lectorio {

class LetterBackToTopFab;
class LetterIndexFab;
class LetterQuickScroller;

class JournalReaderScroll final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAidInset = 16;

    JournalReaderScroll(QList<LetterAnchorRef> anchors, const QList<QWidget *> &children, QMargins spacing,
                        QWidget *parent = nullptr);

    [[nodiscard]] const QList<LetterAnchorRef> &anchors() const { return _anchors; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // Null without anchors.
    [[nodiscard]] LetterQuickScroller *quickScroller() const { return _quick; }
    // Null with one anchor or none.
    [[nodiscard]] LetterIndexFab *contentsButton() const { return _contents; }
    [[nodiscard]] LetterBackToTopFab *backToTopButton() const { return _toTop; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeAids();

    QList<LetterAnchorRef> _anchors;
    QScrollArea *_scroll;
    LetterQuickScroller *_quick = nullptr;
    LetterIndexFab *_contents = nullptr;
    LetterBackToTopFab *_toTop;
};

} // namespace lectorio
