/*
 * Refuses a new hymn link that overlaps one already held, and otherwise mints the link and hands
 * it to the shared store base, which saves it, notifies and sends its row.
 */
#include "services/study/personal_links/personal_hymn_refs_store.h"

namespace lectorio {

PersonalHymnRefsStore::PersonalHymnRefsStore(QObject *parent) : PersonalHymnRefsBase(parent) {}

std::optional<PersonalHymnRef> PersonalHymnRefsStore::findOverlappingRef(const QString &hymnId,
                                                                        const PersonalVerseSpan &span) const
{
    // The book is tested here because personalSpansOverlap compares chapters and verses only.
    for (const PersonalHymnRef &ref : _refs)
        if (ref.hymnId == hymnId && ref.bookId == span.bookId && personalSpansOverlap(personalSpanOf(ref), span))
            return ref;
    return std::nullopt;
}

QCoro::Task<std::optional<PersonalHymnRef>> PersonalHymnRefsStore::add(QString hymnId, PersonalVerseSpan span)
{
    if (findOverlappingRef(hymnId, span))
        co_return std::nullopt;
    PersonalHymnRef ref = newPersonalLink<PersonalHymnRef>(QStringLiteral("phr_"), span);
    ref.hymnId = hymnId;
    co_await _append(ref);
    co_return ref;
}

} // namespace lectorio
