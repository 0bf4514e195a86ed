/*
 * Matches names to study topics, picks colours for new ones and asks the suggestion service for
 * proposals. topicNamed is the one matching rule: the list functions and findOrAddTopicNamed go
 * through it, so they agree on what a name means. Its second chance, the built-in names, comes
 * from a table built once per process.
 */
#include "services/study/topic_by_name.h"

#include "data/default_topics.h"
#include "services/study/bible_study_store.h"
#include "services/analysis/topic_suggestion_service.h"
#include "utils/state_error.h"

#include <QHash>

#include <array>

namespace lectorio {
namespace {

// Position matters: reordering or resizing either palette gives the same name another colour.
constexpr std::array<const char *, 8> kVerseTopicPalette{"#E74C3C", "#3498DB", "#2ECC71", "#9B59B6",
                                                         "#F39C12", "#1ABC9C", "#E91E63", "#00BCD4"};
constexpr std::array<const char *, 8> kReferenceTopicPalette{"#60A5FA", "#F59E0B", "#EF4444", "#EC4899",
                                                             "#8B5CF6", "#10B981", "#14B8A6", "#F97316"};

// The same on every device, so a topic made from one suggestion gets one colour everywhere.
quint32 topicNameHash(const QString &name)
{
    quint32 h = 0;
    // Case counts here, unlike in the matching. For "ab": 97, then 97 * 31 + 98 = 3105, and 3105 %
    // 8 = 1 picks the palette's second colour. Unsigned wrap-around does no harm, as the mask
    // keeps just the low 31 bits.
    for (const QChar unit : name)
        h = (h * 31u + unit.unicode()) & 0x7FFFFFFFu;
    return h;
}

QString paletteEntryFor(const std::array<const char *, 8> &palette, const QString &name)
{
    return QString::fromLatin1(palette[topicNameHash(name) % palette.size()]);
}

// Each built-in topic's id and its built-in name, lower-cased.
const QHash<QString, QString> &builtInNameKeys()
{
    // Filled on the first call and shared afterwards, so callers may keep the reference.
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> byId;
        for (const Topic &topic : defaultTopics())
            byId.insert(topic.id, topic.name.toLower());
        return byId;
    }();
    return keys;
}

} // namespace

std::optional<Topic> topicNamed(const QList<Topic> &topics, const QString &name)
{
    const QString wanted = name.toLower();
    for (const Topic &topic : topics)
        if (topic.name.toLower() == wanted)
            return topic;
    // A separate pass, so that a current name beats a built-in one wherever it stands in the list.
    // If a built-in "Faith" is now "Trust" and another topic is called "Faith", then "faith" means
    // the other topic.
    const QHash<QString, QString> &builtIn = builtInNameKeys();
    for (const Topic &topic : topics)
        if (const auto key = builtIn.constFind(topic.id); key != builtIn.cend() && *key == wanted)
            return topic;
    return std::nullopt;
}

QSet<QString> topicNameKeys(const Topic &topic)
{
    // A set, so a built-in topic that was not renamed gives one key and a renamed one gives two.
    QSet<QString> keys{topic.name.toLower()};
    if (const auto builtIn = builtInNameKeys().constFind(topic.id); builtIn != builtInNameKeys().cend())
        keys.insert(*builtIn);
    return keys;
}

QList<Topic> topicsNamed(const QList<Topic> &topics, const QStringList &names)
{
    QList<Topic> found;
    // Two names can mean one topic, its present name and its built-in one, so duplicates are told
    // by id.
    QSet<QString> ids;
    for (const QString &name : names)
        if (const std::optional<Topic> topic = topicNamed(topics, name); topic && !ids.contains(topic->id)) {
            ids.insert(topic->id);
            found.append(*topic);
        }
    return found;
}

QStringList topicNamesAsShown(const QList<Topic> &topics, const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names) {
        const std::optional<Topic> topic = topicNamed(topics, name);
        const QString asShown = topic ? topic->name : name;
        // Compared after translation, so an old and a new name of one topic show once. Unmatched
        // names are folded too: "hope", "Hope" leaves "hope".
        if (!shown.contains(asShown, Qt::CaseInsensitive))
            shown.append(asShown);
    }
    return shown;
}

QString topicColorFor(const QString &name) { return paletteEntryFor(kVerseTopicPalette, name); }

QString referenceTopicColorFor(const QString &name) { return paletteEntryFor(kReferenceTopicPalette, name); }

QCoro::Task<std::optional<QString>> findOrAddTopicNamed(QPointer<BibleStudyStore> store, QString name,
                                                        std::optional<QString> description, TopicColorRule colourFor)
{
    if (!store)
        co_return std::nullopt;
    if (const std::optional<Topic> found = topicNamed(store->topics(), name))
        co_return found->id;
    // The topic addTopic answers with: another creation may finish first and
    // be last in the store's list by then.
    QCoro::Task<Topic> adding = store->addTopic(name, colourFor(name), std::move(description));
    const Topic added = co_await std::move(adding);
    co_return added.id;
}

// On failure `suggestions` stays unset, which sets it apart from a successful but empty list. An
// exception outside both handlers still reaches the caller.
QCoro::Task<TopicSuggestionsAnswer> askTopicSuggestionService(QString reference, QString text)
{
    TopicSuggestionsAnswer answer;
    try {
        QCoro::Task<QList<TopicSuggestion>> asking = TopicSuggestionService::instance().generate(reference, text);
        answer.suggestions = co_await std::move(asking);
    } catch (const StateError &error) {
        answer.failure = error.message();
    } catch (const std::exception &) {
        answer.failure = QStringLiteral("Couldn't get suggestions.");
    }
    co_return answer;
}

} // namespace lectorio
