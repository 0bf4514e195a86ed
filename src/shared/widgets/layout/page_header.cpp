/*
 * Builds a page's title row once, in the constructor, choosing between a back button and the
 * drawer toggle by whether there is a way back at that moment. Later changes touch only the title
 * and the spacing. On a page without a back button, a move or a show measures where the header
 * stands on its page and pads the row by what is lacking to the tab page inset. A resize of a
 * leading toggle refits the gap after it.
 */
#include "shared/widgets/layout/page_header.h"

#include "shared/navigation/router.h"
#include "shared/navigation/page_stack.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QPainter>

#include <algorithm>

namespace lectorio {

namespace {

class HeaderBackButton final : public TapSurface {
public:
    HeaderBackButton(std::function<void()> onTap, QWidget *parent = nullptr) : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("PageHeaderBack"));
        setFixedSize(PageHeader::kBackButtonSize, PageHeader::kBackButtonSize);
        setSemantics(this, QStringLiteral("Back"), true);
        setToolTip(QStringLiteral("Back"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (isPressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(AppColors::text(), 0.08));
            painter.drawEllipse(rect());
        }
        // A 24 px icon centred in the 44 px button: (44 - 24) / 2 leaves 10 on each side.
        paintIcon(painter, QRectF(10, 10, 24, 24), QStringLiteral("arrow_back"), std::nullopt, AppColors::text(), 24);
    }
};

} // namespace

PageHeader::PageHeader(QString title, double titleSize, Router &router, QWidget *trailing,
                       FeatureTourButton *tourButton, QWidget *parent)
    : PageHeader(std::move(title), titleSize, router, std::nullopt, trailing, tourButton, parent)
{
}

PageHeader::PageHeader(QString title, double titleSize, Router &router, QString wayBack)
    : PageHeader(std::move(title), titleSize, router, std::optional(std::move(wayBack)), nullptr, nullptr, nullptr)
{
}

PageHeader::PageHeader(QString title, double titleSize, Router &router, std::optional<QString> wayBack,
                       QWidget *trailing, FeatureTourButton *tourButton, QWidget *parent)
    : QWidget(parent), _router(&router), _tour(tourButton)
{
    // A given way back counts even when the router has nothing to pop, so a page opened directly
    // still gets its button.
    const bool canGoBack = router.canPop() || wayBack;
    _toggleAtEnd = !canGoBack && shellDrawerToggleTrailing(ShellMetrics::of(this));
    auto *layout = flushRow(this, 0);
    _tabPage = !canGoBack;
    if (canGoBack) {
        // The button holds its own guarded pointer, so a tap after the router is gone does
        // nothing. canPop is asked again at the tap, as the history may have changed since the
        // header was built: popping comes first, and the way back is used only when nothing can be
        // popped.
        _back = new HeaderBackButton([router = _router, wayBack] {
            if (!router)
                return;
            if (router->canPop())
                router->pop();
            else if (wayBack)
                router->go(*wayBack);
        });
        layout->addWidget(_back);
        layout->addSpacing(10);
    } else if (!_toggleAtEnd) {
        _toggle = new DrawerToggleButton;
        layout->addWidget(_toggle);
        _toggleGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        layout->addItem(_toggleGap);
        _toggle->installEventFilter(this);
        // The filter only hears later resizes, so the gap, created at zero, is fitted once by
        // hand.
        fitToggleGap();
    }
    auto *titleText = new KitText(title, {.font = kitFont(titleSize, 700), .colour = &AppColors::text, .wrap = false});
    titleText->setObjectName(QStringLiteral("PageHeaderTitle"));
    _title = titleText;
    if (tourButton) {
        // The title asks for just its text's width, which keeps the tour button right after it;
        // the stretch at the row's end takes what is left.
        titleText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(4);
        titleRow->addWidget(titleText, 0);
        titleRow->addWidget(tourButton, 0, Qt::AlignVCenter);
        titleRow->addStretch(1);
        layout->addLayout(titleRow, 1);
    } else {
        layout->addWidget(titleText, 1);
    }
    if (trailing) {
        layout->addSpacing(12);
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    if (_toggleAtEnd) {
        layout->addSpacing(12);
        _toggle = new DrawerToggleButton;
        layout->addWidget(_toggle);
    }
}

void PageHeader::setTitle(const QString &title) { _title->setText(title); }

namespace {

// The page a header heads: the content of the scroll area it scrolls in, or
// the page a page stack shows, or else its window.
const QWidget *pageOf(const QWidget &header)
{
    const QWidget *page = &header;
    // page trails one step behind up, so on reaching a scroll area's viewport it is the content
    // inside it, whose coordinates scroll along with the header.
    for (const QWidget *up = header.parentWidget(); up; page = up, up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up->parentWidget())
            && static_cast<const QAbstractScrollArea *>(up->parentWidget())->viewport() == up)
            return page;
        if (qobject_cast<const PageStack *>(up->parentWidget()) || up->isWindow())
            return up;
    }
    // Reached by a header without a parent, which then counts as its own page.
    return page;
}

} // namespace

void PageHeader::keepTabPageInset()
{
    if (!_tabPage || !layout())
        return;
    const QWidget *page = pageOf(*this);
    const QMargins laid = layout()->contentsMargins();
    // A header sliding away with the bar (above the page's top) keeps its inset.
    QPoint at = page == this ? QPoint() : mapTo(page, QPoint(0, 0));
    at = QPoint(std::max(0, at.x()), std::max(0, at.y()));
    // Only what the page does not already provide is added: a header standing 12 px from the left
    // edge gets a left margin of 8, and one 30 px in gets none. Right and bottom do not depend on
    // the position.
    const QMargins wanted(std::max(0, kTabPageInset.left() - at.x()), std::max(0, kTabPageInset.top() - at.y()),
                          kTabPageInset.right(), kTabPageInset.bottom());
    // Unchanged margins are not set again, so a mere move starts no new layout pass.
    if (wanted != laid)
        layout()->setContentsMargins(wanted);
}

void PageHeader::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    keepTabPageInset();
}

// Moves may have come before the header was put into its final page, so the inset is measured
// again once it is shown.
void PageHeader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepTabPageInset();
}

bool PageHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _toggle && event->type() == QEvent::Resize)
        fitToggleGap();
    return QWidget::eventFilter(watched, event);
}

// Needs both the toggle and its gap item; the filter that leads here is installed only where both
// are created.
void PageHeader::fitToggleGap()
{
    const int gap = _toggle->sizeHint().width() > 0 ? 10 : 0;
    if (_toggleGap->sizeHint().width() == gap)
        return;
    _toggleGap->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A spacer does not tell its layout that its size changed; without this the row would keep its
    // cached sizes.
    if (layout())
        layout()->invalidate();
}

} // namespace lectorio
