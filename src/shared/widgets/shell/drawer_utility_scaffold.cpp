/*
 * Builds a page from a fixed title bar and a scrolling column, and a card to stack in such a
 * column. The constructor calls buildTitleBar and then buildBody, which fill a flush column where
 * the body takes the spare height. Widgets handed in through the options are placed only if set.
 * The scroll view and the overlay share one OverlayStack, which sizes both by hand instead of
 * through a layout.
 */
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/assistant_orb_clearance.h"

#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Keeps the overlay over the whole body area as it resizes.
class OverlayStack final : public QWidget {
public:
    // The overlay is parented after the scroll view and raised, so it stays in front. The scroll
    // view must not be null, while the overlay may be.
    OverlayStack(QWidget *scroll, QWidget *overlay) : _scroll(scroll), _overlay(overlay)
    {
        scroll->setParent(this);
        if (overlay) {
            overlay->setParent(this);
            overlay->raise();
        }
    }
    // There is no layout here to work out a size, so the scroll view's hint is passed on.
    [[nodiscard]] QSize sizeHint() const override { return _scroll->sizeHint(); }

protected:
    bool event(QEvent *event) override
    {
        // Show is handled too, so that both children have the full area when the stack first
        // appears, whatever resizes came before.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            _scroll->setGeometry(rect());
            if (_overlay)
                _overlay->setGeometry(rect());
        }
        return QWidget::event(event);
    }

private:
    QWidget *_scroll;
    QWidget *_overlay;
};

} // namespace

DrawerUtilityScaffold::DrawerUtilityScaffold(DrawerUtilityScaffoldOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    setObjectName(QStringLiteral("DrawerUtilityScaffold"));
    auto *layout = flushColumn(this, 0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildBody(), 1);
}

// Picks the start of the bar in order: the caller's leading widget, else a back button, else plain
// space. canPop is asked once, while the page is built, so the button doesn't come or go later
// with the router's history.
QWidget *DrawerUtilityScaffold::buildTitleBar()
{
    _titleBar = new QWidget;
    _titleBar->setObjectName(QStringLiteral("DrawerUtilityTitleBar"));
    _titleBar->setFixedHeight(kTitleBarHeight);
    auto *bar = paddedRow(_titleBar, QMargins(8, 0, 16, 0), 4);
    if (_options.leading) {
        bar->addWidget(_options.leading, 0, Qt::AlignVCenter);
    } else if (_options.router && _options.router->canPop()) {
        // The lambda holds a copy of the QPointer, which turns null if the router is destroyed
        // first, hence the test at click time.
        _back = new RoundIconButton(QStringLiteral("arrow_back"), 22, 44, QStringLiteral("Back"), false,
                                    [router = _options.router] { if (router) router->pop(); });
        _back->setObjectName(QStringLiteral("DrawerUtilityBack"));
        bar->addWidget(_back, 0, Qt::AlignVCenter);
    } else {
        // Together with the bar's left margin of 8 this starts the title at 20, in line with
        // kSideMargin below.
        bar->addSpacing(12);
    }
    // The stretch of 1 gives the title the spare width and so pushes a trailing widget to the far
    // end.
    bar->addWidget(new KitText(_options.title, {.font = kitFont(20, 700), .colour = &AppColors::text, .wrap = false}), 1,
                   Qt::AlignVCenter);
    if (_options.trailing)
        bar->addWidget(_options.trailing, 0, Qt::AlignVCenter);
    keepClearOfAssistantOrb(*_titleBar);
    return _titleBar;
}

QWidget *DrawerUtilityScaffold::buildBody()
{
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("DrawerUtilityScroll"));
    makeFramelessVerticalScroll(*_scroll);
    _scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("DrawerUtilityColumn"));
    // With a header the top margin moves to the header's own layout; keeping it here as well would
    // open a second gap of 12 below the header.
    auto *inner = paddedColumn(column, QMargins(kSideMargin, _options.header ? 0 : kTopMargin, kSideMargin, kBottomMargin), 0);
    if (_options.child)
        inner->addWidget(_options.child);
    // Keeps a short child at the top when the viewport is taller than the content.
    inner->addStretch(1);
    // setWidget turns the column's background filling on, so the call that turns it off has to
    // come after this one.
    _scroll->setWidget(column);
    // The scroll area fills its widget by default; the page's own background shows through instead.
    column->setAutoFillBackground(false);

    _stack = new OverlayStack(_scroll, _options.overlay);
    if (!_options.header)
        return _stack;
    // The header stands outside the stack, so it neither scrolls nor gets covered by the overlay.
    auto *body = new QWidget;
    auto *layout = flushColumn(body, 0);
    auto *header = new QWidget;
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, 0);
    headerLayout->addWidget(_options.header);
    layout->addWidget(header);
    layout->addWidget(_stack, 1);
    return body;
}

void DrawerUtilityScaffold::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppColors::background());
}

BoxDecoration DrawerUtilitySection::sectionDecoration() { return stainedGlassCardDecoration(16); }

// A null child is allowed and leaves a card with only its title.
DrawerUtilitySection::DrawerUtilitySection(const QString &title, QWidget *child, QWidget *parent)
    : DecoratedBox(&DrawerUtilitySection::sectionDecoration, parent), _title(title), _child(child)
{
    setObjectName(QStringLiteral("DrawerUtilitySection:") + title);
    auto *layout = paddedColumn(this, QMargins(16, 16, 16, 16), 12);
    layout->addWidget(new KitText(title, {.font = kitFont(16, 700), .colour = &AppColors::text}));
    if (child)
        layout->addWidget(child);
}

} // namespace lectorio
