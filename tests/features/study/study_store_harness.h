#pragma once

// A study store over a temporary preference store whose pushes are recorded.

#include "services/study/bible_study_store.h"
#include "support/temp_preferences.h"

#include <QList>
#include <QPair>

namespace lectorio::test {

struct StudyStoreHarness {
    StudyStoreHarness();
    // A store whose built-in topics are these.
    explicit StudyStoreHarness(std::function<QList<Topic>()> builtInTopics);

    // The stored text under base + "_" + ns, or empty.
    [[nodiscard]] QString stored(const QString &base, const QString &ns = QStringLiteral("user_1"));
    void storeRecords(const QString &base, const Json &records, const QString &ns = QStringLiteral("user_1"));
    void load();

    TempPreferences prefs;
    // Without built-in topics: these tests count the topics they add.
    BibleStudyStore store{std::function<QList<Topic>()>{}};
    QList<QPair<BibleStudySnapshot, QString>> pushes;
};

[[nodiscard]] BiblePassage studyPassage(const QString &id, const QString &book, int chapter, int first,
                                        std::optional<int> last = std::nullopt);
[[nodiscard]] StudyNote studyNote(const QString &id, const QString &passageId, const QString &title, qint64 createdAt,
                                  const QString &content = QStringLiteral("text"));
[[nodiscard]] ReferenceLink studyLink(const QString &id, const QString &from, const QString &to,
                                      ReferenceType type = ReferenceType::related);

} // namespace lectorio::test
