/*
 * Floats a column over its parent with a card of the reader's contents entries and, below it, an
 * optional footer. The card is not updated but rebuilt whole, when scrolling, new offsets from the
 * watch or a narrated index call for it. Each rebuild ends by sizing the rail within its parent
 * and bringing the current tile into sight. Control also runs the other way: a tapped tile moves
 * the reader, whose scroll bar then reports back here.
 */
#include "shared/widgets/navigation/contents/letter_index_rail.h"

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

LetterIndexRail::LetterIndexRail(QScrollArea &area, QList<LetterAnchorRef> anchors, QWidget *footer, QWidget *parent)
    : QWidget(parent), _area(&area), _anchors(std::move(anchors)), _footer(footer), _column(new QVBoxLayout(this)),
      _watch(new AnchorOffsetsWatch(area, _anchors, this))
{
    setObjectName(QStringLiteral("LetterIndexRail"));
    setFixedWidth(kWidth);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(12);
    if (_footer) {
        _column->addWidget(_footer);
        // The player grows when it plays: the rail grows with it.
        _footer->installEventFilter(this);
    }
    _column->addStretch(1);
    connect(area.verticalScrollBar(), &QScrollBar::valueChanged, this, &LetterIndexRail::_onScroll);
    // The range follows the heights of content and viewport, so the anchors may have moved, and
    // the progress has a new maximum to be taken against.
    connect(area.verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        _watch->scheduleRemeasure();
        _onScroll();
    });
    connect(_watch, &AnchorOffsetsWatch::changed, this, &LetterIndexRail::_rebuildCard);
    // Nothing is measured yet, so this first card takes entry 0 as current; the watch's changed
    // signal brings the next one.
    _rebuildCard();
}

void LetterIndexRail::placeIn(const QSize &host)
{
    // The card's height apart from the list. It has to agree with what _rebuildCard puts around
    // the list, or tiles are cut off or room is left empty.
    constexpr int kCardChrome = 6 + 40 + 4;
    // A host lower than 24 gives 0, not a negative height.
    const int height = std::clamp(host.height() - 24, 0, kMaxHeight);
    const int footerHeight = _footer ? _footer->sizeHint().height() : 0;
    const int gap = _card && _footer ? _column->spacing() : 0;
    int cardHeight = 0;
    if (_card && _list) {
        // The list shrinks to its tiles, within what the footer leaves.
        const int tiles = _list->widget() ? _list->widget()->sizeHint().height() : 0;
        // With a height of 500, a footer of 80 and a gap of 12, the list may take 500 - 80 - 12 -
        // 50 = 358. Tiles 200 high in all make the list 200, the card 250 and the rail 342.
        const int listHeight = std::max(0, std::min(tiles, height - footerHeight - gap - kCardChrome));
        _list->setFixedHeight(listHeight);
        cardHeight = kCardChrome + listHeight;
        _card->setFixedHeight(cardHeight);
    }
    setFixedHeight(std::min(height, cardHeight + gap + footerHeight));
    move(host.width() - kWidth - 16, 8);
    raise();
}

bool LetterIndexRail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _footer && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) && parentWidget())
        placeIn(parentWidget()->size());
    return QWidget::eventFilter(watched, event);
}

void LetterIndexRail::setAnchors(QList<LetterAnchorRef> anchors)
{
    _anchors = std::move(anchors);
    _watch->setAnchors(_anchors);
}

void LetterIndexRail::jumpTo(int index)
{
    if (index < 0 || index >= _anchors.size())
        return;
    // A copy, because onTap runs outside code that may replace _anchors while the entry is still
    // in use.
    const LetterAnchorRef anchor = _anchors[index];
    if (anchor.onTap)
        anchor.onTap();
    if (_area)
        jumpReaderToAnchor(*_area, anchor);
}

void LetterIndexRail::setNarratedIndex(std::optional<int> index)
{
    // An index outside the list counts as no narration, and the scroll position decides the
    // current entry again.
    if (index && (*index < 0 || *index >= _anchors.size()))
        index.reset();
    if (index == _narrated)
        return;
    _narrated = index;
    _rebuildCard();
}

int LetterIndexRail::_currentIndex(double pixels) const
{
    // The reader scrolls the narrated paragraph to a little below the top,
    // so the scroll alone would name an entry above the one being read.
    return _narrated.value_or(currentAnchorIndex(_watch->offsets(), int(_anchors.size()), pixels));
}

void LetterIndexRail::_onScroll()
{
    if (!_area)
        return;
    const auto [maximum, pixels] = railScrollMetrics(*_area);
    const double progress = readingProgress(maximum, pixels);
    const int index = _currentIndex(pixels);
    // A rebuild replaces every tile, so small scroll steps are skipped until the entry changes or
    // the progress has moved by 0.004, which is 20 pixels in a range of 5000.
    if (index == _activeIndex && std::abs(progress - _progress) < 0.004)
        return;
    _rebuildCard();
}

void LetterIndexRail::_rebuildCard()
{
    ++_rebuilds;
    // This does not go round forever: when the new measures equal the last ones, the watch emits
    // nothing and no further rebuild follows.
    if (!_watch->complete())
        _watch->scheduleRemeasure();
    const auto [maximum, pixels] = _area ? railScrollMetrics(*_area) : std::pair{0.0, 0.0};
    _progress = readingProgress(maximum, pixels);
    _activeIndex = _currentIndex(pixels);
    // Read before the old list is deleted, so that the new one can start from the same place.
    const int listScroll = _list ? _list->verticalScrollBar()->value() : 0;
    // The list and its tiles are children of the card and go with it, so the pointers to them are
    // dropped before anything can use them.
    delete _card;
    _card = nullptr;
    _list = nullptr;
    _tiles.clear();
    if (!_anchors.isEmpty()) {
        _card = new DecoratedBox([] {
            return BoxDecoration{.color = AppColors::surface(), .borderColor = AppColors::border(), .radii = CornerRadii::all(16)};
        });
        _card->setObjectName(QStringLiteral("LetterIndexCard"));
        auto *inner = paddedColumn(_card, QMargins(0, 6, 0, 0), 4);
        inner->addWidget(new LetterIndexHeader(_activeIndex, int(_anchors.size()), _progress));
        _list = new QScrollArea;
        makePlainVerticalScroll(*_list);
        // A tile's callback and the timer it starts run later, so they hold a guarded pointer that
        // turns null if the rail is destroyed.
        QPointer<LetterIndexRail> self(this);
        _list->setWidget(letterIndexList(_anchors, _activeIndex, [self](int i) {
            // The tap rebuilds the rail: jump after it returns.
            QTimer::singleShot(0, self, [self, i] {
                if (self)
                    self->jumpTo(i);
            });
        }, _tiles));
        _list->widget()->setAutoFillBackground(false);
        fitPageToViewportWidth(*_list);
        inner->addWidget(_list);
        // Position 0 keeps the card above the footer and the stretch, which stay in the column
        // across rebuilds.
        _column->insertWidget(0, _card);
        // Shown at once; the layout would show it only a turn later, leaving a gap where the old
        // card was.
        _card->show();
        _list->verticalScrollBar()->setValue(listScroll);
    }
    if (parentWidget())
        placeIn(parentWidget()->size());
    _revealInRail(_activeIndex);
}

void LetterIndexRail::_revealInRail(int index)
{
    // A rebuild while a reveal ran puts the list back where it was: reveal again when the entry is out of sight.
    QWidget *shown = _tiles.value(index);
    // The whole tile has to lie within the viewport; one that is partly cut counts as out of
    // sight.
    const bool inSight = shown && _list && _list->widget()
        && _list->viewport()->rect().contains(QRect(shown->mapTo(_list->viewport(), QPoint(0, 0)), shown->size()));
    if (index == _lastRevealed && inSight)
        return;
    _lastRevealed = index;
    // Waits a turn so that the new tiles have been laid out. The tile is looked up again by index
    // then, because another rebuild may have deleted the one seen here.
    QTimer::singleShot(0, this, [self = QPointer<LetterIndexRail>(this), index] {
        if (!self || !self->_list)
            return;
        QWidget *tile = self->_tiles.value(index);
        if (!tile)
            return;
        const int centre = tile->mapTo(self->_list->widget(), QPoint(0, tile->height() / 2)).y();
        // Centres the tile as far as the range allows. In a viewport 300 high a centre at 430
        // scrolls to 280, while one at 100 gives -50 and is held at 0.
        const int target = std::clamp(centre - self->_list->viewport()->height() / 2, 0,
                                      self->_list->verticalScrollBar()->maximum());
        animateReaderScroll(*self->_list, target, std::chrono::milliseconds(250), QEasingCurve::OutQuad);
    });
}

} // namespace lectorio
