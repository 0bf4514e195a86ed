/*
 * Runs the library step as two stacked pages: the offer of sizes, then the download stage.
 * Choosing a size switches the page once, starts the installer's jobs and a timer; from then on
 * each change the installer signals goes through refresh(), which reads the installer afresh and
 * pushes the whole state into the stage. The ways out on both pages meet in _finishOnboarding,
 * which stores completion and only then navigates. The two coroutines can outlive the slide, so
 * they hold it through a QPointer and check it after their wait.
 */
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"

#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "services/library/starter_kit/library_starter_kit.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/onboarding/presentation/widgets/library_setup_views.h"
#include "features/onboarding/presentation/widgets/library_wall.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

const QString kLibraryFinishFailed = QStringLiteral("Couldn't finish setting up — try again.");

// The dark pool and the warm glow behind the ring.
class LibraryStagePools final : public QWidget {
public:
    explicit LibraryStagePools(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QPointF c = rect().center();
        // The leading byte of each colour is its alpha: the dark pool fades from 0xF7, about 97 %,
        // to nothing at 0.7 of its 170 px radius, which is 119 px. It is painted first so that the
        // glow lies over it.
        pool(painter, c, 340, {{0, 0xF7160D06}, {0.36, 0xE6160D06}, {0.7, 0x00160D06}});
        pool(painter, c, 240, {{0, 0x42D65C1C}, {0.45, 0x14D65C1C}, {0.68, 0x00D65C1C}});
    }

private:
    // Stops are fractions of the radius, not of the diameter. The last colour is carried on to 1,
    // so a pool whose last stop is a transparent 0.68 stays transparent from there to its rim.
    static void pool(QPainter &painter, const QPointF &c, double diameter, std::initializer_list<std::pair<double, QRgb>> stops)
    {
        QRadialGradient gradient(c, diameter / 2);
        QRgb last = 0;
        for (const auto &[at, colour] : stops) {
            gradient.setColorAt(at, QColor::fromRgba(colour));
            last = colour;
        }
        gradient.setColorAt(1, QColor::fromRgba(last));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(c, diameter / 2, diameter / 2);
    }
};

// The wall filling the area, the pools and the ring centred over it.
class LibraryStageArt final : public QWidget {
protected:
    // Places the children by hand, as there is no layout. The ring is recognised by its object
    // name and keeps its own size in the centre; under another name it would be stretched over the
    // whole area like the wall and the pools.
    void resizeEvent(QResizeEvent *) override
    {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->objectName() == QLatin1String("SetupProgressCircle"))
                child->move(rect().center().x() - child->width() / 2, rect().center().y() - child->height() / 2);
            else
                child->setGeometry(rect());
        }
    }
};

// Scrolls the content vertically when the window is shorter, over the stage behind.
class LibrarySlideScroll final : public QScrollArea {
public:
    explicit LibrarySlideScroll(QWidget *content)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(content);
        // After setWidget, which turns the fill on: the stage behind shows through.
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
    }

protected:
    // Wrapped lines ask for more height than they take at the real width: the
    // bar shows only when the content does not fit at that width.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget *content = widget();
        // The larger of the fixed minimum and the height at the present width. For the download
        // stage the minimum is 510, so a window 480 high may show the bar.
        const int needed = std::max(content->minimumHeight(),
                                    content->hasHeightForWidth() ? content->heightForWidth(width()) : 0);
        setVerticalScrollBarPolicy(height() < needed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QScrollArea::resizeEvent(event);
    }
};

} // namespace

// _art must be declared and built before the three widgets that take it as parent. Their order is
// also their stacking: wall at the bottom, then the pools, then the ring.
LibraryDownloadStage::LibraryDownloadStage(std::function<void()> onContinue, std::function<void()> onMoreContent,
                                           QWidget *parent)
    : QWidget(parent), _art(new LibraryStageArt), _wall(new LibraryWall(0.14, _art)), _pools(new LibraryStagePools(_art)),
      _circle(new SetupProgressCircle(_art)),
      _view(new LibrarySetupProgressView(std::move(onContinue), std::move(onMoreContent))),
      _wallOpacity(new AnimationController(std::chrono::milliseconds(600), this, AnimationController::Bounds::unbounded))
{
    setObjectName(QStringLiteral("LibraryDownloadStage"));
    // The starting 0.14 stands in the wall's constructor, here and in _wallTarget. The three must
    // agree, or the first change would make the wall jump or animate for nothing.
    _wallOpacity->setValue(0.14);
    connect(_wallOpacity, &AnimationController::valueChanged, _wall, &LibraryWall::setOpacity);
    auto *layout = flushColumn(this, 0);
    layout->addWidget(_art, 1);
    layout->addWidget(_view);
    // LibrarySlideScroll reads this through minimumHeight() to decide on the scroll bar.
    setMinimumHeight(230 + 280);
}

void LibraryDownloadStage::setState(bool done, std::optional<double> progress, bool canContinue, bool finishing,
                                    LibrarySetupOutcome outcome)
{
    _view->setState(done, canContinue, finishing, outcome);
    // Comes after the view's setState, since the ring asks the view whether nothing arrived and
    // must get the answer for the new state.
    _circle->setState(done, progress, _view->saysNothingArrived());
    const double p = done ? 1.0 : progress.value_or(0.0);
    // An unknown progress counts as 0 and done as 1, whatever progress says: half way gives 0.14 +
    // 0.07 = 0.21, the end 0.28.
    const double target = 0.14 + 0.14 * p;
    // The installer may report changes that leave the progress as it was; without this test each
    // would start the 600 ms animation over.
    if (target != _wallTarget) {
        _wallTarget = target;
        _wallOpacity->animateTo(target, motionDuration(std::chrono::milliseconds(600)));
    }
}

// The timer is made from _deps, not from the moved parameter, so _deps has to stay declared before
// _continueTimer. Deps holds the installer, store and memory by reference, and they must outlive
// the slide.
WelcomeLibrarySlide::WelcomeLibrarySlide(Deps deps, std::function<void()> onDownloadStarted, QWidget *parent)
    : QWidget(parent), _deps(std::move(deps)), _onDownloadStarted(std::move(onDownloadStarted)),
      _continueTimer(_deps.timers())
{
    setObjectName(QStringLiteral("WelcomeLibrarySlide"));
    _pages = new QStackedLayout(this);
    _offer = new LibrarySetupOfferView([this](const LibraryKitTier &tier) { _startDownload(tier); },
                                       [this] { _finishOnboarding(QStringLiteral("/bible")); });
    // The offer has to be added first: it is page 0, shown at the start, and _startDownload
    // switches to the stage by index 1.
    _pages->addWidget(new LibrarySlideScroll(_offer));
    _stage = new LibraryDownloadStage([this] { _finishOnboarding(QStringLiteral("/bible")); },
                                      [this] { _finishOnboarding(QStringLiteral("/library")); });
    _pages->addWidget(new LibrarySlideScroll(_stage));
    connect(&_deps.installer, &LibraryBulkInstallController::changed, this, &WelcomeLibrarySlide::refresh);
    auto estimate = _deps.completeSize ? _deps.completeSize : std::function<QCoro::Task<std::optional<qint64>>()>(fetchLibraryTotalSizeBytes);
    startDetached(_loadCompleteSize(this, std::move(estimate)));
}

WelcomeLibrarySlide::~WelcomeLibrarySlide() { _continueTimer->stop(); }

// Static and with its arguments by value, so that the slide may go while the estimate is awaited:
// the coroutine keeps its own copy of the function and a pointer that turns null. A failed
// estimate is treated like an unknown size.
QCoro::Task<> WelcomeLibrarySlide::_loadCompleteSize(QPointer<WelcomeLibrarySlide> self,
                                                     std::function<QCoro::Task<std::optional<qint64>>()> estimate)
{
    std::optional<qint64> bytes;
    try {
        bytes = co_await estimate();
    } catch (...) {
        bytes.reset();
    }
    if (!self)
        co_return;
    self->_completeSizeBytes = bytes;
    self->_completeSizeUnknown = !bytes;
    self->_offer->setCompleteSize(bytes, !bytes);
}

// A failed job counts as ended too, so a failure doesn't keep the user waiting on the stage.
bool WelcomeLibrarySlide::isDone() const
{
    const auto ended = [](BulkInstallState s) { return s == BulkInstallState::done || s == BulkInstallState::failed; };
    return ended(_deps.installer.samplesState()) && ended(_deps.installer.starterKitState());
}

// Samples and starter kit weigh half each, the samples only as 0 or 1: samples ended and the kit
// at 0.5 give 0.75, samples still running 0.25. While the kit has no figure the whole is unknown,
// even with the samples ended.
std::optional<double> WelcomeLibrarySlide::progress() const
{
    if (isDone())
        return 1.0;
    const std::optional<double> kit = _deps.installer.starterKitProgress();
    if (!kit)
        return std::nullopt;
    const BulkInstallState samples = _deps.installer.samplesState();
    const double samplesFinished = samples == BulkInstallState::done || samples == BulkInstallState::failed ? 1.0 : 0.0;
    return (samplesFinished + *kit) / 2.0;
}

void WelcomeLibrarySlide::refresh()
{
    // The installer's signal is connected from the constructor on, so changes can come while the
    // offer is still showing.
    if (!_started)
        return;
    const bool done = isDone();
    // The way on opens with the end of the jobs or with the timer, whichever is first. That
    // nothing was installed is reported only once both jobs have ended.
    _stage->setState(done, progress(), _canContinue || done, _finishing,
                     {.failedTasks = _deps.installer.starterKitFailures(),
                      .tasks = _deps.installer.starterKitTasks(),
                      .installedNothing = done && _deps.installer.installedNothing(),
                      .samplesFailed = _deps.installer.samplesState() == BulkInstallState::failed,
                      .reason = _deps.installer.setupFailureReason()});
}

void WelcomeLibrarySlide::_startDownload(const LibraryKitTier &tier)
{
    if (_started)
        return;
    // Set before anything else: it turns away a second choice, and refresh() does nothing without
    // it.
    _started = true;
    _pages->setCurrentIndex(1);
    if (_onDownloadStarted)
        _onDownloadStarted();
    // Lets the user go on after the delay, 8 seconds by default, while the installer is still at
    // work.
    _continueTimer->start(_deps.continueDelay, [self = QPointer<WelcomeLibrarySlide>(this)] {
        if (!self)
            return;
        self->_canContinue = true;
        self->refresh();
    });
    if (_deps.sampleJob)
        _deps.installer.startSamples(_deps.sampleJob);
    _deps.installer.startStarterKit(tier);
    // Gives the stage its first state without relying on a signal from the installer.
    refresh();
}

void WelcomeLibrarySlide::_finishOnboarding(const QString &target)
{
    // _finishing blocks a second tap while completion is being stored, _finished any tap after it
    // succeeded. After a failure both are false, so the user can try again.
    if (_finishing || _finished)
        return;
    _finishing = true;
    _offer->setEnabledAll(false);
    refresh();
    startDetached(_finish(this, target));
}

// QCoro tasks run at once up to their first wait, so self is still valid in the lines before
// co_await and needs its check only after it.
QCoro::Task<> WelcomeLibrarySlide::_finish(QPointer<WelcomeLibrarySlide> self, QString target)
{
    OnboardingTelemetry::instance().completed();
    self->_deps.memory.reset();
    // The redirect may take the slide away as soon as the flag is set; the way on does not depend on it.
    const std::function<void(const QString &)> navigate = self->_deps.navigate;
    bool stored = true;
    try {
        co_await self->_deps.onboarding.markComplete();
    } catch (...) {
        stored = false;
    }
    if (self) {
        self->_finishing = false;
        self->_finished = stored;
        // The offer is enabled again after a success as well; _finished then makes further taps do
        // nothing.
        self->_offer->setEnabledAll(true);
        self->refresh();
        if (!stored)
            startDetached(showSnackBar(QPointer<QWidget>(self.data()), kLibraryFinishFailed));
    }
    if (stored && navigate)
        navigate(target);
}

} // namespace lectorio
