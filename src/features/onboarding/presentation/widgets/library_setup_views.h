#pragma once

// The library slide's parts: the offer of five kit sizes, the download ring,
// and the text and buttons under the download stage.

#include "services/downloads/unavailable_reason.h"
#include "services/library/starter_kit/library_kit_tier.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimatedGradientBorder;
class AnimationController;
class KitText;
class WelcomeButton;

class LibrarySetupOfferView final : public QWidget {
    Q_OBJECT
public:
    LibrarySetupOfferView(std::function<void(const LibraryKitTier &)> onSelect, std::function<void()> onSkip,
                          QWidget *parent = nullptr);

    void setCompleteSize(std::optional<qint64> bytes, bool unknown);
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] const QList<WelcomeButton *> &tierButtons() const { return _tiers; }
    [[nodiscard]] WelcomeButton *skipButton() const { return _skip; }
    [[nodiscard]] AnimatedGradientBorder *completeRing() const { return _ring; }
    void setEnabledAll(bool enabled);

private:
    void relabel();

    KitText *_heading = nullptr;
    KitText *_body = nullptr;
    QList<WelcomeButton *> _tiers;
    WelcomeButton *_skip;
    AnimatedGradientBorder *_ring;
    std::optional<qint64> _completeBytes;
    bool _completeUnknown = false;
    bool _enabled = true;
};

// The download ring: spins until the first fraction, then shows the
// percentage; a check mark once done.
class SetupProgressCircle final : public QWidget {
    Q_OBJECT
public:
    explicit SetupProgressCircle(QWidget *parent = nullptr);

    // Done with nothing arrived, the ring shows a struck cloud, not a check.
    void setState(bool done, std::optional<double> progress, bool nothingArrived = false);
    [[nodiscard]] bool isDone() const { return _done; }
    [[nodiscard]] bool showsNothingArrived() const { return _done && _nothingArrived; }
    [[nodiscard]] std::optional<double> progress() const { return _progress; }
    [[nodiscard]] bool isIndeterminate() const { return !_done && !_progress; }
    // round(progress × 100) and "%", or nothing.
    [[nodiscard]] QString percentText() const;

    [[nodiscard]] QSize sizeHint() const override { return {148, 148}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _done = false;
    bool _nothingArrived = false;
    std::optional<double> _progress;
    AnimationController *_shown;
    AnimationController *_spin;
    AnimationController *_swap;
};

// How the set-up ended, for the done text.
struct LibrarySetupOutcome {
    int failedTasks = 0;
    int tasks = 0;
    bool installedNothing = false;
    // The sample studies' job ended without them (it needs a signed-in account).
    bool samplesFailed = false;
    // Why the downloads failed, when the libraries' one account knows.
    std::optional<UnavailableReason> reason;
};

// The done stage's line: what did not come, else the welcome.
[[nodiscard]] QString libraryReadyText(const LibrarySetupOutcome &outcome);
// The done stage's line when nothing arrived: why, when known, else the connection.
[[nodiscard]] QString nothingArrivedText(std::optional<UnavailableReason> reason);

class LibrarySetupProgressView final : public QWidget {
    Q_OBJECT
public:
    LibrarySetupProgressView(std::function<void()> onContinue, std::function<void()> onMoreContent,
                             QWidget *parent = nullptr);

    // The done text says how many tasks did not finish, or that nothing was installed.
    void setState(bool done, bool canContinue, bool finishing, LibrarySetupOutcome outcome = {});
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString body() const;
    [[nodiscard]] WelcomeButton *continueButton() const { return _continue; }
    [[nodiscard]] WelcomeButton *moreButton() const { return _more; }
    [[nodiscard]] bool showsButtons() const;
    // Whether "Download more content" is offered.
    [[nodiscard]] bool offersMoreContent() const;
    // The end says that nothing arrived.
    [[nodiscard]] bool saysNothingArrived() const { return _nothingArrived; }

private:
    bool _nothingArrived = false;
    KitText *_heading;
    KitText *_body;
    KitText *_wait;
    WelcomeButton *_continue;
    WelcomeButton *_more;
};

} // namespace lectorio
