/*
 * Gathers a topic's side-panel data and caches it per topic for as long as the study store lives.
 * The provider finds or creates one cache object under the store, the cache hands out a memo cell
 * for the topic, and the cell's loader reads the verse sources, then the key verses' text, then
 * the letter and hymn counts. An unreadable verse costs only its text; a failure in the other
 * loads fails the whole result.
 */
#include "features/topics/application/topic_map_panel_data.h"

#include "services/study/bible_study_store.h"
#include "services/bible/bible_json_service.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_scripture_queries.h"
#include "services/word_study/word_study_service.h"

#include <QPointer>

#include <algorithm>

namespace lectorio {

namespace {

// Doubles as the object name by which the provider finds the cache again, so no other direct child
// of the store may carry it.
const QString kCacheName = QStringLiteral("topicMapPanelDataProvider");

// The per-topic cells of one store, parented to it so they live exactly as long.
class TopicMapPanelDataCache final : public QObject {
public:
    using QObject::QObject;

    // The returned reference stays valid when the hash grows, because the hash holds pointers and
    // the cells live on the heap.
    MemoCell<TopicMapPanelData> &cell(const QString &topicId)
    {
        if (MemoCell<TopicMapPanelData> *found = _cells.value(topicId))
            return *found;
        // The loader captures the id by value, since it may run after the caller's string is gone.
        // The cache as parent deletes the cell.
        auto *cell = new MemoCell<TopicMapPanelData>([topicId] { return loadTopicMapPanelData(topicId); }, this);
        _cells.insert(topicId, cell);
        return *cell;
    }

private:
    QHash<QString, MemoCell<TopicMapPanelData> *> _cells;
};

} // namespace

// The confession count shows from 2 upwards; a single confession gives the bare label.
QString TopicMapKeyVerse::kindLabel() const
{
    if (confessional)
        return ref.confessionCount >= 2 ? QStringLiteral("Confession proof-text ×%1").arg(ref.confessionCount)
                                        : QStringLiteral("Confession proof-text");
    return QStringLiteral("Cited by %1 author%2").arg(ref.authorCount).arg(ref.authorCount == 1 ? "" : "s");
}

QList<TopicMapKeyVerse> topicMapKeyVerseCandidates(const TopicScriptureSources &sources)
{
    QList<TopicVerseRef> confessional = sources.confessional;
    // Stable, so verses with equal confession counts keep the order of the bucket. The sort works
    // on a copy, leaving the sources untouched.
    std::stable_sort(confessional.begin(), confessional.end(),
                     [](const TopicVerseRef &a, const TopicVerseRef &b) { return a.confessionCount > b.confessionCount; });
    QList<TopicMapKeyVerse> picked;
    for (const TopicVerseRef &ref : confessional) {
        if (picked.size() == kTopicMapKeyVerses)
            return picked;
        picked.append({.ref = ref, .confessional = true});
    }
    // Cited verses fill only the places left over: 2 confessional and 4 cited verses give 2 and 1.
    for (const TopicVerseRef &ref : sources.cited) {
        if (picked.size() == kTopicMapKeyVerses)
            return picked;
        picked.append({.ref = ref, .confessional = false});
    }
    return picked;
}

QHash<QString, int> topicMapVersesByBook(const TopicScriptureSources &sources)
{
    QHash<QString, int> counts;
    for (const QList<TopicVerseRef> *bucket : {&sources.confessional, &sources.cited, &sources.aiTagged})
        for (const TopicVerseRef &ref : *bucket)
            ++counts[ref.bookId];
    return counts;
}

// Takes the reference by value, so the coroutine owns it while suspended. The catch covers both
// starting the read and awaiting it.
QCoro::Task<QString> topicMapVerseText(TopicVerseRef ref)
{
    try {
        QCoro::Task<QString> reading =
            BibleJsonService::instance().getVerse(ref.bookId, ref.chapter, ref.verse, QStringLiteral("kjv"));
        const QString text = co_await std::move(reading);
        co_return WordStudyService::cleanDisplayText(text);
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<TopicMapPanelData> loadTopicMapPanelData(QString topicId)
{
    QCoro::Task<TopicScriptureSources> loading = TopicScriptureQueries::scriptureSourcesForTopic(topicId);
    const TopicScriptureSources sources = co_await std::move(loading);
    TopicMapPanelData data{.confessionalCount = int(sources.confessional.size()),
                           .citationCount = int(sources.cited.size()),
                           .otherCount = int(sources.aiTagged.size()),
                           .versesByBook = topicMapVersesByBook(sources)};
    // Each verse is a copy whose text is filled in before it is appended. Reading one after
    // another keeps the candidates' order, and a verse with empty text is still listed.
    for (TopicMapKeyVerse verse : topicMapKeyVerseCandidates(sources)) {
        QCoro::Task<QString> reading = topicMapVerseText(verse.ref);
        verse.text = co_await std::move(reading);
        data.keyVerses.append(std::move(verse));
    }
    TopicAssociationsService &associations = TopicAssociationsService::instance();
    // The counts may be read only after this await; a topic without an entry, or a missing table,
    // counts as 0.
    QCoro::Task<> counting = associations.ensureLoaded();
    co_await std::move(counting);
    data.letterCount = associations.letterCounts ? associations.letterCounts->value(topicId) : 0;
    data.hymnCount = associations.hymnCounts ? associations.hymnCounts->value(topicId) : 0;
    co_return data;
}

MemoCell<TopicMapPanelData> &topicMapPanelDataProvider(BibleStudyStore &store, const QString &topicId)
{
    // The cache class has no Q_OBJECT macro, so it is looked up as a plain QObject by name and
    // then cast without a check.
    auto *cache = static_cast<TopicMapPanelDataCache *>(store.findChild<QObject *>(kCacheName, Qt::FindDirectChildrenOnly));
    if (!cache) {
        cache = new TopicMapPanelDataCache(&store);
        cache->setObjectName(kCacheName);
    }
    return cache->cell(topicId);
}

} // namespace lectorio
