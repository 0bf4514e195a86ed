/*
 * Shows the devotional set-up as a carousel of questions over a footer, and saves the answers as
 * the user's profile. A chosen option goes through _choose into _answers, and the affected pages
 * are refreshed from there. The footer's next button turns the page until the last one, where it
 * submits; skipping submits a default profile from any page. Both ways end in saveAndLeave, which
 * leaves for the welcome screen after a successful save and otherwise unlocks the footer for
 * another try. The _submitting flag lets only one save run at a time.
 */
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"

#include "services/devotional/progress/devotional_profile_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "features/onboarding/presentation/widgets/devotional_setup_footer.h"
#include "features/onboarding/presentation/widgets/devotional_setup_question.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "platform/motion_preference.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Page numbers also index _answers, so this must equal the number of answers, which is four.
constexpr int kSetupPages = 4;
constexpr auto kSetupPageTurn = std::chrono::milliseconds(380);

// The pages away from the viewed position shrink by 6 % and fade to 60 %.
WelcomeSlideTransition::Look _parallax(int index, double page)
{
    WelcomeSlideTransition::Look look;
    // Pages further than one away look like direct neighbours. With the view halfway between pages
    // 1 and 2, at 1.5, page 2 has a delta of 0.5, a scale of 0.97 and an opacity of 0.8.
    look.delta = std::clamp(double(index) - page, -1.0, 1.0);
    const double d = std::abs(look.delta);
    look.scale = 1.0 - 0.06 * d;
    look.opacity = 1.0 - 0.4 * d;
    return look;
}

} // namespace

DevotionalSetupScreen::DevotionalSetupScreen(Deps deps, QWidget *parent)
    : QWidget(parent), _deps(std::move(deps)), _pager(new PageViewController(this))
{
    setObjectName(QStringLiteral("DevotionalSetupScreen"));
    _deps.telemetry.stepReached(QStringLiteral("personalize"));
    for (int page = 0; page < kSetupPages; ++page) {
        // The carousel is given these holders, not the questions, so a question can be replaced
        // later without touching the carousel's pages. Each holder must be in _pages before
        // refreshQuestion fills it.
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        _pages.append(holder);
        refreshQuestion(page);
    }
    _carousel = new WelcomeCarousel(_pager, [this](int page) { onPageChanged(page); }, _pages, nullptr, &_parallax);
    _footer = new DevotionalSetupFooter(kSetupPages, _currentPage, _submitting, [this] { _next(); },
                                        [this] { _skip(); });
    auto *layout = flushColumn(this, 0);
    layout->addWidget(_carousel, 1);
    layout->addWidget(_footer);
}

DevotionalSetupScreen::~DevotionalSetupScreen() = default;

DevotionalSetupQuestion *DevotionalSetupScreen::question(int page) const
{
    // A page outside the list gives a null holder and so a null question. The search stays with
    // direct children, since the holder's layout makes the question exactly that.
    QWidget *holder = _pages.value(page);
    return holder ? holder->findChild<DevotionalSetupQuestion *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void DevotionalSetupScreen::refreshQuestion(int page)
{
    const DevotionalSetupQ shown = devotionalSetupQuestionShown(page, _answers);
    // Limits only the selection on display and leaves _answers alone: an answer of 5 with two
    // options would show as 1.
    const int selected = std::clamp(_answers[std::size_t(page)], 0, int(shown.options.size()) - 1);
    if (DevotionalSetupQuestion *current = question(page)) {
        // An unchanged question keeps its widget and only moves the selection; new options or a
        // new subtitle need a new widget.
        if (current->question().options == shown.options && current->question().subtitle == shown.subtitle) {
            current->setSelected(selected);
            return;
        }
        // Deleted at once, which also takes it out of the layout, so question(page) can find only
        // the fresh one.
        delete current;
    }
    auto *fresh = new DevotionalSetupQuestion(shown, selected, [this, page](int option) { _choose(page, option); });
    _pages[page]->layout()->addWidget(fresh);
}

void DevotionalSetupScreen::_choose(int page, int option)
{
    // This runs inside the callback of the question just tapped. That question's options and
    // subtitle must therefore not depend on its own answer, or the refresh below would delete the
    // widget in the middle of its call.
    _answers = devotionalSetupChoose(_answers, page, option);
    // Later pages can depend on this answer: moving the depth on page 2 away from a full chapter
    // cuts page 3 from eight reading modes to two. Earlier pages do not change.
    for (int i = page; i < kSetupPages; ++i)
        refreshQuestion(i);
}

void DevotionalSetupScreen::onPageChanged(int page)
{
    _currentPage = page;
    _footer->setState(_currentPage, _submitting);
}

void DevotionalSetupScreen::_next()
{
    if (_submitting)
        return;
    // Pages 0 to 2 move on, and page 3 submits. The answers are applied to the profile the store
    // holds at this moment.
    if (_currentPage >= kSetupPages - 1) {
        _submit(_profileFromAnswers(_deps.profiles.profile(), _answers));
        return;
    }
    // _currentPage is not changed here; it follows when the carousel reports the new page to
    // onPageChanged.
    if (MotionPreference::instance().animationsDisabled())
        _pager->jumpToPage(_currentPage + 1);
    else
        _pager->animateToPage(_currentPage + 1, kSetupPageTurn, QEasingCurve::OutCubic);
}

void DevotionalSetupScreen::_skip()
{
    if (!_submitting)
        _submit(devotionalSetupSkippedProfile());
}

void DevotionalSetupScreen::setSubmitting(bool submitting)
{
    _submitting = submitting;
    _footer->setState(_currentPage, _submitting);
}

void DevotionalSetupScreen::_submit(DevotionalProfile profile)
{
    // Comes before the coroutine starts, so the footer is locked before the save begins.
    setSubmitting(true);
    startDetached(saveAndLeave(this, std::move(profile)));
}

// Works through a weak pointer to the screen, because the user may leave while the save is
// pending. The screen is read without a check only before the first await, while its caller is
// still alive.
QCoro::Task<> DevotionalSetupScreen::saveAndLeave(QPointer<DevotionalSetupScreen> screen, DevotionalProfile profile)
{
    QPointer<DevotionalProfileStore> store(&screen->_deps.profiles);
    bool saved = false;
    try {
        if (store)
            co_await store->save(std::move(profile));
        // A store that was gone at the start or vanished during the save counts as not saved, even
        // though nothing was thrown.
        saved = bool(store);
    } catch (const std::exception &) {
        saved = false;
    }
    // With the screen gone there is nobody to tell and nowhere to leave from; a save that
    // succeeded still stands.
    if (!screen)
        co_return;
    if (!saved) {
        // The answers stay on the screen, ready to be sent again.
        screen->setSubmitting(false);
        startDetached(showSnackBar(QPointer<QWidget>(screen.data()), QStringLiteral("Couldn't save your answers — try again.")));
        co_return;
    }
    // After a successful save _submitting stays true, so further taps do nothing while the screen
    // is being replaced.
    if (screen->_deps.replace)
        screen->_deps.replace(QStringLiteral("/welcome"));
}

void DevotionalSetupScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::background());
}

QWidget *buildDevotionalSetupScreen(Router &router, AppServices &services)
{
    // The screen keeps the callback below, so the router is held weakly and a call after its end
    // does nothing.
    QPointer<Router> to(&router);
    return new DevotionalSetupScreen({.profiles = services.devotionalProfileStore(),
                                      .telemetry = OnboardingTelemetry::instance(),
                                      .replace = [to](const QString &location) {
                                          if (to)
                                              to->replace(location);
                                      }});
}

} // namespace lectorio
