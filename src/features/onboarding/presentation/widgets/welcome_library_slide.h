#pragma once

// The last welcome slide: a free offline library in five sizes; once one is
// chosen, the download stage over the library wall. Every way out finishes
// onboarding and opens the reader or the library.

#include "utils/one_shot_timer.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace lectorio {

class LibraryBulkInstallController;
class LibrarySetupOfferView;
class LibrarySetupProgressView;
class LibraryWall;
class OnboardingStore;
class SetupProgressCircle;
class WelcomeCarouselMemory;
struct LibraryKitTier;
struct LibrarySetupOutcome;

class LibraryDownloadStage final : public QWidget {
    Q_OBJECT
public:
    LibraryDownloadStage(std::function<void()> onContinue, std::function<void()> onMoreContent, QWidget *parent = nullptr);

    void setState(bool done, std::optional<double> progress, bool canContinue, bool finishing, LibrarySetupOutcome outcome);
    [[nodiscard]] LibraryWall *wall() const { return _wall; }
    [[nodiscard]] SetupProgressCircle *circle() const { return _circle; }
    [[nodiscard]] LibrarySetupProgressView *progressView() const { return _view; }
    // The wall's opacity the animation runs to: 0.14 + 0.14 × progress.
    [[nodiscard]] double wallTarget() const { return _wallTarget; }

private:
    QWidget *_art;
    LibraryWall *_wall;
    QWidget *_pools;
    SetupProgressCircle *_circle;
    LibrarySetupProgressView *_view;
    class AnimationController *_wallOpacity;
    double _wallTarget = 0.14;
};

class WelcomeLibrarySlide final : public QWidget {
    Q_OBJECT
public:
    struct Deps {
        LibraryBulkInstallController &installer;
        OnboardingStore &onboarding;
        WelcomeCarouselMemory &memory;
        // Replaces the current location.
        std::function<void(const QString &location)> navigate;
        // The sample studies' job: true when they came, false with none to
        // fetch; it fails when there is no pack.
        std::function<QCoro::Task<bool>()> sampleJob;
        // The estimate of the whole library; fetchLibraryTotalSizeBytes by default.
        std::function<QCoro::Task<std::optional<qint64>>()> completeSize = {};
        OneShotTimers timers = eventLoopTimers();
        std::chrono::milliseconds continueDelay{8000};
    };

    WelcomeLibrarySlide(Deps deps, std::function<void()> onDownloadStarted, QWidget *parent = nullptr);
    ~WelcomeLibrarySlide() override;

    [[nodiscard]] bool started() const { return _started; }
    [[nodiscard]] bool finishing() const { return _finishing; }
    [[nodiscard]] bool canContinue() const { return _canContinue; }
    [[nodiscard]] bool isDone() const;
    [[nodiscard]] std::optional<double> progress() const;
    [[nodiscard]] LibrarySetupOfferView *offer() const { return _offer; }
    [[nodiscard]] LibraryDownloadStage *stage() const { return _stage; }

    void _startDownload(const LibraryKitTier &tier);
    void _finishOnboarding(const QString &target);

private:
    static QCoro::Task<> _loadCompleteSize(QPointer<WelcomeLibrarySlide> self,
                                           std::function<QCoro::Task<std::optional<qint64>>()> estimate);
    static QCoro::Task<> _finish(QPointer<WelcomeLibrarySlide> self, QString target);
    void refresh();

    Deps _deps;
    std::function<void()> _onDownloadStarted;
    QStackedLayout *_pages;
    LibrarySetupOfferView *_offer;
    LibraryDownloadStage *_stage;
    std::unique_ptr<OneShotTimer> _continueTimer;
    bool _started = false;
    bool _finishing = false;
    // Onboarding is complete: the way out was taken.
    bool _finished = false;
    bool _canContinue = false;
    std::optional<qint64> _completeSizeBytes;
    bool _completeSizeUnknown = false;
};

} // namespace lectorio
