#pragma once

// The study detail's modes over a study store loaded from given records, and
// a router that knows the routes their rows, cards and buttons push.

#include "features/study/study_store_harness.h"
#include "shared/navigation/router.h"

#include <QMap>

#include <memory>

namespace lectorio::test {

struct StudyRecords {
    StudyRecords(const QList<BiblePassage> &passages, const QList<Topic> &topics,
                 const QMap<QString, QStringList> &passageTopics, const QList<ReferenceLink> &links,
                 const QList<StudyNote> &notes);

    [[nodiscard]] BibleStudyStore &store() { return harness.store; }

    StudyStoreHarness harness;
};

[[nodiscard]] Topic studyTopic(const QString &id, const QString &name, std::optional<QString> description = std::nullopt);

// "/diagram/:id", "/topics/:id", "/letters/:id", "/now-playing" and "/add-reference".
[[nodiscard]] std::unique_ptr<Router> studyModesRouter();

} // namespace lectorio::test
