#pragma once

// The in-card views of the step kinds whose features register them (quizzes,
// catechism, letter, hymn, synthesis). A kind without a registered view
// shows the read preview in the session.

#include "services/devotional/progress/devotional_step.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class Router;

// What the session hands a step card; any may be empty.
struct DevotionalStepActions {
    std::function<void()> open;
    std::function<void()> synthesisSolved;
    std::function<void()> topicQuizDone;
    std::function<void()> lexiconQuizDone;
    std::function<void()> confessionQuizDone;
    // Where a view's links lead; may be null.
    QPointer<Router> router;
};

// Builds the view of one step, or none when the step lacks what its view needs.
using DevotionalStepViewFactory = std::function<QWidget *(const DevotionalStep &, const DevotionalStepActions &)>;

// Process-wide; an empty factory removes the kind's view.
void setDevotionalStepView(DevotionalStepKind kind, DevotionalStepViewFactory factory);
[[nodiscard]] DevotionalStepViewFactory devotionalStepView(DevotionalStepKind kind);

} // namespace lectorio
