#pragma once

// Steps of the journeys through a trivia round: the journey map's chapter
// node, and a right answer given by clicks on the window.

#include "journey_window.h"

#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/view/living_scene_view.h"
#include "features/living_scene/presentation/widgets/keyword_reveal.h"
#include "support/booted_window.h"

#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_chapter_path.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "features/paths/presentation/widgets/trivia_journey_map.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/effects/press_bounce.h"

#include <QTest>

namespace lectorio::test {

// The journey map's node of that chapter, or none while the map is not built.
inline TriviaChapterNode *mapNodeOf(PathsScreen *paths, const QString &bookId, int chapter)
{
    if (!paths || !paths->hub() || !paths->hub()->map())
        return nullptr;
    for (TriviaBookBand *band : paths->hub()->map()->bands()) {
        if (band->book().id != bookId || !band->map())
            continue;
        for (TriviaChapterNode *node : band->map()->nodes())
            if (node->chapter() == chapter)
                return node;
    }
    return nullptr;
}

// Clicks the right option; Check is then offered.
inline void pickRightAnswer(QWidget &window, TriviaSessionScreen *round)
{
    const QString answer = round->questions().at(round->index()).answer;
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        for (TriviaOptionCard *card : round->questionView()->optionCards())
            if (card->option() == answer)
                return card;
        return nullptr;
    });
    QTRY_VERIFY(round->checkButton() && round->checkButton()->isEnabledButton());
}

// Picks the right option and checks it; the answer's result bar has risen.
inline void checkRightAnswer(QWidget &window, TriviaSessionScreen *round)
{
    pickRightAnswer(window, round);
    if (QTest::currentTestFailed())
        return;
    JOURNEY_CLICK(window, round->checkButton());
    QTRY_VERIFY(round->resultBar() && round->resultBar()->rise() == 1.0);
}

// A right answer, then on to the next question.
inline void answerRight(QWidget &window, TriviaSessionScreen *round)
{
    const int index = round->index();
    checkRightAnswer(window, round);
    if (QTest::currentTestFailed())
        return;
    JOURNEY_CLICK(window, round->resultBar()->continueButton());
    QTRY_COMPARE(round->index(), index + 1);
}

// From the journey map to the chapter's round, loaded and showing its scene; none when it did not get there.
inline TriviaSessionScreen *openTriviaRound(QWidget &window, const QString &bookId, int chapter)
{
    PathsScreen *paths = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (paths = shownWidgetOf<PathsScreen>(window)) && mapNodeOf(paths, bookId, chapter); }, 20000)) {
        QTest::qFail(qPrintable(QStringLiteral("no journey map node for %1 %2").arg(bookId).arg(chapter)), __FILE__, __LINE__);
        return nullptr;
    }
    TriviaChapterNode *node = mapNodeOf(paths, bookId, chapter);
    if (!scrollIntoViewOnWindow(window, node->control())) {
        QTest::qFail(qPrintable(QStringLiteral("the map node of %1 %2 cannot be scrolled into view").arg(bookId).arg(chapter)),
                     __FILE__, __LINE__);
        return nullptr;
    }
    const QString why = clickDrawn(window, node->control());
    if (!why.isEmpty()) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return nullptr;
    }
    TriviaSessionScreen *round = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                round = shownWidgetOf<TriviaSessionScreen>(window);
                return round && !round->isLoading() && round->request().book == bookId && round->sceneView() &&
                       round->sceneView()->isVisible();
            },
            20000)) {
        QTest::qFail(qPrintable(QStringLiteral("the round of %1 %2 did not load its scene").arg(bookId).arg(chapter)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    return round;
}

// Right answers, the last one only checked: once the scene has come to rest
// with its keyword revealed over it, the window is saved as shot. The beat reached.
inline int answerAndReveal(QWidget &window, TriviaSessionScreen *round, int answers, const QString &shot)
{
    for (int answered = 0; answered + 1 < answers; ++answered) {
        answerRight(window, round);
        if (QTest::currentTestFailed())
            return -1;
    }
    checkRightAnswer(window, round);
    if (QTest::currentTestFailed())
        return -1;
    const int beat = round->sceneState().beat;
    [&] {
        QCOMPARE(round->sceneState().answered, answers);
        QVERIFY(round->sceneState().missed.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(round->sceneView()->inputs().beat, beat, 5000);
        LivingSceneView *view = round->sceneView();
        QTRY_VERIFY_WITH_TIMEOUT(view->now() > view->scene().landSettledAt() && !view->pulseFrame(), 10000);
        KeywordReveal *reveal = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reveal = round->questionView()->keywordReveal()) && reveal->isVisible() &&
                                     reveal->progress() == 1.0,
                                 10000);
        QVERIFY(saveSettledShot(window, shot));
    }();
    return beat;
}

} // namespace lectorio::test
