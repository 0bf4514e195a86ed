#pragma once

// "/devotional/session": one level of today's devotional plan, one step
// card at a time under the journey checkpoints, "Continue" under each; the
// streak flourish after the step that banks the day; the finish card at the
// end. The flow lives in DevotionalSessionController.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class DevotionalJourneyCheckpoints;
class DevotionalPillButton;
class DevotionalProfileStore;
class DevotionalProviders;
class DevotionalReadingPlanStore;
class DevotionalSessionController;
class DevotionalStreakStore;
class Router;
class SoundPlayer;
class WidgetPreferencesStore;

class DevotionalSessionScreen final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBuildFailed = QStringLiteral("Today's steps could not be built.");

    struct Deps {
        DevotionalStreakStore &streak;
        DevotionalProfileStore &profile;
        DevotionalReadingPlanStore &plan;
        DevotionalProviders &providers;
        WidgetPreferencesStore &widgetPreferences;
        DevotionalScriptureServices scripture;
    };

    DevotionalSessionScreen(Router &router, Deps deps, std::optional<QString> step, int level,
                            QWidget *parent = nullptr);
    ~DevotionalSessionScreen() override;

    [[nodiscard]] DevotionalSessionController &controller() const { return *_controller; }
    [[nodiscard]] DevotionalJourneyCheckpoints *checkpoints() const { return _checkpoints; }
    // The body on show: the spinner, the error, a step card, the flourish or the finish card.
    [[nodiscard]] QWidget *body() const { return _body; }
    // The "Continue" under a step card or the flourish; none otherwise.
    [[nodiscard]] DevotionalPillButton *continueButton() const { return _continue; }

private:
    void _sync();
    [[nodiscard]] QString _bodyKey() const;
    QWidget *_buildBody();
    QWidget *_stepBody();
    QWidget *_flourishBody();
    QWidget *_failedBody();
    void _playChime();

    QPointer<Router> _router;
    Deps _deps;
    std::unique_ptr<SoundPlayer> _chime;
    DevotionalSessionController *_controller;
    QVBoxLayout *_column;
    QWidget *_checkpointSlot;
    DevotionalJourneyCheckpoints *_checkpoints = nullptr;
    QWidget *_body = nullptr;
    QString _shownKey;
    DevotionalPillButton *_continue = nullptr;
};

} // namespace lectorio
