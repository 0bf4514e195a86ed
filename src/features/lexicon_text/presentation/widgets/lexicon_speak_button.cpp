/*
 * Speaks a word through a speech engine that is created on the first press and then kept. The
 * word's script picks the locale; if the engine has no voice for it, the folded transliteration is
 * spoken with the fallback locale instead. The work runs in a coroutine that can outlive the
 * button, so it checks guarded pointers after its waits before touching members again. The
 * engine's signals switch the speaking look off, and failures are told in a snack bar.
 */
#include "features/lexicon_text/presentation/widgets/lexicon_speak_button.h"

#include "platform/desktop/media_audio_queue_player.h"
#include "platform/desktop/qt_speech_engine.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

#include <string>
#include <string_view>
#include <utility>

namespace lectorio {
namespace {

constexpr double kIconSize = 22;
constexpr double kVolume = 1.0;
constexpr double kSpeechRate = 0.4;
const QString kFallbackLocale = QStringLiteral("en-US");

// Maps accented lowercase letters to plain ones and breathing or quote marks to a space.
// Characters outside the table, capitals included, come back unchanged.
char32_t foldedTransliterationLetter(char32_t c)
{
    static const std::pair<std::u32string_view, char32_t> table[] = {
        {U"āăâàáä", U'a'}, {U"ēĕêèéë", U'e'}, {U"īĭîìíï", U'i'}, {U"ōŏôòóö", U'o'}, {U"ūŭûùúü", U'u'},
        {U"ç", U'c'},      {U"ṣš", U's'},     {U"ṭ", U't'},      {U"ḥ", U'h'},      {U"ḳ", U'k'},
        {U"ʼʻ’‘", U' '},
    };
    for (const auto &[letters, folded] : table)
        if (letters.find(c) != std::u32string_view::npos)
            return folded;
    return c;
}

} // namespace

LexiconSpeakButton::LexiconSpeakButton(QString word, std::optional<QString> transliteration, QWidget *parent,
                                       SpeechEngineFactory engines)
    : PaintedIconButton(kSize, {}, {}, parent), _word(std::move(word)), _transliteration(std::move(transliteration)),
      _engines(engines ? std::move(engines) : SpeechEngineFactory(createPlatformSpeechEngine))
{
    const std::optional<QString> locale = localeFor(_word);
    // Without a locale the control keeps no size and gets no action, so a layout shows no trace of
    // it.
    if (!locale) {
        setFixedSize(0, 0);
        setHidden(true);
        return;
    }
    setTip(QStringLiteral("Pronounce"));
    // The locale is copied into the action, since the local optional is gone by the time of a
    // press.
    setAction([this, locale = *locale] { startDetached(_speak(locale)); });
    _showLook();
}

LexiconSpeakButton::~LexiconSpeakButton()
{
    // No engine exists until the first press, so there may be nothing to stop.
    if (!_tts)
        return;
    // An exception leaving a destructor would end the program, so a failing stop is swallowed.
    try {
        startDetached(_tts->stop());
    } catch (...) {
        // The engine goes with the control either way.
    }
}

std::optional<QString> LexiconSpeakButton::localeFor(const QString &word)
{
    // Whole code points are compared, and the first one in a known range decides, so a mixed word
    // follows its earlier script. The second Greek range holds the letters with breathings and
    // accents: "ἀγάπη" starts at U+1F00 and gives "el-GR".
    for (const char32_t c : word.toUcs4()) {
        if (c >= 0x0590 && c <= 0x05FF)
            return QStringLiteral("he-IL");
        if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF))
            return QStringLiteral("el-GR");
    }
    return std::nullopt;
}

QString LexiconSpeakButton::_ascii(const QString &text)
{
    std::u32string folded;
    for (const char32_t c : text.toUcs4())
        folded += foldedTransliterationLetter(c);
    // Folded marks can leave spaces at the ends or in runs, which are collapsed and trimmed:
    // "ʼĕlôhîym" becomes " elohiym" and then "elohiym".
    static const QRegularExpression whiteRun(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return QString::fromStdU32String(folded).replace(whiteRun, QStringLiteral(" ")).trimmed();
}

QCoro::Task<SpeechEngine *> LexiconSpeakButton::_init()
{
    std::unique_ptr<SpeechEngine> engine = _engines();
    QPointer<LexiconSpeakButton> self(this);
    // The signals are connected before the engine is first used, with the button as context, so
    // they stop reaching it once it is destroyed.
    connect(engine.get(), &SpeechEngine::completed, this, [this] { _setSpeaking(false); });
    connect(engine.get(), &SpeechEngine::cancelled, this, [this] { _setSpeaking(false); });
    connect(engine.get(), &SpeechEngine::failed, this, [this](const QString &message) {
        qDebug().noquote() << "[LexiconTts] error: " + message;
        _setSpeaking(false);
        _tell(hasAudioOutputDevice() ? QStringLiteral("Couldn't play the pronunciation.")
                                     : QStringLiteral("No audio device to play the pronunciation on."));
    });
    // The button owns the engine, so both may vanish during the wait below; the guarded pointer
    // then reads null and the caller gets nullptr.
    QPointer<SpeechEngine> kept(engine.get());
    _tts = std::move(engine);
    co_await kept->setVolume(kVolume);
    co_return self ? kept.data() : nullptr;
}

QCoro::Task<> LexiconSpeakButton::_speak(QString locale)
{
    QPointer<LexiconSpeakButton> self(this);
    try {
        QPointer<SpeechEngine> engine(_tts.get());
        if (!engine) {
            SpeechEngine *created = co_await _init();
            if (!self || !created)
                co_return;
            engine = created;
        }
        // Cuts off a word still being spoken, so another press starts afresh instead of
        // overlapping.
        co_await engine->stop();
        if (!self || !engine)
            co_return;
        QString text = _word;
        // Stays true if the query throws, which leads to an attempt with the word itself.
        bool available = true;
        try {
            available = co_await engine->isLanguageAvailable(locale);
        } catch (...) {
            // An engine that cannot say is asked to try the word's own locale.
        }
        if (!self || !engine)
            co_return;
        if (!available) {
            // A missing or blank transliteration leaves nothing to read, so the user is told which
            // script has no voice.
            const QString fallback = _transliteration.value_or(QString()).trimmed();
            qDebug().noquote() << QStringLiteral("[LexiconTts] ") + locale + QStringLiteral(" voice unavailable; ")
                    + (fallback.isEmpty() ? QStringLiteral("nothing to say") : QStringLiteral("falling back to en-US"));
            if (fallback.isEmpty()) {
                self->_tell(locale == QLatin1String("he-IL") ? QStringLiteral("No voice on this computer reads Hebrew.")
                                                             : QStringLiteral("No voice on this computer reads Greek."));
                co_return;
            }
            text = _ascii(fallback);
            locale = kFallbackLocale;
        }
        co_await engine->setLanguage(locale);
        if (!self || !engine)
            co_return;
        co_await engine->setSpeechRate(kSpeechRate);
        if (!self || !engine)
            co_return;
        _notice.clear();
        // Set before speaking starts, so that a completion or failure signal arriving during the
        // wait can switch it off again.
        _setSpeaking(true);
        const QString result = co_await engine->speak(text);
        // After this wait just the coroutine's own copies are used, so the button may already be
        // gone.
        qDebug().noquote() << QStringLiteral("[LexiconTts] speak(\"%1\", %2) -> %3").arg(text, locale, result);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[LexiconTts] speak failed: ") + QString::fromUtf8(error.what());
        // A failure can arrive after the button was destroyed; then it is logged and nobody is
        // told.
        if (self) {
            self->_setSpeaking(false);
            self->_tell(QStringLiteral("Couldn't play the pronunciation."));
        }
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[LexiconTts] speak failed: unknown error");
        if (self) {
            self->_setSpeaking(false);
            self->_tell(QStringLiteral("Couldn't play the pronunciation."));
        }
    }
}

void LexiconSpeakButton::_tell(const QString &message)
{
    _notice = message;
    // A bar at the window's foot: a tip at the button would lie over the page's next line.
    startDetached(showSnackBar(this, message));
}

void LexiconSpeakButton::_setSpeaking(bool speaking)
{
    // Repeated signals, such as a completion after a cancel, don't redraw the icon.
    if (speaking == _speaking)
        return;
    _speaking = speaking;
    _showLook();
}

void LexiconSpeakButton::_showLook()
{
    setLook({.icon = _speaking ? QStringLiteral("volume_up") : QStringLiteral("volume_up_outlined"),
             .iconSize = kIconSize,
             .iconColour = _speaking ? AppColors::primary() : AppColors::textSecondary()});
}

} // namespace lectorio
