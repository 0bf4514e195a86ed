/*
 * Links saved passages and topics to a letter's sections through the personal stores, and prepares
 * the labels, snippets and topic list the pickers show. The two coroutines take their arguments by
 * value and the stores as QPointer, because they can be suspended while the caller's objects go
 * away. The other functions are plain computations without shared state.
 */
#include "features/letters/application/letter_section_links.h"

#include "features/letters/application/letter_scripture_refs.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "services/bible/bible_reference_parser.h"

#include <algorithm>

namespace lectorio {

QCoro::Task<std::optional<QString>> linkLetterPassage(QPointer<PersonalLetterRefsStore> store, BiblePassage passage,
                                                      QString anchorId, QString anchorLabel, QString letterId)
{
    const BibleReference &reference = passage.reference;
    std::optional<QString> bookId = BibleReferenceParser::bookIdFromName(reference.book);
    // When the name is not recognised, the id without its last two underscore parts serves as the
    // book: "a_b_3_16" gives "a_b". An id of fewer than three parts gives empty text, which the
    // next check turns away.
    if (!bookId)
        bookId = passage.id.section(QLatin1Char('_'), 0, -3);
    if (!store || bookId->isEmpty())
        co_return std::nullopt;
    QCoro::Task<> initializing = store->initialize();
    co_await std::move(initializing);
    // The store can be destroyed during the wait above, which clears the QPointer, so it is tested
    // again before use.
    if (!store)
        co_return std::nullopt;
    // The stored span stays in one chapter and has a definite end: a passage without an end verse
    // ends at its start.
    const PersonalVerseSpan span{.bookId = *bookId,
                                 .chapterStart = reference.chapter,
                                 .verseStart = reference.verseStart,
                                 .chapterEnd = reference.chapter,
                                 .verseEnd = reference.verseEnd.value_or(reference.verseStart)};
    QCoro::Task<std::optional<PersonalLetterRef>> adding = store->add(letterId, span, anchorId, anchorLabel);
    const std::optional<PersonalLetterRef> added = co_await std::move(adding);
    const QString passageText =
        letterLinkPassageText(*bookId, reference.chapter, reference.verseStart, reference.verseEnd);
    // No added reference is reported as an existing link.
    if (added)
        co_return QStringLiteral("Linked ") + anchorLabel + QStringLiteral(" \u2192 ") + passageText;
    co_return QStringLiteral("Already linked to ") + passageText;
}

QList<Topic> letterTagCandidates(QList<Topic> topics, const QString &query)
{
    // Names compare by code unit, so "Zeal" sorts before "anger", although the search below
    // ignores case. Topics of equal name keep their order.
    std::stable_sort(topics.begin(), topics.end(), [](const Topic &a, const Topic &b) { return a.name < b.name; });
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return topics;
    QList<Topic> matching;
    for (const Topic &topic : topics)
        if (topic.name.toLower().contains(needle))
            matching.append(topic);
    return matching;
}

QCoro::Task<> toggleLetterSectionTopic(QPointer<PersonalLetterTopicsStore> store, QString letterId, QString anchorId,
                                       QString anchorLabel, QString topicId)
{
    if (!store)
        co_return;
    // What the store holds at this moment picks the direction. Unlike linkLetterPassage, this does
    // not initialize the store first.
    if (store->topicIdsForAnchor(letterId, anchorId).contains(topicId)) {
        QCoro::Task<> removing = store->remove(letterId, anchorId, topicId);
        co_await std::move(removing);
    } else {
        QCoro::Task<> adding = store->add(letterId, anchorId, anchorLabel, topicId);
        co_await std::move(adding);
    }
}

QString letterSectionPickerLabel(const LetterSection &section, int index)
{
    const QString label = section.label.value_or(QString()).trimmed();
    // The number follows the position, counting labelled sections too: index 2 gives "Section 3"
    // even when the first two have labels.
    return label.isEmpty() ? QStringLiteral("Section ") + QString::number(index + 1) : label;
}

QString letterSectionSnippet(const LetterSection &section)
{
    if (section.paragraphs.isEmpty())
        return {};
    const QString first = section.paragraphs.first().trimmed();
    // Counts UTF-16 units: 90 stay whole, 91 are cut.
    if (first.size() <= 90)
        return first;
    QString cut = first.left(90);
    // Blanks left at the cut are dropped so that the ellipsis touches the last word; the result
    // has at most 91 units.
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + QChar(0x2026);
}

} // namespace lectorio
