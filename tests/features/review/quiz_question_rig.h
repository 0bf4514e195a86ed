/*
 * Puts a live quiz on screen and keeps what it reports. Tests click with tapTile, wait with
 * landed, then read the verdicts in answers and the sound file names in played. The constructor
 * applies the palette before it builds any widget, and returns after waiting for the window to be
 * exposed.
 */
#pragma once

// The Westminster Shorter Catechism's first question as a sentence quiz in
// a themed test window, with the answer sounds recorded.

#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "platform/sound_player.h"
#include "services/audio/quiz_sfx.h"
#include "support/temp_preferences.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace lectorio::test {

// Logs the last path part, so "a/b/c.wav" becomes "c.wav". The log is not owned and must outlive
// the player; stop leaves no trace in it.
class QuizRecordingPlayer final : public SoundPlayer {
public:
    explicit QuizRecordingPlayer(QStringList *log) : _log(log) {}
    void stop() override {}
    void play(const QString &filePath) override { _log->append(filePath.section(QLatin1Char('/'), -1)); }

private:
    QStringList *_log;
};

class QuizThemedWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::background()); }
};

inline ReviewCard wscFirstCard()
{
    return {.id = QStringLiteral("confession:westminster-shorter-catechism:wsc-1"),
            .deck = QStringLiteral("confessions"),
            .prompt = QStringLiteral("What is the chief end of man?"),
            .answer = QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever."),
            .extra = QStringLiteral("WSC Q. 1"),
            .route = QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1"),
            .source = QStringLiteral("Westminster Shorter Catechism")};
}

// Before, answer and after join up to the answer text of wscFirstCard, so the spaces around the
// blank belong to the outer parts.
inline SentenceExercise wscFirstExercise(const QString &before = QStringLiteral("Man's chief end is to glorify God, and to "))
{
    return {.before = before,
            .after = QStringLiteral(" him for ever."),
            .answer = QStringLiteral("enjoy"),
            .options = {QStringLiteral("serve"), QStringLiteral("enjoy"), QStringLiteral("grace"), QStringLiteral("fear")}};
}

struct QuizQuestionRig {
    explicit QuizQuestionRig(CompleteTheSentenceQuizOptions options = {}, QSize size = {1280, 800},
                             ReviewCard card = wscFirstCard())
        : sounds(&prefs.store(), [this] { return std::make_unique<QuizRecordingPlayer>(&played); })
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")), false);
        // Fills in the exercise just for the default card, so a test with another card keeps its
        // options as given. It has to read card.id before the card is moved below.
        if (!options.exercise && card.id == wscFirstCard().id)
            options.exercise = wscFirstExercise();
        // Replaces any sounds the caller passed, so that playback ends up in played.
        options.sounds = &sounds;
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(48, 40, 48, 32);
        quiz = new CompleteTheSentenceQuiz(std::move(card), [this](bool right) { answers.append(right); }, options);
        // The layout hands the quiz to the window, which deletes it.
        column->addWidget(quiz);
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void tapTile(const QString &word) { QTest::mouseClick(quiz->tileFor(word), Qt::LeftButton); }
    // Keeps events running for up to 5 seconds until the word is selected and its flight is over;
    // false means it timed out.
    bool landed(const QString &word)
    {
        return QTest::qWaitFor([&] { return quiz->selectedWord() == word && !quiz->wordInFlight(); }, 5000);
    }

    // The order of the members matters: sounds uses prefs and played, so they come first, and
    // window comes after sounds so that the quiz is destroyed before the sounds it points to.
    TempPreferences prefs;
    QStringList played;
    QuizSfx sounds;
    QuizThemedWindow window;
    CompleteTheSentenceQuiz *quiz = nullptr;
    QList<bool> answers;
};

} // namespace lectorio::test
