#pragma once

// The day's proof-text teaser of the topics browse page's quiz card.

#include "features/review/application/quiz_teaser.h"
#include "features/topics/application/topic_quiz_pool.h"

#include <QDateTime>
#include <QList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Built once a day for the process, from six doctrines seeded by the day.
QCoro::Task<std::optional<QuizTeaser>> loadTopicQuizTeaser(QList<Topic> topics);

[[nodiscard]] std::optional<QuizTeaser> buildTopicQuizTeaser(const TopicQuizPool &pool, const QDateTime &now);

} // namespace lectorio
