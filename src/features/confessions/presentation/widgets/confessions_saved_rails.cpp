/*
 * Shows saved sections and saved documents as two sideways rails, each with a footer of page dots,
 * a count and a "See all" button. The sections rail lays out its own cards: filtered wheel and
 * drag events go to a PageViewController, whose signals move the cards and the dots. The documents
 * rail leaves scrolling to its row's scroll area and works out the dots from the scroll bar. With
 * an empty list either rail shrinks to zero height and builds no children.
 */
#include "features/confessions/presentation/widgets/confessions_saved_rails.h"

#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "features/confessions/presentation/widgets/confessions_featured_row.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// A page narrower than the viewport lets the next card peek in: at 400 pixels a page is 368 wide,
// the next one starts at 378, and 22 pixels of it show.
constexpr double kSavedPageShare = 0.92;
constexpr int kSavedPageGap = 10;

class SeeAllButton final : public TapSurface {
public:
    explicit SeeAllButton(std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setObjectName(QStringLiteral("ConfessionsSeeAll"));
        setFixedSize(78, 28);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(AppColors::primary());
        painter.setFont(kitFont(13, 700));
        // The text gets the width less 18 pixels and is aligned right, so it ends where the
        // chevron begins.
        painter.drawText(QRectF(0, 0, width() - 18, height()), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("See all"));
        paintIcon(painter, QRectF(width() - 18, (height() - 18) / 2.0, 18, 18), QStringLiteral("chevron_right"),
                  std::nullopt, AppColors::primary(), 18);
    }
};

} // namespace

class ConfessionsSavedStripFooter::Dots final : public QWidget {
public:
    Dots() { setFixedHeight(6); }
    void set(int count, int active)
    {
        _count = count;
        // The inner max keeps the upper bound at 0 for an empty strip, as std::clamp is undefined
        // when its upper bound lies below the lower one.
        _active = std::clamp(active, 0, std::max(0, count - 1));
        // One wide dot of 16, the rest 6 each, with gaps of 5: four dots need 16 + 18 + 15 = 49
        // pixels. A single page needs no dots and takes no width.
        setFixedWidth(_count > 1 ? 16 + (_count - 1) * 6 + (_count - 1) * 5 : 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_count <= 1)
            return;
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        double x = 0;
        for (int i = 0; i < _count; ++i) {
            const bool on = i == _active;
            QColor colour = AppColors::primary();
            if (!on)
                colour.setAlphaF(0.28);
            painter.setBrush(colour);
            const double w = on ? 16 : 6;
            painter.drawRoundedRect(QRectF(x, 0, w, 6), 3, 3);
            // These steps must match the width worked out in set, or the last dot is cut off.
            x += w + 5;
        }
    }

private:
    int _count = 0;
    int _active = 0;
};

ConfessionsSavedStripFooter::ConfessionsSavedStripFooter(int dots, int active, const QString &label,
                                                         std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent), _dots(dots), _active(active), _label(label), _onSeeAll(std::move(onSeeAll))
{
    setObjectName(QStringLiteral("ConfessionsSavedStripFooter"));
    auto *row = paddedRow(this, QMargins(0, 8, 0, 0), 8);
    _dotsView = new Dots;
    row->addWidget(_dotsView, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(new KitText(label, {.font = kitFont(12, 600), .colour = &AppColors::textMuted, .wrap = false}), 0,
                   Qt::AlignVCenter);
    row->addWidget(new SeeAllButton([this] { seeAll(); }));
    // Comes last because it passes the values on to _dotsView, which has to exist by then.
    setDots(dots, active);
}

void ConfessionsSavedStripFooter::setDots(int dots, int active)
{
    _dots = dots;
    _active = std::clamp(active, 0, std::max(0, dots - 1));
    _dotsView->set(dots, active);
}

void ConfessionsSavedStripFooter::seeAll()
{
    if (_onSeeAll)
        _onSeeAll();
}

ConfessionsSavedSectionsRail::ConfessionsSavedSectionsRail(
    QList<ConfessionSavedSection> items, std::function<void(const ConfessionDocument &, const ConfessionSection &)> onOpen,
    std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent), _items(std::move(items))
{
    setObjectName(QStringLiteral("ConfessionsSavedSectionsRail"));
    auto *layout = flushColumn(this, 0);
    if (_items.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    _viewport = new QWidget;
    _viewport->setFixedHeight(kHeight);
    _viewport->installEventFilter(this);
    for (const ConfessionSavedSection &item : std::as_const(_items)) {
        auto *card = new ConfessionSavedSectionCard(item.document, item.section, [onOpen, item] {
            if (onOpen)
                onOpen(item.document, item.section);
        }, QMargins(), true, _viewport);
        // Mouse events go to the card under the pointer before its parent, so a filter on the
        // viewport alone would miss drags that start on a card.
        card->installEventFilter(this);
        _cards.push_back(card);
    }
    layout->addWidget(_viewport);
    _controller = new PageViewController(this);
    _controller->setPageCount(int(_items.size()));
    connect(_controller, &PageViewController::positionChanged, this, &ConfessionsSavedSectionsRail::place);
    // The handler uses _footer, which is created further down, so nothing may turn the page before
    // the constructor has finished.
    connect(_controller, &PageViewController::pageChanged, this, [this](int page) {
        _page = page;
        // With more items than kMaxDots, every page from kMaxDots - 1 onwards lights the last dot.
        _footer->setDots(std::clamp(int(_items.size()), 1, kMaxDots), std::min(page, kMaxDots - 1));
    });
    const int count = int(_items.size());
    _footer = new ConfessionsSavedStripFooter(std::clamp(count, 1, kMaxDots), 0,
                                              QString::number(count) + QStringLiteral(" saved"), std::move(onSeeAll));
    layout->addWidget(_footer);
}

// Position is counted in pages and may be fractional while a page turns. With pages of 368 and a
// gap of 10, position 0.5 puts card 0 at -189 and card 1 at 189.
void ConfessionsSavedSectionsRail::place(double position)
{
    if (!_viewport)
        return;
    const int pageWidth = int(_viewport->width() * kSavedPageShare);
    for (int i = 0; i < _cards.size(); ++i) {
        const double x = (i - position) * (pageWidth + kSavedPageGap);
        _cards[i]->setGeometry(int(std::lround(x)), 0, pageWidth, kHeight);
    }
}

bool ConfessionsSavedSectionsRail::eventFilter(QObject *watched, QEvent *event)
{
    // The page width depends on the viewport, so each resize places the cards again; page 0 stands
    // in until the controller exists.
    if (watched == _viewport && event->type() == QEvent::Resize)
        place(_controller ? _controller->page() : 0);
    if (watched == _viewport && event->type() == QEvent::Wheel && _controller) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Sideways wheel movement turns pages; a purely vertical one gives 0 here and passes on,
        // leaving it to whatever scrolls around the rail.
        const int delta = wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : 0;
        if (delta != 0) {
            // A negative delta leads to the next page. The upper bound is never below 0, because
            // the filter is not installed for an empty list.
            const int target = std::clamp(_page + (delta < 0 ? 1 : -1), 0, int(_items.size()) - 1);
            _controller->animateToPage(target, std::chrono::milliseconds(280), QEasingCurve::OutCubic);
            return true;
        }
    }
    // A sideways drag over a card turns the page instead of tapping it.
    if (_controller && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The minimum of 1 avoids dividing by zero while the viewport has no width.
        const double pageWidth = std::max(1.0, _viewport->width() * kSavedPageShare);
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            const double x = mouse->globalPosition().x();
            // The first move with the button held just records where the drag starts. Later ones
            // pass on the distance since the previous move as a share of a page: with a page of
            // 368, going from 300 to 116 drags by 184 / 368 = 0.5 towards the next page.
            if (_dragFrom && std::abs(x - *_dragFrom) > 0) {
                _controller->dragBy((*_dragFrom - x) / pageWidth);
                _dragFrom = x;
                return true;
            }
            _dragFrom = x;
        } else if (event->type() == QEvent::MouseButtonRelease && _dragFrom) {
            // Read before endDrag, so that the answer reflects the drag and not what ending it
            // sets off. A release without movement falls through to the card and can count as a
            // tap.
            const bool moved = _controller->isMoving();
            _dragFrom.reset();
            _controller->endDrag(0);
            if (moved)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ConfessionsSavedDocumentsRail::ConfessionsSavedDocumentsRail(QList<ConfessionDocument> documents, bool desktop,
                                                             std::function<void(const ConfessionDocument &)> onOpen,
                                                             std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionsSavedDocumentsRail"));
    auto *layout = flushColumn(this, 0);
    if (documents.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    // Taken before the list is moved into the row, after which its size can no longer be relied
    // on.
    const int count = int(documents.size());
    _row = new ConfessionsFeaturedRow(std::move(documents), desktop, std::move(onOpen));
    layout->addWidget(_row);
    _footer = new ConfessionsSavedStripFooter(0, 0, QString::number(count) + QStringLiteral(" saved"), std::move(onSeeAll));
    layout->addWidget(_footer);
    if (QScrollArea *rail = _row->rail()) {
        connect(rail->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ConfessionsSavedDocumentsRail::_syncDots);
        // The range changes when the viewport or the content is resized, which alters the number
        // of pages even if nobody scrolls.
        connect(rail->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ConfessionsSavedDocumentsRail::_syncDots);
        // During construction the layout has not yet given the scroll area its final size, so the
        // first count waits for a deferred call.
        deferCall(this, [this] { _syncDots(); });
    }
}

void ConfessionsSavedDocumentsRail::_syncDots()
{
    QScrollArea *rail = _row ? _row->rail() : nullptr;
    if (!rail)
        return;
    const double visible = rail->viewport()->width();
    // A viewport without width would make the divisions below meaningless.
    if (visible <= 0)
        return;
    const double maxExtent = rail->horizontalScrollBar()->maximum();
    // The scroll maximum plus the visible width is the full content width. With 400 visible and a
    // maximum of 800 that is 1200 / 400 = 3 pages before the cap, and a scroll value of 800
    // selects index 2, the last one.
    const int pages = std::clamp(int(std::ceil((maxExtent + visible) / visible)), 1, ConfessionsSavedSectionsRail::kMaxDots);
    const int active = std::clamp(int(std::lround(rail->horizontalScrollBar()->value() / visible)), 0, pages - 1);
    // Scrolling reports many values within one page, and these leave the footer untouched.
    if (pages == _pages && active == _active)
        return;
    _pages = pages;
    _active = active;
    _footer->setDots(pages, active);
}

} // namespace lectorio
