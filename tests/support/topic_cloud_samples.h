#pragma once

// Topic clouds for tests and benchmarks: the hand-made six-topic asset of
// tests/fixtures/topic_cloud, and generated assets of any size shaped like
// the built-in one, both with the names that keep every topic.

#include "features/topic_orbit/domain/topic_cloud.h"
#include "utils/seeded_random.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

// `count` topics spread as the built-in cloud's are (half within 95 of the
// centre, nineteen in twenty within about 200), each listing twelve of its
// forty nearest with shared and cited counts and examples.
inline Json generatedTopicCloudJson(int count)
{
    SeededRandom random(0x70c1c10dULL);
    Json asset = Json::object();
    Json books = Json::array();
    for (int b = 0; b < 66; ++b)
        books.push_back(Json::array({"B" + std::to_string(b), "Book " + std::to_string(b + 1)}));
    asset["books"] = books;
    asset["verses"] = 20551;
    std::vector<Vec3> positions;
    for (int i = 0; i < count; ++i) {
        const double r = 81.0 * std::sqrt(-2.0 * std::log(1.0 - random.nextDouble()));
        const double theta = random.nextDouble() * 2 * std::numbers::pi;
        const double z = random.nextDouble() * 2 - 1;
        const double ring = std::sqrt(1 - z * z);
        positions.push_back({r * ring * std::cos(theta), r * ring * std::sin(theta), r * z});
    }
    Json topics = Json::array();
    for (int i = 0; i < count; ++i) {
        // Topics that share verses sit together: the links go to near ones.
        std::vector<int> nearest;
        for (int j = 0; j < count; ++j) {
            if (j != i)
                nearest.push_back(j);
        }
        const auto closer = [&](int a, int b) {
            return (positions[size_t(a)] - positions[size_t(i)]).length() < (positions[size_t(b)] - positions[size_t(i)]).length();
        };
        const size_t pool = std::min<size_t>(nearest.size(), 40);
        std::partial_sort(nearest.begin(), nearest.begin() + long(pool), nearest.end(), closer);
        const int n = int(random.nextBelow(400));
        Json links = Json::array();
        for (size_t k = 0; k < std::min<size_t>(pool, 12); ++k) {
            const int other = nearest[size_t(random.nextBelow(qint64(pool)))];
            const int shared = 1 + int(random.nextBelow(300));
            const int cited = int(random.nextBelow(shared + 1));
            Json examples = Json::array();
            for (int e = 0; e < 3; ++e)
                examples.push_back(std::to_string(random.nextBelow(66)) + ":" + std::to_string(1 + random.nextBelow(50)) +
                                   ":" + std::to_string(1 + random.nextBelow(30)));
            links.push_back(Json::array({generatedTopicId(other).toStdString(), shared, cited, examples}));
        }
        const Vec3 &p = positions[size_t(i)];
        topics.push_back({{"id", generatedTopicId(i).toStdString()},
                          {"name", "Topic " + std::to_string(i)},
                          {"p", Json::array({p.x, p.y, p.z})},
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
