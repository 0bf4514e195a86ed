/*
 * Builds a graph of topics as JSON, where two topics are linked by the verses they share. Topics
 * that pass the size filter are indexed by verse, each verse's holders are paired, and the pairs
 * become ranked neighbour lists that cloudLayout turns into 3D positions. Links, points and output
 * all address a topic by its index in the filtered list, so that list must not be reordered once
 * the verse index is built. The fixed seed, ordered maps and full sort order keep the result
 * repeatable for the same input.
 */
#include "topic_cloud_writer.h"

#include "utils/seeded_random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace lectorio::bible_import {
namespace {

using Json = nlohmann::ordered_json;
using CloudPoint = std::array<double, 3>;

constexpr std::size_t kCloudMinVerses = 3;
constexpr std::size_t kCloudNeighbours = 12;
// A pair with a single verse in common gets no link at all.
constexpr int kCloudMinShared = 2;
constexpr std::size_t kCloudExamples = 3;
constexpr quint64 kCloudLayoutSeed = 0x5eed70c1c10dULL;
constexpr int kCloudLayoutRounds = 60;
constexpr double kCloudSpacing = 40.0;

// One direction of a pair, kept in the list of the topic it starts from. `target` is an index into
// the filtered topics, and `shared` counts every common verse although `examples` holds at most
// three.
struct CloudLink {
    std::size_t target;
    int shared;
    int cited;
    std::vector<TopicVerse> examples;
};

double cloudRounded(double value) { return std::round(value * 100.0) / 100.0; }

// Random points in a ball, then rounds that pull linked topics together and
// push every pair apart, in a fixed order.
std::vector<CloudPoint> cloudLayout(const std::vector<std::vector<CloudLink>> &links)
{
    const std::size_t count = links.size();
    // The cube root keeps the volume per topic constant as topics are added: 8 topics get a radius
    // of 80, 1000 topics one of 400.
    const double radius = kCloudSpacing * std::cbrt(double(std::max<std::size_t>(count, 1)));
    lectorio::SeededRandom random(kCloudLayoutSeed);
    std::vector<CloudPoint> points(count);
    for (CloudPoint &point : points) {
        // Points are drawn in a cube and drawn again when outside the ball; without the retry the
        // corners would be filled too.
        do {
            for (double &axis : point)
                axis = (random.nextDouble() * 2.0 - 1.0) * radius;
        } while (point[0] * point[0] + point[1] * point[1] + point[2] * point[2] > radius * radius);
    }
    for (int round = 0; round < kCloudLayoutRounds; ++round) {
        // Moves are collected first and applied after all pairs, so no topic reacts to another's
        // new position within the same round.
        std::vector<CloudPoint> moves(count, CloudPoint{0, 0, 0});
        for (std::size_t a = 0; a < count; ++a) {
            for (std::size_t b = a + 1; b < count; ++b) {
                CloudPoint d{points[b][0] - points[a][0], points[b][1] - points[a][1], points[b][2] - points[a][2]};
                // The floor of 1 avoids a division by zero for coinciding points. The push is 0.5
                // at distance 40, 2 at distance 20 and at most 800, which the clamp below cuts
                // down.
                const double distance = std::max(1.0, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
                const double push = kCloudSpacing * kCloudSpacing / (distance * distance) * 0.5;
                for (int i = 0; i < 3; ++i) {
                    moves[a][i] -= d[i] / distance * push;
                    moves[b][i] += d[i] / distance * push;
                }
            }
            // A link moves both of its ends, so a pair that lists each other is pulled twice, by
            // 2% of the gap on each side; a pair listed from one side gets 1%.
            for (const CloudLink &link : links[a]) {
                const std::size_t b = link.target;
                for (int i = 0; i < 3; ++i) {
                    const double pull = (points[b][i] - points[a][i]) * 0.01;
                    moves[a][i] += pull;
                    moves[b][i] -= pull;
                }
            }
        }
        for (std::size_t a = 0; a < count; ++a)
            for (int i = 0; i < 3; ++i)
                points[a][i] += std::clamp(moves[a][i], -kCloudSpacing, kCloudSpacing);
    }
    return points;
}

} // namespace

Json topicCloudOf(const std::vector<CloudTopic> &allTopics, const std::vector<std::pair<std::string, std::string>> &books)
{
    std::vector<const CloudTopic *> topics;
    for (const CloudTopic &topic : allTopics)
        if (topic.verses.size() >= kCloudMinVerses)
            topics.push_back(&topic);

    // Topics are added in index order, so holders ascend and a pair's key has the smaller index
    // first. A verse listed twice in one topic would pair that topic with itself, hence the need
    // for distinct verses.
    std::map<TopicVerse, std::vector<std::size_t>> topicsOfVerse;
    for (std::size_t t = 0; t < topics.size(); ++t)
        for (const TopicVerse &verse : topics[t]->verses)
            topicsOfVerse[verse].push_back(t);

    // Shared verses of every pair, in canonical verse order.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<TopicVerse>> shared;
    for (const auto &[verse, holders] : topicsOfVerse)
        for (std::size_t i = 0; i < holders.size(); ++i)
            for (std::size_t j = i + 1; j < holders.size(); ++j)
                shared[{holders[i], holders[j]}].push_back(verse);

    std::vector<std::vector<CloudLink>> links(topics.size());
    for (const auto &[pair, verses] : shared) {
        if (int(verses.size()) < kCloudMinShared)
            continue;
        for (const auto &[from, to] : {pair, std::pair{pair.second, pair.first}}) {
            // Counts the shared verses that are cited in both topics, not in just one.
            int cited = 0;
            for (const TopicVerse &verse : verses)
                cited += topics[from]->cited.count(verse) && topics[to]->cited.count(verse);
            const std::size_t examples = std::min(kCloudExamples, verses.size());
            links[from].push_back({to, int(verses.size()), cited, {verses.begin(), verses.begin() + long(examples)}});
        }
    }
    for (std::vector<CloudLink> &list : links) {
        // Equal counts fall back to the index, which fixes who survives the cut. The cut is made
        // per topic, so A may list B while B, with twelve stronger neighbours, does not list A.
        std::stable_sort(list.begin(), list.end(), [](const CloudLink &a, const CloudLink &b) {
            return a.shared != b.shared ? a.shared > b.shared : a.target < b.target;
        });
        if (list.size() > kCloudNeighbours)
            list.resize(kCloudNeighbours);
    }

    const std::vector<CloudPoint> points = cloudLayout(links);
    Json cloudTopics = Json::array();
    for (std::size_t t = 0; t < topics.size(); ++t) {
        Json neighbours = Json::array();
        for (const CloudLink &link : links[t]) {
            Json examples = Json::array();
            for (const TopicVerse &verse : link.examples)
                examples.push_back(std::to_string(verse.book) + ":" + std::to_string(verse.chapter) + ":" +
                                   std::to_string(verse.verse));
            neighbours.push_back(Json::array({topics[link.target]->id, link.shared, link.cited, examples}));
        }
        cloudTopics.push_back(Json{
            {"id", topics[t]->id},
            {"name", topics[t]->name},
            {"p", Json::array({cloudRounded(points[t][0]), cloudRounded(points[t][1]), cloudRounded(points[t][2])})},
            {"n", topics[t]->verses.size()},
            {"g", topics[t]->cited.size()},
            {"nb", neighbours},
        });
    }
    Json bookList = Json::array();
    for (const auto &[id, name] : books)
        bookList.push_back(Json::array({id, name}));
    // The verse total counts distinct verses of the kept topics; those found solely in dropped
    // topics are not in it.
    return Json{{"topics", cloudTopics}, {"books", bookList}, {"verses", topicsOfVerse.size()}};
}

} // namespace lectorio::bible_import
