/*
 * Builds the immutable topic graph from the decoded JSON asset and answers lookups on it. fromJson
 * first collects the ids of the topics to keep, then reads the books, then the nodes with their
 * links, and last derives the id map, the edges and the radius. That order matters: links are
 * filtered by the kept ids, their examples are resolved through the book list, and edges point at
 * finished nodes. The small readers in the unnamed namespace check one value each and throw
 * JsonError through malformed().
 */
#include "features/topic_orbit/domain/topic_cloud.h"

#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace lectorio {

namespace {

// Never returns, so the readers below can call it in a check and go on as if the value had the
// right type.
[[noreturn]] void malformed(const QString &where, const char *what)
{
    throw JsonError(QStringLiteral("topic cloud: %1: %2").arg(where, QString::fromLatin1(what)));
}

const Json &required(const Json &object, const char *key, const QString &where)
{
    const auto found = object.find(key);
    // An explicit null counts as missing, and the error then names the key itself.
    if (found == object.end() || found->is_null())
        malformed(where, key);
    return *found;
}

QString stringOf(const Json &value, const QString &where, const char *what)
{
    if (!value.is_string())
        malformed(where, what);
    return QString::fromStdString(value.get<std::string>());
}

// Numbers of the asset are truncated to integers.
int truncatedOf(const Json &value, const QString &where, const char *what)
{
    if (!value.is_number())
        malformed(where, what);
    // Truncation goes towards zero: 7.9 reads as 7 and -7.9 as -7.
    return int(std::trunc(value.get<double>()));
}

double numberOf(const Json &value, const QString &where, const char *what)
{
    if (!value.is_number())
        malformed(where, what);
    return value.get<double>();
}

const Json &arrayOf(const Json &value, const QString &where, const char *what)
{
    if (!value.is_array())
        malformed(where, what);
    return value;
}

// Absent and null read as an empty list.
const Json &listOrEmpty(const Json &asset, const char *key)
{
    // Static because a reference to it is returned and must outlive the call.
    static const Json empty = Json::array();
    const auto found = asset.find(key);
    // A value of any other type reads as empty too, so a wrong "topics" or "books" gives an empty
    // list, not an error.
    return found != asset.end() && found->is_array() ? *found : empty;
}

// The order of the list must be kept, since examples name a book by its position in it. Elements
// after the name are ignored.
QList<std::pair<QString, QString>> readBooks(const Json &asset)
{
    QList<std::pair<QString, QString>> books;
    const QString where = QStringLiteral("books");
    for (const Json &book : listOrEmpty(asset, "books")) {
        if (!book.is_array() || book.size() < 2)
            malformed(where, "a book is not [id, name]");
        books.append({stringOf(book[0], where, "book id"), stringOf(book[1], where, "book name")});
    }
    return books;
}

// "book:chapter:verse" with the book counted from 0 in the book list; none when malformed.
std::optional<TopicCloudVerse> parseExample(std::string_view text, const QList<std::pair<QString, QString>> &books)
{
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // The last part takes all the text that is left. "44:8:28" gives 44, 8 and 28, "44:8"
        // fails for want of a second colon, and "44:8:28:1" fails below because its last part,
        // "28:1", is not all digits.
        const size_t colon = i < 2 ? text.find(':') : text.size();
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::string_view part = text.substr(0, colon);
        // An optional sign, then digits only, as an integer reads.
        const std::string_view digits = !part.empty() && (part[0] == '+' || part[0] == '-') ? part.substr(1) : part;
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        // from_chars reads a minus but not a plus, so a leading plus is stepped over. A number too
        // large for int comes back as an error and rejects the example.
        const auto [end, error] = std::from_chars(part.data() + (part[0] == '+' ? 1 : 0), part.data() + part.size(), parts[i]);
        if (error != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        text = i < 2 ? text.substr(colon + 1) : std::string_view();
    }
    const int book = parts[0];
    // The book is range-checked because it indexes the list; chapter and verse are passed on as
    // read.
    if (book < 0 || book >= books.size())
        return std::nullopt;
    return TopicCloudVerse{books[book].first, books[book].second, parts[1], parts[2]};
}

// Reads the links of one topic in asset order. A wrong type throws, while an example string that
// does not parse is merely left out.
QList<TopicCloudLink> readLinks(const Json &connections, const QSet<QString> &kept,
                                const QList<std::pair<QString, QString>> &books, const QString &where)
{
    QList<TopicCloudLink> links;
    for (const Json &entry : arrayOf(connections, where, "nb")) {
        if (!entry.is_array() || entry.size() < 3)
            malformed(where, "a connection is not [id, shared, cited]");
        const QString target = stringOf(entry[0], where, "connection id");
        const int shared = truncatedOf(entry[1], where, "connection shared count");
        const int cited = truncatedOf(entry[2], where, "connection cited count");
        QList<TopicCloudVerse> examples;
        if (entry.size() >= 4) {
            for (const Json &example : arrayOf(entry[3], where, "connection examples")) {
                if (!example.is_string())
                    malformed(where, "example");
                if (auto verse = parseExample(example.get_ref<const std::string &>(), books))
                    examples.append(*verse);
            }
        }
        // Tested after the whole entry has been read, so a malformed connection throws even when
        // it leads to a topic that is not kept.
        if (!kept.contains(target))
            continue;
        links.append({target, shared, cited, std::move(examples)});
    }
    return links;
}

// The radius is the distance from the origin at the 95% rank, not the largest one, so a few far
// topics do not stretch it. With 50 nodes the index is floor(47.5) = 47, which leaves the two
// farthest out. The result is at least 1, also for an empty cloud.
double radiusOf(const std::vector<TopicCloudNode> &nodes)
{
    if (nodes.empty())
        return 1.0;
    std::vector<double> lengths;
    lengths.reserve(nodes.size());
    for (const TopicCloudNode &node : nodes)
        lengths.push_back(node.position.length());
    std::sort(lengths.begin(), lengths.end());
    const auto count = qsizetype(lengths.size());
    const qsizetype at = std::clamp(qsizetype(std::floor(double(count) * 0.95)), qsizetype(0), count - 1);
    return std::max(lengths[size_t(at)], 1.0);
}

} // namespace

TopicCloudPtr TopicCloud::fromJson(const Json &asset, const QHash<QString, QString> &names)
{
    // The constructor is private, so make_shared could not reach it; the object becomes const to
    // callers on return.
    std::shared_ptr<TopicCloud> cloud(new TopicCloud);
    // Kept: objects whose id the user's topics hold; no other key of the rest is read.
    std::vector<const Json *> kept;
    QSet<QString> keptIds;
    for (const Json &topic : listOrEmpty(asset, "topics")) {
        if (!topic.is_object())
            continue;
        const auto id = topic.find("id");
        // An entry without a string id is skipped, not reported, as it cannot be matched to a kept
        // topic.
        if (id == topic.end() || !id->is_string())
            continue;
        const QString topicId = QString::fromStdString(id->get<std::string>());
        if (!names.contains(topicId))
            continue;
        // Points into the asset, which outlives these pointers because they are used only within
        // this call.
        kept.push_back(&topic);
        keptIds.insert(topicId);
    }
    cloud->_books = readBooks(asset);

    // Starting at 1 keeps sizeScale at log 2 or more, so the division for the node size never
    // divides by zero.
    int maxN = 1;
    for (const Json *topic : kept)
        maxN = std::max(maxN, truncatedOf(required(*topic, "n", QStringLiteral("topic")), QStringLiteral("topic"), "n"));
    const double sizeScale = std::log(double(maxN) + 1.0);

    cloud->_nodes.reserve(kept.size());
    for (const Json *topic : kept) {
        TopicCloudNode node;
        node.id = QString::fromStdString((*topic)["id"].get<std::string>());
        const QString where = QStringLiteral("topic ") + node.id;
        const Json &position = arrayOf(required(*topic, "p", where), where, "p");
        if (position.size() < 3)
            malformed(where, "p has fewer than three numbers");
        node.position = {numberOf(position[0], where, "p"), numberOf(position[1], where, "p"),
                         numberOf(position[2], where, "p")};
        node.verseCount = truncatedOf(required(*topic, "n", where), where, "n");
        node.citedCount = truncatedOf(required(*topic, "g", where), where, "g");
        node.links = readLinks(required(*topic, "nb", where), keptIds, cloud->_books, where);
        // A name from the map wins; if it is empty, the asset's name is used, and failing that the
        // id.
        const QString named = names.value(node.id);
        if (!named.isEmpty()) {
            node.name = named;
        } else {
            const auto fallback = topic->find("name");
            node.name = fallback != topic->end() && fallback->is_string()
                            ? QString::fromStdString(fallback->get<std::string>())
                            : node.id;
        }
        // Sizes grow with the logarithm of the verse count. If the largest count is 99, a topic
        // with 9 verses gets log 10 / log 100 = 0.5, so 0.5 * 9.0 + 2.6 = 7.1; no verses give 2.6
        // and the largest count gives 11.6.
        node.size = std::log(double(node.verseCount) + 1.0) / sizeScale * sizeRange + minSize;
        cloud->_nodes.push_back(std::move(node));
    }

    // Pointers are taken only now that all nodes are in place. Adding a node after this point
    // could move the vector's storage and leave the map and the edges dangling.
    for (const TopicCloudNode &node : cloud->_nodes)
        cloud->_byId.insert(node.id, &node);
    for (const TopicCloudNode &node : cloud->_nodes) {
        for (const TopicCloudLink &link : node.links) {
            const TopicCloudNode *other = cloud->_byId.value(link.targetId);
            const QString key = pair(node.id, link.targetId);
            // Two topics that list each other share one key, so the second link adds no edge.
            if (!other || cloud->_edgeByPair.contains(key))
                continue;
            // An index is stored, not a pointer, because _edges still grows and may move.
            cloud->_edgeByPair.insert(key, qsizetype(cloud->_edges.size()));
            cloud->_edges.push_back({&node, other, Vec3::arcControl(node.position, other->position)});
        }
    }
    cloud->_radius = radiusOf(cloud->_nodes);
    const auto verses = asset.find("verses");
    // The total is optional: a missing or non-numeric value reads as 0.
    cloud->_verses = verses != asset.end() && verses->is_number() ? int(std::trunc(verses->get<double>())) : 0;
    return cloud;
}

QString TopicCloud::pair(const QString &a, const QString &b)
{
    return QString::compare(a, b) <= 0 ? a + u'|' + b : b + u'|' + a;
}

// The key must come from pair(), since ids joined in the other order are not found. The pointer
// stays valid as long as the cloud lives.
const TopicCloudEdge *TopicCloud::edgeByPair(const QString &key) const
{
    const auto found = _edgeByPair.constFind(key);
    return found == _edgeByPair.cend() ? nullptr : &_edges[size_t(*found)];
}

// Links have a direction, so this may be null one way round while the other way finds a link.
const TopicCloudLink *TopicCloud::linkBetween(const QString &from, const QString &to) const
{
    const TopicCloudNode *node = byId(from);
    if (!node)
        return nullptr;
    for (const TopicCloudLink &link : node->links) {
        if (link.targetId == to)
            return &link;
    }
    return nullptr;
}

QList<const TopicCloudNode *> TopicCloud::neighboursOf(const TopicCloudNode &node) const
{
    QList<const TopicCloudNode *> neighbours;
    neighbours.reserve(node.links.size());
    for (const TopicCloudLink &link : node.links) {
        if (const TopicCloudNode *other = byId(link.targetId))
            neighbours.append(other);
    }
    return neighbours;
}

} // namespace lectorio
