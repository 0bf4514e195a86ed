#pragma once

// One study path on "/paths/<set>/<n>": the catechism loaded and cut, the
// path checked to be open, its seeded questions asked one at a time from the
// stored position, each answer graded into the review store and the path
// progress, and the completion view with the next path at the end.

#include "features/paths/application/path_questions.h"
#include "features/paths/presentation/widgets/path_analysis_question_view.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AppServices;
class BibleJsonService;
class BibleStudyStore;
class CompleteTheSentenceQuiz;
class DevotionalStreakStore;
class KitText;
class PathCompleteView;
class PathProgressStore;
class PathsTelemetry;
class QuizRoundMessage;
class QuizRoundProgress;
class QuizSessionTopRow;
class ReviewStore;
class Router;
class TranslationStore;
class WidgetPreferencesStore;

// Lower-case words joined by "-": the only set ids the screen loads.
[[nodiscard]] bool isSafePathSetId(const QString &setId);

class PathSessionScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentMaxWidth = 720;

    struct Deps {
        DevotionalStreakStore *streak = nullptr;
        BibleStudyStore *study = nullptr;                // none: the built-in topics
        std::optional<QList<Topic>> topics;              // none: the study store's
        TranslationStore *translations = nullptr;        // none reads "kjv"
        BibleJsonService *text = nullptr;                // none: topic questions quote no verse
        WidgetPreferencesStore *widgetPreferences = nullptr;
        AppServices *services = nullptr;                 // the why sheet's sources
        PathProgressStore *progress = nullptr;           // null: the process's
        ReviewStore *review = nullptr;                   // null: the process's
        PathsTelemetry *telemetry = nullptr;             // null: the process's
        PathDocumentLoader loadDocument;                 // empty: the confession library
        std::optional<PathLexiconQuizPort> lexicon;      // none: the program's
        PathVerseAligner align;                          // empty: the word study service
        std::optional<PathAnalysisBoard> board;          // none: the program's
        // Shows the streak celebration; the devotional one by default.
        std::function<void(QWidget *screen)> celebrate;
    };

    PathSessionScreen(Router &router, QString setId, int index, Deps deps, QWidget *parent = nullptr);
    ~PathSessionScreen() override;

    [[nodiscard]] const QString &setId() const { return _setId; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] QString _pathId() const;
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const std::optional<QString> &error() const { return _error; }
    [[nodiscard]] const std::optional<StudyPath> &path() const { return _path; }
    [[nodiscard]] const std::optional<StudyPath> &nextPath() const { return _next; }
    [[nodiscard]] const QList<PathQuestion> &questions() const { return _questions; }
    [[nodiscard]] int position() const { return _position; }
    [[nodiscard]] int correct() const { return _correct; }
    [[nodiscard]] bool isGrading() const { return _grading; }
    [[nodiscard]] int celebrations() const { return _celebrations; }
    // The shown message: an error, the empty path, else "".
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] QString kindLabel() const;

    [[nodiscard]] QuizSessionTopRow *topRow() const { return _topRow; }
    [[nodiscard]] QuizRoundProgress *progressRow() const { return _progressRow; }
    [[nodiscard]] CompleteTheSentenceQuiz *quiz() const { return _quiz; }
    [[nodiscard]] PathAnalysisQuestionView *analysisView() const { return _analysis; }
    [[nodiscard]] PathCompleteView *completeView() const { return _complete; }
    [[nodiscard]] QuizRoundMessage *messageView() const { return _messageView; }

    [[nodiscard]] PathQuestionSources _sources() const;
    // Grades the shown question; ignored while one is being graded.
    void _answer(bool right);
    void _startNext();

private:
    static QCoro::Task<> _load(QPointer<PathSessionScreen> self);
    static QCoro::Task<> _grade(QPointer<PathSessionScreen> self, PathQuestion question, bool right);
    void _fail(const QString &text);
    void _refresh();
    void _buildTopRow();
    void _buildBody();
    [[nodiscard]] QWidget *_questionPage();
    [[nodiscard]] QWidget *_kindChip(PathQuestionKind kind) const;
    [[nodiscard]] QString _bodyKey() const;
    void _back();

    QPointer<Router> _router;
    QString _setId;
    int _index;
    Deps _deps;
    PathProgressStore &_progress;
    ReviewStore &_review;
    PathsTelemetry &_telemetry;
    std::optional<StudyPath> _path;
    std::optional<StudyPath> _next;
    QList<PathQuestion> _questions;
    int _position = 0;
    int _correct = 0;
    bool _loading = true;
    bool _grading = false;
    std::optional<QString> _error;
    int _celebrations = 0;

    QVBoxLayout *_column = nullptr;
    QuizSessionTopRow *_topRow = nullptr;
    QWidget *_body = nullptr;
    QString _shownKey;
    QuizRoundProgress *_progressRow = nullptr;
    CompleteTheSentenceQuiz *_quiz = nullptr;
    PathAnalysisQuestionView *_analysis = nullptr;
    PathCompleteView *_complete = nullptr;
    QuizRoundMessage *_messageView = nullptr;
};

} // namespace lectorio
