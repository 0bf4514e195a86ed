#pragma once

// The items a devotional session walks through, in plan order.

#include "services/devotional/progress/devotional_step.h"

#include <QList>
#include <QString>

namespace lectorio {

// The session builder makes only `read` items; `quiz` follows a step that has one.
enum class SessionItemKind { read, quiz };

struct SessionItem {
    SessionItemKind kind = SessionItemKind::read;
    DevotionalStep step;

    friend bool operator==(const SessionItem &, const SessionItem &) = default;
};

struct DevotionalSession {
    QList<SessionItem> items;

    friend bool operator==(const DevotionalSession &, const DevotionalSession &) = default;
};

// Whether the item after the step's own item is a quiz.
[[nodiscard]] bool devotionalStepHasQuiz(const QList<SessionItem> &items, const QString &stepId);

} // namespace lectorio
