#pragma once

// The answer sounds of quizzes and their device-wide on/off switch.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace lectorio {

class PreferenceStore;
class SoundPlayer;

enum class QuizSound { correct, wrong };

// The sound's file under the assets folder: "review/correct.wav" or "review/wrong.wav".
[[nodiscard]] QString quizSoundAsset(QuizSound sound);

class QuizSfx final : public QObject {
    Q_OBJECT
public:
    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

    // No store means the boot's store, looked up when first needed.
    explicit QuizSfx(PreferenceStore *store = nullptr, PlayerFactory makePlayer = {}, QObject *parent = nullptr);
    ~QuizSfx() override;

    [[nodiscard]] static QuizSfx &instance();

    [[nodiscard]] bool enabled() const { return _enabled; }
    [[nodiscard]] bool loaded() const { return _loaded; }

    // Reads "quiz_sfx_enabled" once; missing or unreadable means on.
    void load();
    void setEnabled(bool enabled);
    // Stops the sound still playing and plays this one, when sounds are on.
    void play(QuizSound sound);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] PreferenceStore &_preferences() const;

    PreferenceStore *_store = nullptr;
    PlayerFactory _makePlayer;
    std::unique_ptr<SoundPlayer> _player;
    bool _enabled = true;
    bool _loaded = false;
};

} // namespace lectorio
