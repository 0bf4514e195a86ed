/*
 * Builds both demos of the tour slide up front and shows one at a time: the mode switch calls
 * showMode, which flips their visibility. A tapped option reaches pick, which stores it and hands
 * the question view new content built around that choice. The question, its options and the state
 * of the sample tiles are fixed here, while the verse text is fetched through the
 * BibleJsonService. The slide holds that service by reference, so the service must outlive it.
 */
#include "features/paths/presentation/widgets/feature_tour_paths_slide.h"

#include "shared/widgets/navigation/feature_tour_slide_header.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "features/paths/application/path_progress.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

#include <array>

namespace lectorio {

namespace {

constexpr int kPathsSlideMaxWidth = 460;

// Keeps the question's content in one place, so the first build and the rebuild after a pick
// differ only in `picked`. The verse loader captures `text` by reference, and the view may run it
// after this function has returned.
TriviaQuestionContent tourQuestionContent(BibleJsonService &text, std::optional<QString> picked,
                                          std::function<void(const QString &)> onPick)
{
    return {.question = featureTourTriviaQuestion(),
            .options = featureTourTriviaOptions(),
            .bookName = QStringLiteral("Genesis"),
            .picked = std::move(picked),
            .onPick = std::move(onPick),
            .loadVerses = [&text] { return _loadVerses(text); },
            .showAnswerPanel = true,
            .scrolls = false};
}

} // namespace

TriviaQuestion featureTourTriviaQuestion()
{
    TriviaQuestion question;
    question.id = QStringLiteral("genesis.1.3");
    question.book = QStringLiteral("genesis");
    question.chapter = 1;
    question.question = QStringLiteral("On which day did God make the two great lights?");
    question.answer = QStringLiteral("The fourth day");
    question.wrong = {QStringLiteral("The first day"), QStringLiteral("The third day"), QStringLiteral("The fifth day")};
    question.verses = {14, 16, 19};
    question.difficulty = TriviaDifficulty::medium;
    question.explanation = QStringLiteral("The lights in the firmament are made before \u201cthe evening and the morning "
                                          "were the fourth day\u201d (v. 19).");
    return question;
}

// Repeats the strings of featureTourTriviaQuestion, with the answer third. A pick is reported as
// the option's text, so wording changed in one of the two functions must be changed in the other.
QStringList featureTourTriviaOptions()
{
    return {QStringLiteral("The first day"), QStringLiteral("The third day"), QStringLiteral("The fourth day"),
            QStringLiteral("The fifth day")};
}

QCoro::Task<TriviaVerses> _loadVerses(BibleJsonService &text)
{
    // The last entry of `verses` is the upper bound, so that list must stay non-empty and
    // ascending. With {14, 16, 19} the loop keeps verses 14 to 19, including those between the
    // listed ones. A chapter that comes back empty gives an empty result.
    const int last = featureTourTriviaQuestion().verses.constLast();
    const QList<BibleVerseData> chapter =
        co_await text.getChapterVerses(QStringLiteral("genesis"), 1, QStringLiteral("kjv"));
    TriviaVerses verses;
    for (const BibleVerseData &verse : chapter)
        if (verse.number >= 14 && verse.number <= last)
            verses.append({verse.number, verse.text});
    co_return verses;
}

QList<StudyPath> _samplePaths()
{
    const QString setId = QStringLiteral("westminster-shorter-catechism");
    const QList<PathOutlineRow> outline = pathOutlineFor(setId).value_or(QList<PathOutlineRow>{});
    QList<StudyPath> paths;
    // Stops at three because the constructor indexes its three-entry state and progress arrays by
    // position. A missing outline has become an empty list, and the catechism demo then has no
    // tiles.
    for (int i = 0; i < std::min<int>(3, int(outline.size())); ++i)
        paths.append({.setId = setId,
                      .number = i + 1,
                      .title = outline[i].title,
                      .rangeLabel = QStringLiteral("Q. %1\u2013%2").arg(outline[i].from).arg(outline[i].to),
                      .sections = {}});
    return paths;
}

FeatureTourPathsSlide::FeatureTourPathsSlide(BibleJsonService &text, QWidget *parent)
    : QWidget(parent), _text(text),
      _switch(new PathsModeSwitch(PathsMode::trivia, [this](PathsMode mode) { showMode(mode); })), _trivia(new QWidget),
      _catechism(new QWidget)
{
    setObjectName(QStringLiteral("FeatureTourPathsSlide"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    column->addWidget(new FeatureTourSlideHeader(
        QStringLiteral("route"), QStringLiteral("Know it by heart"),
        QStringLiteral("Two ways to test what you read: Bible trivia on every chapter from Genesis to Revelation, and quiz "
                       "paths through the catechism with the proof-text behind each answer. Finishing either keeps your "
                       "study streak alive.")));
    column->addSpacing(22);
    auto *panel = new DecoratedBox(&featureTourPanelDecoration);
    panel->setObjectName(QStringLiteral("FeatureTourPanel"));
    auto *inside = paddedColumn(panel, QMargins(14, 14, 14, 16), 14);
    inside->addWidget(_switch);

    auto *trivia = flushColumn(_trivia);
    _question = new TriviaQuestionView(
        tourQuestionContent(_text, std::nullopt, [this](const QString &option) { pick(option); }));
    trivia->addWidget(_question);
    inside->addWidget(_trivia);

    // Done with 5 of 6, under way at question 2 of 6, not open yet.
    static constexpr std::array<PathTileState, 3> kStates{PathTileState::done, PathTileState::active, PathTileState::locked};
    const std::array<PathProgress, 3> progress{PathProgress{.completed = true, .question = 0, .correct = 5, .total = 6},
                                               PathProgress{.completed = false, .question = 1, .correct = 1, .total = 6},
                                               PathProgress{}};
    auto *catechism = flushColumn(_catechism, 0);
    const QList<StudyPath> paths = _samplePaths();
    for (int i = 0; i < paths.size(); ++i) {
        // The neighbour flags are read from kStates and guarded at both ends of the list. With
        // three paths the second tile gets previousComplete true, because the first is done, and
        // nextComplete false; the first and third tiles get false for both.
        PathTileContent tile{.path = paths[i],
                             .state = kStates[std::size_t(i)],
                             .progress = progress[std::size_t(i)],
                             .first = i == 0,
                             .last = i == paths.size() - 1,
                             .previousComplete = i > 0 && kStates[std::size_t(i - 1)] == PathTileState::done,
                             .nextComplete = i + 1 < paths.size() && kStates[std::size_t(i + 1)] == PathTileState::done};
        // A demonstration: the tiles answer no tap.
        auto *view = new PathListTile(tile, [] {});
        _tiles.append(view);
        catechism->addWidget(view);
    }
    inside->addWidget(_catechism);
    // Agrees with the initial value of _mode and the mode given to the switch; a different
    // starting mode means changing all of them together.
    _catechism->hide();
    column->addWidget(panel);
    TourSlideScroll::filling(this, content, kPathsSlideMaxWidth, QMargins(24, 20, 24, 28));
}

void FeatureTourPathsSlide::showMode(PathsMode mode)
{
    _mode = mode;
    _switch->setMode(mode);
    // Hiding keeps the widgets alive, so a picked answer is still there after a visit to the other
    // mode.
    _trivia->setVisible(mode == PathsMode::trivia);
    _catechism->setVisible(mode == PathsMode::catechism);
}

void FeatureTourPathsSlide::pick(const QString &option)
{
    // The first pick is final: later ones end here, so the revealed answer stays tied to the
    // option chosen first.
    if (_picked)
        return;
    _picked = option;
    _question->setContent(tourQuestionContent(_text, _picked, [this](const QString &picked) { pick(picked); }));
}

} // namespace lectorio
