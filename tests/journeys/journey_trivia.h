#pragma once

// Steps of the journeys through a trivia round: the journey map's chapter
// node, and a right answer given by clicks on the window.

#include "journey_window.h"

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

// Picks the right option and checks it; the answer's result bar has risen.
inline void checkRightAnswer(QWidget &window, TriviaSessionScreen *round)
{
    const QString answer = round->questions().at(round->index()).answer;
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        for (TriviaOptionCard *card : round->questionView()->optionCards())
            if (card->option() == answer)
                return card;
        return nullptr;
    });
    QTRY_VERIFY(round->checkButton() && round->checkButton()->isEnabledButton());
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

} // namespace lectorio::test
