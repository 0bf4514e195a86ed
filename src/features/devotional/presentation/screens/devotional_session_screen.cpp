/*
 * Hosts one devotional session and redraws it from the controller's state. The constructor hands
 * the controller its stores and a set of callbacks for building, sound, celebration and
 * navigation, then listens to its changed signal. Each signal runs _sync, which updates the
 * checkpoints, works out a text key for the body that should be on show and swaps the body only
 * when that key differs from the last one. The buttons inside a body call the controller back, and
 * nothing here moves the session on by itself. Callbacks hold their targets through QPointer,
 * because a build or a pushed route can outlast them.
 */
#include "features/devotional/presentation/screens/devotional_session_screen.h"

#include "config/app_paths.h"
#include "services/bible/reader/translation_store.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_session_builder.h"
#include "features/devotional/application/devotional_session_controller.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_pill_button.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "services/settings/widget_preferences_store.h"
#include "platform/desktop/sound_effect_player.h"
#include "shared/navigation/route_return.h"
#include "shared/navigation/router.h"
#include "services/app_review/app_review_service.h"
#include "services/audio/quiz_sfx.h"
#include "platform/sound_player.h"
#include "services/letters/letter_data_service.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>


namespace lectorio {
namespace {

constexpr int kSessionMaxWidth = 760;

// Takes its arguments by value, so the coroutine frame keeps its own copies across each co_await.
// The stores come as QPointers since they can be destroyed while it is suspended; a store that is
// already gone ends the build with an exception.
QCoro::Task<DevotionalSession> buildDevotionalSession(QPointer<WidgetPreferencesStore> preferences,
                                                      QPointer<DevotionalProfileStore> profile,
                                                      QPointer<DevotionalReadingPlanStore> plan, int level,
                                                      QString translationId)
{
    if (!preferences || !profile || !plan)
        throw std::runtime_error("the devotional stores are gone");
    // The source id and the profile are read before the first suspension, so those two stores are
    // not touched again and the session is built from one consistent profile even if it changes
    // meanwhile.
    const QString catechismSourceId = preferences->catechismSourceId();
    const DevotionalProfile current = profile->profile();
    // The steps read the hymn library and the full letter catalogue; the plan never fails on them.
    QCoro::Task<> hymns = devotionalWarmUpLibraries(true);
    co_await std::move(hymns);
    // A catalogue that fails to load is logged and then ignored, so the session is still built.
    try {
        QCoro::Task<LetterLibrary> letters = LetterDataService::instance().loadCatalogFull();
        co_await std::move(letters);
    } catch (...) {
        qWarning().noquote() << "[devotional] the letter catalogue did not load: " +
                                    describeException(std::current_exception());
    }
    // The plan is the one store used after the waits, so it is checked a second time; otherwise
    // plan.data() could pass null to the builder.
    if (!plan)
        throw std::runtime_error("the reading plan store is gone");
    QCoro::Task<DevotionalSession> session =
        DevotionalSessionBuilder::instance().build(catechismSourceId, level, current, translationId, plan.data());
    co_return co_await std::move(session);
}

// Pushes the route and completes once the stack is back to its depth.
QCoro::Task<> pushDevotionalRoute(QPointer<Router> router, QString route)
{
    if (!router)
        co_return;
    // The depth is taken before the push. With two routes on the stack the push makes three, and
    // the wait ends once two or fewer are left, so leaving this screen as well also completes it.
    const qsizetype depth = router->matches().size();
    router->push(route);
    QCoro::Task<> back = untilRouteDepthAtMost(router, depth);
    co_await std::move(back);
}

// The stretches of 1, 100 and 1 give the content nearly all of a narrow window. In a window 1000
// wide the content stops at its maximum of 760 and the two sides share the other 240, about 120
// each.
QWidget *centredSessionColumn(QWidget *content)
{
    auto *host = new QWidget;
    auto *row = flushRow(host);
    row->addStretch(1);
    content->setMaximumWidth(kSessionMaxWidth);
    row->addWidget(content, 100);
    row->addStretch(1);
    return host;
}

} // namespace

DevotionalSessionScreen::DevotionalSessionScreen(Router &router, Deps deps, std::optional<QString> step, int level,
                                                 QWidget *parent)
    : QWidget(parent), _router(&router), _deps(std::move(deps))
{
    setObjectName(QStringLiteral("DevotionalSessionScreen"));
    fillBackground(*this, AppColors::scaffold());

    // The callbacks below may run after an awaited task resumes, so they go through these pointers
    // and not through this or the references in _deps.
    QPointer<DevotionalSessionScreen> self(this);
    QPointer<WidgetPreferencesStore> preferences(&_deps.widgetPreferences);
    QPointer<DevotionalProfileStore> profile(&_deps.profile);
    QPointer<DevotionalReadingPlanStore> plan(&_deps.plan);
    QPointer<DevotionalStreakStore> streak(&_deps.streak);
    // A copy, so the translationId callback does not reach into the screen.
    const DevotionalScriptureServices scripture = _deps.scripture;
    _controller = new DevotionalSessionController(
        {.streak = _deps.streak,
         .profile = _deps.profile,
         .plan = _deps.plan,
         .translationId = [scripture] { return scripture.translationId(); },
         .build = [preferences, profile, plan, level](QString translationId) {
             // The level is fixed when the screen is made, while the translation arrives with each
             // call, so a later build can use a different one.
             return buildDevotionalSession(preferences, profile, plan, level, std::move(translationId));
         },
         .telemetry = devotionalSessionTelemetry(),
         .warmUp = devotionalSynthesisWarmUp(),
         .chime = [self] { if (self) self->_playChime(); },
         .celebrate = [self, streak] { return celebrateBankedDay(QPointer<QWidget>(self.data()), streak); },
         .recordDelight = [](AppReviewTrigger trigger) { AppReviewService::instance().recordDelight(trigger); },
         .open = [routerRef = QPointer<Router>(&router)](QString route) {
             return pushDevotionalRoute(routerRef, std::move(route));
         }},
        std::move(step), level, this);

    auto *outer = flushColumn(this, 0);
    outer->addWidget(new PageHeader(QStringLiteral("Today's Journey"), 22, router));
    auto *content = new QWidget;
    _column = paddedColumn(content, QMargins(20, 8, 20, 20), 0);
    // The slot goes into the column before any body does, which keeps the checkpoints on top
    // however often the body is replaced. It stays hidden until _sync has items to show.
    _checkpointSlot = new QWidget;
    auto *slot = new QVBoxLayout(_checkpointSlot);
    slot->setContentsMargins(0, 0, 0, 16);
    _checkpointSlot->hide();
    _column->addWidget(_checkpointSlot);
    outer->addWidget(centredSessionColumn(content), 1);

    connect(_controller, &DevotionalSessionController::changed, this, &DevotionalSessionScreen::_sync);
    // The translation store is optional; without one the session does not follow translation
    // changes.
    if (TranslationStore *translations = _deps.scripture.translations)
        connect(translations, &TranslationStore::changed, _controller, &DevotionalSessionController::followTranslation);
    // _sync reads the column, the slot and the controller, so it has to come after all three are
    // set. Running it before start gives the screen a body from the outset, and the connection
    // above is already there for the signals that start brings.
    _sync();
    _controller->start();
}

// An explicit delete runs before _deps and _chime are destroyed, while leaving the controller to
// QWidget's own child cleanup would run after them. Deleting a QObject also takes it off its
// parent's list, so it is not deleted twice.
DevotionalSessionScreen::~DevotionalSessionScreen()
{
    // The controller reports the end of the session while the screen still exists.
    delete _controller;
}

// The player is made on the first chime and kept for later ones. Having no player means silence,
// and a standard exception is only logged, so a sound problem does not interrupt the session.
void DevotionalSessionScreen::_playChime()
{
    try {
        if (!_chime)
            _chime = createSoundEffectPlayer();
        if (!_chime)
            return;
        _chime->stop();
        _chime->play(assetPath(quizSoundAsset(QuizSound::correct)));
    } catch (const std::exception &error) {
        qWarning() << "[devotional] the chime failed:" << error.what();
    }
}

// Names the body that the current state calls for. The tests run in the same order as those in
// _buildBody and must stay that way, or a key would stand for a different body than the one built.
QString DevotionalSessionScreen::_bodyKey() const
{
    const DevotionalSessionController &c = *_controller;
    if (c.loading())
        return QStringLiteral("loading");
    if (c.failed())
        return QStringLiteral("failed");
    // A flourish wins over a current step when both are set. Three done with a streak of five
    // gives "flourish-3-5", so a change in either number makes a new card.
    if (const std::optional<DevotionalFlourish> &f = c.flourish())
        return QStringLiteral("flourish-%1-%2").arg(f->done).arg(f->streak);
    // The translation is part of the key, so the same step is rebuilt once the session has been
    // loaded in another translation.
    if (const std::optional<DevotionalStep> step = c.currentStep())
        return step->id + u'#' + c.loadedTranslationId();
    return QStringLiteral("finish");
}

void DevotionalSessionScreen::_sync()
{
    const DevotionalSessionController &c = *_controller;
    const bool withCheckpoints = !c.loading() && !c.failed() && !c.items().isEmpty();
    // The checkpoints are created once, when there are first items to show, and after that only
    // get new state, even while the slot is hidden.
    if (withCheckpoints && !_checkpoints) {
        _checkpoints = new DevotionalJourneyCheckpoints(c.items(), c.index());
        _checkpointSlot->layout()->addWidget(_checkpoints);
    } else if (_checkpoints) {
        _checkpoints->setState(c.items(), c.index());
    }
    _checkpointSlot->setVisible(withCheckpoints);

    const QString key = _bodyKey();
    // An unchanged key leaves the body alone, so whatever the reader has done inside the card
    // survives signals that concern something else.
    if (key != _shownKey) {
        _shownKey = key;
        // The old button belongs to the body being dropped. Only the step and flourish bodies set
        // a new one, so the pointer stays null for the others.
        _continue = nullptr;
        if (_body) {
            // Out of the column at once, so the new body alone takes the space.
            _column->removeWidget(_body);
            _body->hide();
            // The signal may come from a button inside this very body, so the deletion waits for
            // the event loop.
            _body->deleteLater();
        }
        _body = _buildBody();
        _column->addWidget(_body, 1);
    }
    // Runs even when the body is kept, since a finished exercise can change whether the reader may
    // continue without changing the key.
    if (_continue)
        _continue->setOn(c.continueEnabled());
}

QWidget *DevotionalSessionScreen::_buildBody()
{
    const DevotionalSessionController &c = *_controller;
    if (c.loading()) {
        auto *host = new QWidget;
        auto *column = new QVBoxLayout(host);
        column->addStretch(1);
        column->addWidget(new LoadingRing, 0, Qt::AlignCenter);
        column->addStretch(1);
        return host;
    }
    if (c.failed())
        return _failedBody();
    if (c.flourish())
        return _flourishBody();
    if (c.currentStep())
        return _stepBody();
    // The callback holds the router and not the screen. It goes back when there is a route
    // beneath, and otherwise, as when the session is the first route, goes to the devotional page.
    return new DevotionalFinishCard(_deps.providers, [router = _router] {
        if (!router)
            return;
        if (router->canPop())
            router->pop();
        else
            router->go(QStringLiteral("/devotional"));
    });
}

QWidget *DevotionalSessionScreen::_stepBody()
{
    // Needs a current step, which _buildBody has checked. The step is copied because the callbacks
    // below keep it after the controller may have moved on.
    const DevotionalStep step = *_controller->currentStep();
    QPointer<DevotionalSessionController> controller(_controller);
    // One callback serves all four exercise kinds and reports the step this card was built for,
    // not whichever step is current when it fires.
    const auto exerciseDone = [controller, step] {
        if (controller)
            controller->markExerciseDone(step);
    };
    DevotionalStepActions actions{.synthesisSolved = exerciseDone,
                                  .topicQuizDone = exerciseDone,
                                  .lexiconQuizDone = exerciseDone,
                                  .confessionQuizDone = exerciseDone};
    // Only a step with a route gets an open action, and a synthesis step gets none even if it has
    // one.
    if (!step.route.isEmpty() && step.kind != DevotionalStepKind::synthesis)
        actions.open = [controller] {
            if (controller)
                controller->openRead();
        };
    auto *host = new QWidget;
    auto *column = flushColumn(host, 14);
    auto *card = new DecoratedBox([] { return gradientCardDecoration(18); });
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(18, 18, 18, 18);
    inside->addWidget(new DevotionalReadCard(_deps.scripture, step, actions));
    column->addWidget(card, 1);
    // Kept in _continue so that _sync can switch it on and off.
    _continue = new DevotionalPillButton(QStringLiteral("Continue"), [controller] {
        if (controller)
            controller->continueRead();
    });
    column->addWidget(_continue);
    return host;
}

QWidget *DevotionalSessionScreen::_flourishBody()
{
    const DevotionalFlourish flourish = *_controller->flourish();
    QPointer<DevotionalSessionController> controller(_controller);
    auto *host = new QWidget;
    auto *column = flushColumn(host, 14);
    // The card's callback and the button below report separately: one says the count has been
    // shown, the other dismisses the flourish.
    column->addWidget(new DevotionalStepFlourishCard(
        DevotionalFlourishCounts::of(flourish.done, flourish.streak, flourish.total), [controller] {
            if (controller)
                controller->markFlourishCounted();
        }));
    column->addStretch(1);
    _continue = new DevotionalPillButton(QStringLiteral("Continue"), [controller] {
        if (controller)
            controller->dismissFlourish();
    });
    column->addWidget(_continue);
    return host;
}

QWidget *DevotionalSessionScreen::_failedBody()
{
    QPointer<DevotionalSessionController> controller(_controller);
    auto *host = new QWidget;
    auto *column = new QVBoxLayout(host);
    column->setSpacing(14);
    column->addStretch(1);
    column->addWidget(new KitText(kBuildFailed, {.font = kitFont(15, 600), .colour = &AppColors::textSecondary,
                                                 .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    // Retry stays a local and is not stored in _continue, so _sync does not apply continueEnabled
    // to it.
    auto *retry = new DevotionalPillButton(QStringLiteral("Retry"), [controller] {
        if (controller)
            controller->retry();
    });
    retry->setMaximumWidth(220);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return host;
}

} // namespace lectorio
