#pragma once

// One trivia round on "/paths/trivia/play": the questions of a play request
// one at a time with lettered options, Check, the answer sound and the result
// bar, the living scene growing behind the round with every answer, each
// answer and the finished round recorded, and the completion view at the end.

#include "features/living_scene/application/keyword_match.h"
#include "features/living_scene/application/scene_description.h"
#include "features/living_scene/application/scene_state.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/application/trivia_question.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

class QShortcut;

namespace lectorio {

class AppServices;
class DevotionalStreakStore;
class KitText;
class LivingSceneView;
class QuizPushButton;
class QuizResultBar;
class QuizRoundProgress;
class QuizSessionTopRow;
class Router;
class TranslationStore;
class TriviaCompleteView;
class TriviaLibrary;
class TriviaProgressStore;
class TriviaQuestionView;
struct QuizProgressTints;
struct QuizWhyHost;

// Opens the why sheet of a trivia answer: its explanation and its one verse range.
QCoro::Task<> showTriviaWhySheet(QPointer<QWidget> context, QuizWhyHost host, TriviaQuestion question,
                                 QString translationId);

// The translation the why sheet reads: the reader's, unless it is streamed or
// read from a download; then, as for an unknown id, "kjv".
[[nodiscard]] QString triviaWhyTranslationFor(const QString &readingId);

class TriviaSessionScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentMaxWidth = 720;

    struct Deps {
        TranslationStore *translations = nullptr; // none reads "kjv"
        DevotionalStreakStore *streak = nullptr;
        AppServices *services = nullptr;        // the why sheet's sources
        TriviaProgressStore *progress = nullptr; // null: the process's
        TriviaLibrary *library = nullptr;       // null: the program's bank
        std::function<quint64()> seed;          // the current time in ms by default
        // Shows the streak celebration; the devotional one by default.
        std::function<void(QWidget *screen)> celebrate;
    };

    TriviaSessionScreen(Router &router, TriviaPlayRequest request, Deps deps, QWidget *parent = nullptr);
    ~TriviaSessionScreen() override;

    [[nodiscard]] const TriviaPlayRequest &request() const { return _request; }
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool isFinished() const { return _finished; }
    [[nodiscard]] const QList<TriviaQuestion> &questions() const { return _questions; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] const std::optional<QString> &picked() const { return _picked; }
    [[nodiscard]] bool answered() const { return _answered; }
    [[nodiscard]] int correct() const { return _correct; }
    [[nodiscard]] const QStringList &missed() const { return _missed; }
    [[nodiscard]] const QList<bool> &results() const { return _results; }
    [[nodiscard]] const SceneState &sceneState() const { return _scene; }
    [[nodiscard]] const std::optional<ScenePulse> &lastPulse() const { return _lastPulse; }
    [[nodiscard]] int pulseCount() const { return _pulseCount; }
    [[nodiscard]] const std::optional<TriviaPlayRequest> &nextRequest() const { return _nextRequest; }
    [[nodiscard]] std::optional<SceneSpec> shownScene() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QuizProgressTints progressTints() const;
    [[nodiscard]] QString whyTranslationId() const;
    [[nodiscard]] QString message() const;

    [[nodiscard]] QuizSessionTopRow *topRow() const { return _topRow; }
    [[nodiscard]] LivingSceneView *sceneView() const { return _sceneView; }
    [[nodiscard]] QWidget *contentColumn() const { return _column; }
    [[nodiscard]] TriviaQuestionView *questionView() const { return _questionView; }
    [[nodiscard]] QuizRoundProgress *progressRow() const { return _progressRow; }
    [[nodiscard]] QuizPushButton *checkButton() const { return _checkButton; }
    [[nodiscard]] QuizResultBar *resultBar() const { return _resultBar; }
    [[nodiscard]] TriviaCompleteView *completeView() const { return _complete; }
    [[nodiscard]] int celebrations() const { return _celebrations; }

    void _pick(const QString &option);
    void _check();
    void _advance();
    void _again();
    void _startNext();
    void _reviewMissed();
    void _openWhy();
    // Enter: Check once an answer is picked, then Continue.
    void _confirmByKey();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // An answer's letter (A, B …) or number (1, 2 …) picks it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    static QCoro::Task<> _load(QPointer<TriviaSessionScreen> self);
    static QCoro::Task<> _finish(QPointer<TriviaSessionScreen> self);
    static QCoro::Task<> _resolveFallbackKeywords(QPointer<TriviaSessionScreen> self);
    [[nodiscard]] std::optional<SceneSpec> _resolveScene(bool dark) const;
    [[nodiscard]] std::optional<KeywordMatch> _keywordFor(const TriviaQuestion &question) const;
    [[nodiscard]] bool _overDarkScene() const;
    void _refresh();
    void _syncScene();
    void _buildBody();
    void _buildFooter();
    [[nodiscard]] QWidget *_playing();
    [[nodiscard]] QString _questionKey() const;
    void _replaceWith(const QString &location);

    QPointer<Router> _router;
    TriviaPlayRequest _request;
    Deps _deps;
    TriviaProgressStore &_progress;
    TriviaLibrary &_library;
    QList<TriviaQuestion> _questions;
    quint64 _seed = 0;
    int _index = 0;
    std::optional<QString> _picked;
    bool _answered = false;
    int _correct = 0;
    QStringList _missed;
    QList<bool> _results;
    bool _loading = true;
    bool _finished = false;
    std::optional<TriviaPlayRequest> _nextRequest;
    QString _nextLabel;
    std::optional<SceneSpec> _dayScene;
    std::optional<SceneSpec> _nightScene;
    SceneState _scene;
    std::optional<ScenePulse> _lastPulse;
    int _pulseCount = 0;
    QHash<QString, KeywordMatch> _fallbackKeywords;
    QHash<QString, QString> _bookNames;
    int _loads = 0;
    int _celebrations = 0;

    LivingSceneView *_sceneView = nullptr;
    QWidget *_column = nullptr;
    QVBoxLayout *_columnLayout = nullptr;
    QuizSessionTopRow *_topRow = nullptr;
    QWidget *_body = nullptr;
    QWidget *_footer = nullptr;
    QString _bodyKey;
    QString _footerKey;
    TriviaQuestionView *_questionView = nullptr;
    QuizRoundProgress *_progressRow = nullptr;
    KitText *_counter = nullptr;
    QuizPushButton *_checkButton = nullptr;
    QuizResultBar *_resultBar = nullptr;
    QList<QShortcut *> _enterKeys;
    TriviaCompleteView *_complete = nullptr;
};

} // namespace lectorio
