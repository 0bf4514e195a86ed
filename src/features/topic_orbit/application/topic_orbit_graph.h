#pragma once

// The orbit of a topic's page: the topic at the centre, a few passages spread
// over chapters, one letter per author, hymns and the study topics tagged
// together with it, each link captioned with its reason. A pure function of
// its inputs, laid out with a seed from the topic id.

#include "features/topic_orbit/domain/orbit_graph.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study/topic.h"
#include "models/topics/topic_scripture.h"
#include "models/topics/topic_summaries.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace lectorio {

struct TopicOrbitInputs {
    Topic topic;
    TopicScriptureSources scripture; // confessional references never become passages here
    QList<TopicLetterSummary> letters;
    QList<TopicHymnSummary> hymns;
    QList<LetterScriptureRef> letterRefs;
    QHash<QString, QStringList> letterTopicIds; // empty while not loaded
    QHash<QString, QStringList> hymnTopicIds;
    QHash<QString, Topic> topicsById; // the user's study topics
};

[[nodiscard]] OrbitGraphPtr buildTopicOrbitGraph(const TopicOrbitInputs &inputs);

} // namespace lectorio
