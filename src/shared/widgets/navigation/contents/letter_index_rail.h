#pragma once

// The wide readers' contents card at the top right beside the text: it
// follows the scroll (current entry and progress), keeps the current entry in
// view, jumps on a tap, and holds an optional footer (the reader's player).

#include "shared/widgets/navigation/contents/letter_index_anchors.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class LetterIndexHeader;

class LetterIndexRail final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 248;
    static constexpr int kMaxHeight = 720;

    LetterIndexRail(QScrollArea &area, QList<LetterAnchorRef> anchors, QWidget *footer = nullptr,
                    QWidget *parent = nullptr);

    [[nodiscard]] int activeIndex() const { return _activeIndex; }
    [[nodiscard]] double progress() const { return _progress; }
    [[nodiscard]] QWidget *footer() const { return _footer; }
    [[nodiscard]] QWidget *card() const { return _card; }
    [[nodiscard]] QWidget *tile(int index) const { return _tiles.value(index); }
    [[nodiscard]] QScrollArea *list() const { return _list; }
    [[nodiscard]] int rebuildCount() const { return _rebuilds; }
    // Places the rail at the top right of a host of that size.
    void placeIn(const QSize &host);
    // Runs the anchor's action, then scrolls the reader to it.
    void jumpTo(int index);
    // The same entries over views rebuilt since: measured again, the rail kept.
    void setAnchors(QList<LetterAnchorRef> anchors);
    [[nodiscard]] const QList<LetterAnchorRef> &anchors() const { return _anchors; }
    // The entry being narrated, which is the current one while it is set;
    // none gives the current entry back to the scroll.
    void setNarratedIndex(std::optional<int> index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _onScroll();
    void _rebuildCard();
    void _revealInRail(int index);
    [[nodiscard]] int _currentIndex(double pixels) const;

    QPointer<QScrollArea> _area;
    QList<LetterAnchorRef> _anchors;
    QWidget *_footer;
    QVBoxLayout *_column;
    QWidget *_card = nullptr;
    QScrollArea *_list = nullptr;
    QHash<int, QPointer<QWidget>> _tiles;
    AnchorOffsetsWatch *_watch;
    int _activeIndex = 0;
    std::optional<int> _narrated;
    double _progress = 0;
    int _lastRevealed = -1;
    int _rebuilds = 0;
};

} // namespace lectorio
