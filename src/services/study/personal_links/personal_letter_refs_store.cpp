/*
 * Keeps links from letters to verse ranges on top of the shared store base, which owns the list,
 * its loading and its saving. Adding goes through an overlap search and then the base's append,
 * while removing rebuilds the list here, saves it, notifies and then sends a tombstone for the id.
 * Both leave storage and listeners alone when there is nothing to change.
 */
#include "services/study/personal_links/personal_letter_refs_store.h"

namespace lectorio {

PersonalLetterRefsStore::PersonalLetterRefsStore(QObject *parent) : PersonalLetterRefsBase(parent) {}

QList<PersonalLetterRef> PersonalLetterRefsStore::forLetter(const QString &letterId) const
{
    QList<PersonalLetterRef> out;
    for (const PersonalLetterRef &ref : _refs)
        if (ref.letterId == letterId)
            out.push_back(ref);
    return out;
}

std::optional<PersonalLetterRef> PersonalLetterRefsStore::findOverlappingRef(const QString &letterId,
                                                                            const PersonalVerseSpan &span,
                                                                            const std::optional<QString> &sectionId) const
{
    // Two empty optionals compare equal, so a link without a section clashes only with another
    // such link, not with one to a section of the same letter.
    for (const PersonalLetterRef &ref : _refs)
        if (ref.letterId == letterId && ref.sectionId == sectionId && ref.bookId == span.bookId
            && personalSpansOverlap(personalSpanOf(ref), span))
            return ref;
    return std::nullopt;
}

QCoro::Task<std::optional<PersonalLetterRef>> PersonalLetterRefsStore::add(QString letterId, PersonalVerseSpan span,
                                                                          std::optional<QString> sectionId,
                                                                          std::optional<QString> sectionLabel)
{
    if (findOverlappingRef(letterId, span, sectionId))
        co_return std::nullopt;
    PersonalLetterRef ref = newPersonalLink<PersonalLetterRef>(QStringLiteral("plr_"), span);
    ref.letterId = letterId;
    ref.sectionId = sectionId;
    ref.sectionLabel = sectionLabel;
    co_await _append(ref);
    co_return ref;
}

QCoro::Task<> PersonalLetterRefsStore::remove(QString linkId)
{
    QList<PersonalLetterRef> next;
    for (const PersonalLetterRef &ref : std::as_const(_refs))
        if (ref.id != linkId)
            next.push_back(ref);
    if (next.size() == _refs.size())
        co_return;
    _refs = std::move(next);
    co_await _persist();
    Q_EMIT changed();
    // Comes after the awaited save, so a save that throws sends no tombstone.
    startDetached(UserRowSync::tombstone(kCollection, linkId));
}

} // namespace lectorio
