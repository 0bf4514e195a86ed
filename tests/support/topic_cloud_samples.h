#pragma once

// Topic clouds for tests and benchmarks: the hand-made six-topic asset of
// tests/fixtures/topic_cloud, and generated assets of any size with twelve
// connections per topic, both with the names that keep every topic.

#include "features/topic_orbit/domain/topic_cloud.h"
#include "utils/seeded_random.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace lectorio::test {

inline Json sixTopicCloudJson()
{
    QFile file(QDir(qEnvironmentVariable("LECTORIO_SOURCE_DIR"))
                   .filePath(QStringLiteral("tests/fixtures/topic_cloud/six_topics.json")));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    return Json::parse(file.readAll().toStdString());
}

inline const QStringList &sixTopicIds()
{
    static const QStringList ids{"justification", "faith", "grace", "works", "hope", "love"};
    return ids;
}

// The ids named after themselves, capitalised, as study topics would be.
inline QHash<QString, QString> topicCloudNamesFor(const QStringList &ids)
{
    QHash<QString, QString> names;
    for (const QString &id : ids)
        names.insert(id, id.left(1).toUpper() + id.mid(1));
    return names;
}

inline QString generatedTopicId(int index) { return QStringLiteral("topic-%1").arg(index); }

// `count` topics in a ball of radius 360, each listing twelve others with shared and cited counts and examples.
inline Json generatedTopicCloudJson(int count)
{
    SeededRandom random(0x70c1c10dULL);
    Json asset = Json::object();
    Json books = Json::array();
    for (int b = 0; b < 66; ++b)
        books.push_back(Json::array({"B" + std::to_string(b), "Book " + std::to_string(b + 1)}));
    asset["books"] = books;
    asset["verses"] = 20551;
    Json topics = Json::array();
    for (int i = 0; i < count; ++i) {
        const double r = 360.0 * std::cbrt(random.nextDouble());
        const double theta = random.nextDouble() * 2 * std::numbers::pi;
        const double z = random.nextDouble() * 2 - 1;
        const double ring = std::sqrt(1 - z * z);
        const int n = int(random.nextBelow(400));
        Json links = Json::array();
        for (int k = 0; k < 12; ++k) {
            const int other = int((i + 1 + random.nextBelow(count - 1)) % count);
            const int shared = 1 + int(random.nextBelow(300));
            const int cited = int(random.nextBelow(shared + 1));
            Json examples = Json::array();
            for (int e = 0; e < 3; ++e)
                examples.push_back(std::to_string(random.nextBelow(66)) + ":" + std::to_string(1 + random.nextBelow(50)) +
                                   ":" + std::to_string(1 + random.nextBelow(30)));
            links.push_back(Json::array({generatedTopicId(other).toStdString(), shared, cited, examples}));
        }
        topics.push_back({{"id", generatedTopicId(i).toStdString()},
                          {"name", "Topic " + std::to_string(i)},
                          {"p", Json::array({r * ring * std::cos(theta), r * ring * std::sin(theta), r * z})},
                          {"n", n},
                          {"g", int(random.nextBelow(n + 1))},
                          {"nb", links}});
    }
    asset["topics"] = topics;
    return asset;
}

inline QHash<QString, QString> generatedTopicCloudNames(int count)
{
    QHash<QString, QString> names;
    for (int i = 0; i < count; ++i)
        names.insert(generatedTopicId(i), QStringLiteral("Topic %1").arg(i));
    return names;
}

} // namespace lectorio::test
