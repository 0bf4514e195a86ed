#pragma once

// Which of the user's study topics a text mentions: whole-word, letter case
// ignored, a name inside a longer mentioned name left out, at most three,
// in the order they first appear.

#include "models/study/topic.h"

#include <QList>
#include <QString>

namespace lectorio {

[[nodiscard]] QList<Topic> topicsMentionedIn(const QString &text, const QList<Topic> &topics);

} // namespace lectorio
