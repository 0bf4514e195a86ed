#include "features/insights/application/insights_providers.h"

#include "features/insights/application/insights_text.h"
#include "models/study/topic.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_json_service.h"

#include <QStringList>

namespace lectorio {

namespace {

const QString kOutsideCanonKey = QStringLiteral("|outside-canon|");

QCoro::Task<QList<CanonBook>> insightsCanonBooks()
{
    QCoro::Task<QList<CanonBook>> books = BibleCanon::instance().books();
    co_return co_await std::move(books);
}

QCoro::Task<BookInsightsIndex> insightsIndexOf(QString bookId)
{
    QCoro::Task<BookInsightsIndex> load = BookInsightsIndex::load(bookId);
    co_return co_await std::move(load);
}

QCoro::Task<QString> insightsNameOf(QString bookId)
{
    QCoro::Task<QList<CanonBook>> books = BibleCanon::instance().books();
    (void)co_await std::move(books);
    co_return BibleCanon::instance().nameOf(bookId);
}

QCoro::Task<QString> insightsNoText() { co_return QString(); }

QCoro::Task<QString> insightsVerseText(QString key)
{
    try {
        const QStringList parts = key.split(QLatin1Char('|'));
        if (parts.size() < 4)
            co_return QString();
        bool chapterOk = false;
        bool verseOk = false;
        const int chapter = parts[1].toInt(&chapterOk);
        const int verse = parts[2].toInt(&verseOk);
        if (!chapterOk || !verseOk || !bibleBookPosition(parts[0]))
            co_return QString();
        QCoro::Task<QString> text = BibleJsonService::instance().getVerse(parts[0], chapter, verse, parts[3]);
        co_return co_await std::move(text);
    } catch (...) {
        co_return QString();
    }
}

QCoro::Task<TopicGraph> insightsGraphOf(InsightsScope scope, QList<Topic> topics)
{
    TopicLabelFunction label = [topics](const QString &topicId) { return topicLabelFrom(topics, topicId); };
    QCoro::Task<TopicGraph> graph = TopicGraphService::instance().build(std::move(label), scope);
    co_return co_await std::move(graph);
}

} // namespace

InsightsProviders::InsightsProviders(Sources sources, QObject *parent) : QObject(parent), _sources(std::move(sources)) {}

InsightsProviders::~InsightsProviders() = default;

template <typename Key, typename T, typename Evaluate>
MemoCell<T> &InsightsProviders::_cell(Cells<Key, T> &cells, const Key &key, Evaluate evaluate)
{
    auto found = cells.find(key);
    if (found == cells.end())
        found = cells.insert(key, std::make_shared<MemoCell<T>>(std::move(evaluate), this));
    return *found.value();
}

MemoCell<QList<CanonBook>> &InsightsProviders::canonBooks()
{
    if (!_canonBooks)
        _canonBooks = std::make_unique<MemoCell<QList<CanonBook>>>(insightsCanonBooks, this);
    return *_canonBooks;
}

MemoCell<BookInsightsIndex> &InsightsProviders::bookInsightsIndex(const QString &bookId)
{
    const QString key = bibleBookPosition(bookId) ? bookId : kOutsideCanonKey;
    return _cell(_indexes, key, [key] { return insightsIndexOf(key); });
}

MemoCell<QString> &InsightsProviders::insightsBookName(const QString &bookId)
{
    if (!bibleBookPosition(bookId))
        return _cell(_bookNames, kOutsideCanonKey, [] { return insightsNoText(); });
    return _cell(_bookNames, bookId, [bookId] { return insightsNameOf(bookId); });
}

MemoCell<QString> &InsightsProviders::verseSnippet(const QString &verseKey)
{
    if (!bibleBookPosition(verseKey.section(QLatin1Char('|'), 0, 0)))
        return _cell(_snippets, kOutsideCanonKey, [] { return insightsNoText(); });
    return _cell(_snippets, verseKey, [verseKey] { return insightsVerseText(verseKey); });
}

MemoCell<TopicGraph> &InsightsProviders::topicGraph(const InsightsScope &scope)
{
    const InsightsScope key = bibleBookPosition(scope.bookId()) ? scope : InsightsScope(kOutsideCanonKey);
    return _cell(_graphs, key, [this, key] {
        return insightsGraphOf(key, _sources.topics ? _sources.topics() : QList<Topic>());
    });
}

QString InsightsProviders::topicLabel(const QString &topicId) const
{
    return topicLabelFrom(_sources.topics ? _sources.topics() : QList<Topic>(), topicId);
}

} // namespace lectorio
