#pragma once

// The built-in study topics: 45 canonical ones, then 486 extended ones.
// Built at first use and shared; the lists never change in a run.

#include "models/study/topic.h"

#include <QList>
#include <QStringList>

namespace lectorio {

// Canonical topics first; every user's topics hold these unless deleted.
[[nodiscard]] const QList<Topic> &defaultTopics();
[[nodiscard]] const QList<Topic> &extendedTopics();
// A fresh list equal to defaultTopics(), built from the catalogue again.
[[nodiscard]] QList<Topic> buildDefaultTopics();
// The canonical topics of the ids, each once, in the ids' order; other ids are dropped.
[[nodiscard]] QList<Topic> resolveBuiltInTopics(const QStringList &topicIds);

// The canonical and the extended topics' time stamps: the time of their
// first read, fixed for the process.
[[nodiscard]] qint64 sampleNow();
[[nodiscard]] qint64 extendedTopicsNow();

} // namespace lectorio
