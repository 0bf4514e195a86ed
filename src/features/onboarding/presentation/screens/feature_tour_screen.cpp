/*
 * Builds a tour's slides and picks a layout by their number: several share a carousel with a
 * footer, a single one fills the column alone. The footer's button calls _advance, which asks the
 * page controller to turn; the carousel then reports the new page to onPageChanged, where
 * _currentIndex and the footer's label are updated. The close button, Escape, the Back key and
 * advancing from the last slide all end in _close, which leaves through the router.
 */
#include "features/onboarding/presentation/screens/feature_tour_screen.h"

#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr auto kTourPageTurn = std::chrono::milliseconds(460);
constexpr int kTourColumnMaxWidth = 960;
constexpr int kTourBarTarget = 44;

// Gives one key per slide, in slide order.
QStringList tintKeysOf(const QList<TourSlide> &slides)
{
    QStringList keys;
    for (TourSlide slide : slides)
        keys.append(tourSlideTintKey(slide));
    return keys;
}

} // namespace

// The row takes ownership of both widgets when they are added, so they are created without a
// parent.
_TopBar::_TopBar(const QString &title, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent),
      _close(new PaintedIconButton(QSize(kTourBarTarget, kTourBarTarget),
                                   {.icon = QStringLiteral("close"), .iconSize = 24, .iconColour = AppColors::text()},
                                   std::move(onClose))),
      _title(new KitText(title, {.font = kitFont(13, 700, 0.3), .colour = &AppColors::textSecondary, .wrap = false,
                                 .alignment = Qt::AlignCenter}))
{
    setObjectName(QStringLiteral("FeatureTourTopBar"));
    _title->setObjectName(QStringLiteral("FeatureTourTitle"));
    _close->setObjectName(QStringLiteral("FeatureTourClose"));
    _close->setTip(QStringLiteral("Close"));
    auto *row = paddedRow(this, QMargins(8, 8, 8, 4), 0);
    row->addWidget(_close);
    row->addWidget(_title, 1);
    // An empty strip as wide as the close button balances it: with 44 px on both sides, the title
    // centres on the bar and not on the space right of the button.
    row->addSpacing(kTourBarTarget);
}

FeatureTourScreen::FeatureTourScreen(FeatureTour tour, QPointer<Router> router, QWidget *parent)
    : FeatureTourScreen(featureTourLabel(tour), featureTourSlides(tour), std::move(router), parent)
{
}

// The order of the members matters here: the backdrop's initialiser reads _pageController and
// _slideKinds, so both are declared before it. The column is created after the backdrop and
// therefore stacks above it.
FeatureTourScreen::FeatureTourScreen(const QString &label, QList<TourSlide> slides, QPointer<Router> router,
                                     QWidget *parent)
    : QWidget(parent), _router(std::move(router)), _slideKinds(std::move(slides)),
      _pageController(new PageViewController(this, 0)),
      _backdrop(new WelcomeSlideTintBackdrop(_pageController, tintKeysOf(_slideKinds), this)), _column(new QWidget(this)),
      _topBar(new _TopBar(QStringLiteral("About ") + label, [this] { _close(); }))
{
    setObjectName(QStringLiteral("FeatureTourScreen"));
    // Keys reach keyPressEvent while the focus is in this screen, so it accepts focus by Tab and
    // by click as well as from showEvent.
    setFocusPolicy(Qt::StrongFocus);
    for (TourSlide kind : std::as_const(_slideKinds))
        if (QWidget *slide = buildTourSlide(kind))
            _slideViews.append(slide);
    auto *layout = flushColumn(_column, 0);
    layout->addWidget(_topBar);
    // With one slide there is nothing to page through: _carousel and _footer stay null, and code
    // that uses them has to allow for that.
    if (_slideViews.size() > 1) {
        _carousel = new WelcomeCarousel(_pageController, [this](int index) { onPageChanged(index); }, _slideViews);
        _footer = new WelcomeFooter(_pageController, 0, int(_slideViews.size()), [this] { _advance(); }, {}, {});
        _footer->setLabel(QStringLiteral("Next"));
        layout->addWidget(_carousel, 1);
        layout->addWidget(_footer);
    } else if (!_slideViews.isEmpty()) {
        layout->addWidget(_slideViews.constFirst(), 1);
    } else {
        layout->addStretch(1);
    }
}

void FeatureTourScreen::resizeEvent(QResizeEvent *)
{
    // The backdrop and the column overlap and are in no layout, so both are sized by hand.
    _backdrop->setGeometry(rect());
    _column->setGeometry(rect());
    // The bar keeps to the centred column; the slides centre their own
    // narrower content, so that their scroll bars sit at the window's edge.
    const int side = std::max(0, (width() - kTourColumnMaxWidth) / 2);
    // Example: a window 1200 px wide gives (1200 - 960) / 2 = 120 px at either side; at 800 px the
    // negative result is raised to 0.
    _topBar->setContentsMargins(side, 0, side, 0);
}

void FeatureTourScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::background());
}

void FeatureTourScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        _close();
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}

void FeatureTourScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The button that opened the tour is gone with its page: the keys (Escape) come here.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void FeatureTourScreen::onPageChanged(int index)
{
    // Set before the label is chosen, because _onLastSlide reads it.
    _currentIndex = index;
    if (_footer)
        _footer->setLabel(_onLastSlide() ? QStringLiteral("Done") : QStringLiteral("Next"));
}

void FeatureTourScreen::_advance()
{
    // _currentIndex is left alone here and follows once the carousel reports the turn. With three
    // slides, indexes 0 and 1 move on and index 2 closes the tour.
    if (_currentIndex < _slideKinds.size() - 1)
        _pageController->animateToPage(_currentIndex + 1, kTourPageTurn, QEasingCurve::InOutCubic);
    else
        _close();
}

void FeatureTourScreen::_close()
{
    // The guarded pointer turns null when the router is destroyed; closing then does nothing.
    if (!_router)
        return;
    // A tour opened as the first location has nothing beneath it to return to, so it goes to the
    // Bible instead.
    if (_router->canPop())
        _router->pop();
    else
        _router->go(QStringLiteral("/bible"));
}

} // namespace lectorio
