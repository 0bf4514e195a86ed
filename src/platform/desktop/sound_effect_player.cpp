#include "platform/desktop/sound_effect_player.h"

#include <QDebug>
#include <QSoundEffect>
#include <QUrl>

namespace lectorio {

namespace {

class SoundEffectPlayer final : public SoundPlayer {
public:
    SoundEffectPlayer()
    {
        // A broken or missing file is worth a line in the log; an absent audio
        // device is not an error here: the effect loads and stays silent.
        QObject::connect(&_effect, &QSoundEffect::statusChanged, &_effect, [effect = &_effect] {
            if (effect->status() == QSoundEffect::Error)
                qWarning().noquote() << "[quiz-sfx] cannot play" << effect->source().toLocalFile();
        });
    }

    void stop() override { _effect.stop(); }

    void play(const QString &filePath) override
    {
        const QUrl source = QUrl::fromLocalFile(filePath);
        if (_effect.source() != source)
            _effect.setSource(source);
        _effect.play();
    }

    [[nodiscard]] bool isLoading() const override { return _effect.status() == QSoundEffect::Loading; }

private:
    QSoundEffect _effect;
};

} // namespace

std::unique_ptr<SoundPlayer> createSoundEffectPlayer()
{
    return std::make_unique<SoundEffectPlayer>();
}

} // namespace lectorio
