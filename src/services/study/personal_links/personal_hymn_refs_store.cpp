#include "services/study/personal_links/personal_hymn_refs_store.h"

#include "services/study/personal_links/personal_links_sync.h"

namespace lectorio {

PersonalHymnRefsStore::PersonalHymnRefsStore(QObject *parent) : QObject(parent) {}

QList<PersonalHymnRef> PersonalHymnRefsStore::forVerse(const QString &bookId, int chapter, int verse) const
{
    return personalLinksCovering(_refs, bookId, chapter, verse);
}

std::optional<PersonalHymnRef> PersonalHymnRefsStore::findOverlappingRef(const QString &hymnId,
                                                                        const PersonalVerseSpan &span) const
{
    for (const PersonalHymnRef &ref : _refs)
        if (ref.hymnId == hymnId && ref.bookId == span.bookId && personalSpansOverlap(personalSpanOf(ref), span))
            return ref;
    return std::nullopt;
}

QCoro::Task<> PersonalHymnRefsStore::initialize()
{
    if (_loaded)
        co_return;
    _refs = readPersonalRecordsAs<PersonalHymnRef>(kKey, "PersonalHymnRefs");
    _loaded = true;
    Q_EMIT changed();
    startPersonalLinksSync(this);
}

QCoro::Task<> PersonalHymnRefsStore::reload()
{
    _loaded = false;
    co_await initialize();
}

QCoro::Task<> PersonalHymnRefsStore::syncFromRemote()
{
    return syncPersonalLinksFromRemote<PersonalHymnRefsStore, PersonalHymnRef>(this);
}

QCoro::Task<std::optional<PersonalHymnRef>> PersonalHymnRefsStore::add(QString hymnId, PersonalVerseSpan span)
{
    if (findOverlappingRef(hymnId, span))
        co_return std::nullopt;
    const PersonalHymnRef ref{
        .id = personalLinkId(QStringLiteral("phr_")),
        .hymnId = hymnId,
        .bookId = span.bookId,
        .chapterStart = span.chapterStart,
        .verseStart = span.verseStart,
        .chapterEnd = span.chapterEnd,
        .verseEnd = span.verseEnd,
        .createdAt = QDateTime::currentDateTime(),
    };
    QList<PersonalHymnRef> next = _refs;
    next.push_back(ref);
    _refs = std::move(next);
    co_await _persist();
    Q_EMIT changed();
    startDetached(UserRowSync::upsert(kCollection, ref.toJson(), ref.id, ref.createdAt));
    co_return ref;
}

QCoro::Task<> PersonalHymnRefsStore::_persist()
{
    writePersonalRecordsOf(kKey, _refs);
    co_return;
}

QCoro::Task<> PersonalHymnRefsStore::_applyMerged(QList<PersonalHymnRef> merged)
{
    _refs = std::move(merged);
    co_await _persist();
    Q_EMIT changed();
}

} // namespace lectorio
