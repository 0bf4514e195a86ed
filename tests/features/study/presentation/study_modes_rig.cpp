/*
 * Prepares what tests of the study modes need: a store loaded from records given by the test, and
 * a router whose routes all build blank pages. The two are independent of each other.
 */
#include "study_modes_rig.h"

#include <QWidget>

namespace lectorio::test {

StudyRecords::StudyRecords(const QList<BiblePassage> &passages, const QList<Topic> &topics,
                           const QMap<QString, QStringList> &passageTopics, const QList<ReferenceLink> &links,
                           const QList<StudyNote> &notes)
{
    harness.storeRecords("bible_passages", json::toJsonArray(passages));
    harness.storeRecords("bible_topics", json::toJsonArray(topics));
    // Written by hand as an object from passage id to an array of topic ids, such as genesis_1_1
    // to [t1, t2]. A passage with an empty list still gets its key, with an empty array.
    Json map = Json::object();
    for (auto it = passageTopics.begin(); it != passageTopics.end(); ++it) {
        Json ids = Json::array();
        for (const QString &id : *it)
            ids.push_back(id.toStdString());
        map[it.key().toStdString()] = ids;
    }
    harness.storeRecords("bible_passage_topics", map);
    harness.storeRecords("bible_references", json::toJsonArray(links));
    harness.storeRecords("bible_notes", json::toJsonArray(notes));
    // Loading comes last so that it finds all five record sets in place.
    harness.load();
}

Topic studyTopic(const QString &id, const QString &name, std::optional<QString> description)
{
    return Topic{.id = id, .name = name, .color = QStringLiteral("#3498DB"), .description = std::move(description)};
}

std::unique_ptr<Router> studyModesRouter()
{
    Router::Config config;
    for (const QString &path : {QStringLiteral("/"), QStringLiteral("/diagram/:id"), QStringLiteral("/topics/:id"),
                                QStringLiteral("/letters/:id"), QStringLiteral("/now-playing"), QStringLiteral("/add-reference")}) {
        RouteEntry route;
        route.path = path;
        // The path doubles as the name, so the names are as distinct as the paths.
        route.name = path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.push_back(route);
    }
    config.initialLocation = QStringLiteral("/");
    return std::make_unique<Router>(config);
}

} // namespace lectorio::test
