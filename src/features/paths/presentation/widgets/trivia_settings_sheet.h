#pragma once

// The "Bible trivia settings" sheet: the level and size of chapter rounds,
// the quiz sounds and the motion of the scene backgrounds.

#include "features/paths/application/trivia_levels.h"
#include "features/paths/presentation/widgets/trivia_choice_chips.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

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
    void buildSwitches(QVBoxLayout &rows);

    TriviaSettings *_settings;
    QuizSfx *_sounds;
    LivingSceneSettings *_scenes;
    TriviaChoiceChips<TriviaLevel> *_levels = nullptr;
    TriviaChoiceChips<int> *_counts = nullptr;
    SettingsSwitchRow *_sound = nullptr;
    SettingsSwitchRow *_motion = nullptr;
};

// Opens the sheet over the context's window; completes when it closes.
QCoro::Task<> showTriviaSettingsSheet(QPointer<QWidget> context, TriviaSettingsSources sources = {});

} // namespace lectorio
