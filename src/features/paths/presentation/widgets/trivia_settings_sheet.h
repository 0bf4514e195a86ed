#pragma once

// The "Bible trivia settings" sheet: the level and size of chapter rounds,
// the quiz sounds and the motion of the scene backgrounds.

#include "features/paths/application/trivia_levels.h"
#include "features/paths/presentation/widgets/trivia_choice_chips.h"
#include "utils/deferred_once.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class LivingSceneSettings;
class QuizSfx;
class SettingsSwitchRow;
class TriviaSettings;

// The stores the sheet edits; null members are the process's.
struct TriviaSettingsSources {
    TriviaSettings *settings = nullptr;
    QuizSfx *sounds = nullptr;
    LivingSceneSettings *scenes = nullptr;
};

class TriviaSettingsControls final : public QWidget {
    Q_OBJECT
public:
    using Sources = TriviaSettingsSources;

    explicit TriviaSettingsControls(Sources sources = {}, QWidget *parent = nullptr);

    [[nodiscard]] TriviaChoiceChips<TriviaLevel> *levelChips() const { return _levels; }
    [[nodiscard]] TriviaChoiceChips<int> *countChips() const { return _counts; }
    [[nodiscard]] SettingsSwitchRow *soundRow() const { return _sound; }
    [[nodiscard]] SettingsSwitchRow *motionRow() const { return _motion; }

private:
    void rebuildSwitches();

    TriviaSettings *_settings;
    QuizSfx *_sounds;
    LivingSceneSettings *_scenes;
    QWidget *_switches = nullptr;
    TriviaChoiceChips<TriviaLevel> *_levels = nullptr;
    TriviaChoiceChips<int> *_counts = nullptr;
    SettingsSwitchRow *_sound = nullptr;
    SettingsSwitchRow *_motion = nullptr;
    // After the change that asked for it has returned, so no row deletes itself mid-tap.
    DeferredOnce _switchRebuild{this, [this] { rebuildSwitches(); }};
};

// Opens the sheet over the context's window; completes when it closes.
QCoro::Task<> showTriviaSettingsSheet(QPointer<QWidget> context, TriviaSettingsSources sources = {});

} // namespace lectorio
