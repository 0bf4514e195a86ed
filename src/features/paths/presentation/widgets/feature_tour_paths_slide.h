#pragma once

// The paths tour's slide: a trivia question on Genesis 1 that reveals its
// answer with the King James verses, and, switched to the catechism, three
// sample path tiles. The slide keeps its own mode and never the paths tab's.

#include "features/paths/application/paths_mode.h"
#include "features/paths/application/study_path.h"
#include "features/paths/application/trivia_question.h"
#include "features/paths/presentation/widgets/trivia_answer_panel.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace lectorio {

class PathListTile;
class BibleJsonService;
class PathsModeSwitch;
class TriviaQuestionView;

// "On which day did God make the two great lights?"
[[nodiscard]] TriviaQuestion featureTourTriviaQuestion();
// The options in the order the slide shows them.
[[nodiscard]] QStringList featureTourTriviaOptions();
// Genesis 1:14 to the question's last verse in the King James text.
QCoro::Task<TriviaVerses> _loadVerses(BibleJsonService &text);
// The first three paths of the Westminster Shorter Catechism's outline.
[[nodiscard]] QList<StudyPath> _samplePaths();

class FeatureTourPathsSlide final : public QWidget {
    Q_OBJECT
public:
    explicit FeatureTourPathsSlide(BibleJsonService &text, QWidget *parent = nullptr);

    [[nodiscard]] PathsMode mode() const { return _mode; }
    [[nodiscard]] PathsModeSwitch *modeSwitch() const { return _switch; }
    [[nodiscard]] TriviaQuestionView *question() const { return _question; }
    [[nodiscard]] const QList<PathListTile *> &tiles() const { return _tiles; }
    [[nodiscard]] const std::optional<QString> &picked() const { return _picked; }
    [[nodiscard]] QWidget *triviaDemo() const { return _trivia; }
    [[nodiscard]] QWidget *catechismDemo() const { return _catechism; }

private:
    void showMode(PathsMode mode);
    void pick(const QString &option);

    BibleJsonService &_text;
    PathsMode _mode = PathsMode::trivia;
    std::optional<QString> _picked;
    PathsModeSwitch *_switch;
    QWidget *_trivia;
    QWidget *_catechism;
    TriviaQuestionView *_question;
    QList<PathListTile *> _tiles;
};

} // namespace lectorio
