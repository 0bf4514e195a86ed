#pragma once

// The orbit of one verse for the verse sheet: the topics tied to it (the
// user's own first), two more passages of each topic and the church letters
// citing it, gathered within the loader's time limits and laid out.

#include "features/topic_orbit/application/orbit_passages.h"
#include "features/topic_orbit/application/verse_citing_letters.h"
#include "models/study/topic.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct VerseOrbitRequest {
    QString bookId;
    QString bookLabel;
    int chapter = 0;
    int verse = 0;
    QHash<QString, Topic> topicsById; // the user's study topics
    QList<Topic> userTopics;          // the user's topics on this verse, in the sheet's order
};

class VerseOrbitLoader final {
public:
    explicit VerseOrbitLoader(VerseOrbitLimits limits = {}) : _limits(limits) {}

    // At most two further passages of the topic, never the verse of
    // `excludeKey`; empty on any failure.
    [[nodiscard]] QCoro::Task<QList<OrbitPassageCandidate>> topicPassagesFor(QString topicId, QString excludeKey) const;
    [[nodiscard]] QCoro::Task<VerseCitingLetters> citingLettersFor(QString bookId, int chapter, int verse) const;
    // The laid-out graph rooted at "v"; backend failures only empty their part.
    [[nodiscard]] QCoro::Task<VerseOrbitResult> load(VerseOrbitRequest request) const;

private:
    VerseOrbitLimits _limits;
};

} // namespace lectorio
