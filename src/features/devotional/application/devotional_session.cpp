/*
 * Finds the step's first non-quiz item and looks one place ahead; a last or unknown step gives
 * false.
 */
#include "features/devotional/application/devotional_session.h"

namespace lectorio {

bool devotionalStepHasQuiz(const QList<SessionItem> &items, const QString &stepId)
{
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        if (items[i].step.id == stepId && items[i].kind != SessionItemKind::quiz)
            return items[i + 1].kind == SessionItemKind::quiz;
    }
    return false;
}

} // namespace lectorio
