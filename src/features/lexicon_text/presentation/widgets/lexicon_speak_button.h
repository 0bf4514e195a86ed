#pragma once

// Pronounces a Hebrew or Greek word with the platform's text-to-speech
// engine; without a voice for the script it reads the transliteration in
// English. A word in neither script shows no control.

#include "platform/speech_engine.h"
#include "shared/widgets/buttons/painted_icon_button.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

class LexiconSpeakButton final : public PaintedIconButton {
    Q_OBJECT
public:
    static constexpr QSize kSize{34, 34};

    // No factory means the platform's engine.
    LexiconSpeakButton(QString word, std::optional<QString> transliteration, QWidget *parent = nullptr,
                       SpeechEngineFactory engines = {});
    ~LexiconSpeakButton() override;

    // "he-IL" or "el-GR" by the first Hebrew or Greek character, else none.
    [[nodiscard]] static std::optional<QString> localeFor(const QString &word);
    // A transliteration folded to plain letters for an English voice.
    [[nodiscard]] static QString _ascii(const QString &text);

    [[nodiscard]] bool isSpeaking() const { return _speaking; }
    // What the button last told the user at itself when it could not speak; empty when it could.
    [[nodiscard]] const QString &notice() const { return _notice; }
    [[nodiscard]] const QString &word() const { return _word; }

    QCoro::Task<> _speak(QString locale);

private:
    // Shown at the button, where the user pressed: a pronunciation that cannot play says why.
    void _tell(const QString &message);
    QCoro::Task<SpeechEngine *> _init();
    void _setSpeaking(bool speaking);
    void _showLook();

    QString _word;
    std::optional<QString> _transliteration;
    SpeechEngineFactory _engines;
    std::unique_ptr<SpeechEngine> _tts;
    bool _speaking = false;
    QString _notice;
};

} // namespace lectorio
