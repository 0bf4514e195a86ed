/*
 * Gathers what a new study is offered to connect to. loadNewStudyConnectData finds the passage,
 * makes sure the "kjv" index is loaded, turns the book into an id, has rangeCrossRefs fetch and
 * rank the rows, then drops linked targets and cuts the list at the limit. The index has to be
 * loaded before the book is resolved and before a row is labelled. The store is held by a QPointer
 * and tested again after the waits, because it can be destroyed while the coroutine is suspended.
 */
#include "services/study/new_study_connect_data.h"

#include "services/study/bible_study_store.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/session/supabase_config.h"

#include <QDebug>

#include <algorithm>

namespace lectorio {

QString connectSourceLabel(const BibleReference &reference)
{
    QString label = reference.book + QLatin1Char(' ') + QString::number(reference.chapter) + QLatin1Char(':')
            + QString::number(reference.verseStart);
    // An end equal to the start counts as one verse. 0x2013 is the en dash, where
    // ResolvedXref::label joins with a hyphen.
    if (reference.verseEnd && *reference.verseEnd != reference.verseStart)
        label += QChar(0x2013) + QString::number(*reference.verseEnd);
    return label;
}

QCoro::Task<QList<CrossReference>> rangeCrossRefs(QString bookId, BibleReference reference)
{
    const int first = reference.verseStart;
    const int last = reference.verseEnd.value_or(first);
    const int chapter = reference.chapter;
    QList<CrossReference> candidates;
    // A range asks once with the chapter and filters here, both ends included: for 3 to 5 the rows
    // from verses 3, 4 and 5 stay. A missing end, or one not after the start, takes the
    // single-verse lookup.
    if (first < last) {
        const std::optional<int> wholeChapter = chapter;
        const QList<CrossReference> all = co_await CrossReferenceService::instance().lookupRange(bookId, wholeChapter);
        for (const CrossReference &xref : all)
            if (xref.sourceVerse >= first && xref.sourceVerse <= last)
                candidates.push_back(xref);
    } else {
        candidates = co_await CrossReferenceService::instance().lookup(bookId, chapter, first);
    }
    QSet<QString> targets;
    QList<CrossReference> unique;
    for (const CrossReference &xref : std::as_const(candidates)) {
        // The key holds the target alone, so rows from different source verses that lead to the
        // same verses count as one, and the first met stays.
        const QString target = xref.targetBook + QLatin1Char('|') + QString::number(xref.targetChapter) + QLatin1Char('|')
                + QString::number(xref.targetVerseStart) + QLatin1Char('|') + QString::number(xref.targetVerseEnd);
        if (targets.contains(target))
            continue;
        targets.insert(target);
        unique.push_back(xref);
    }
    // Stable, so rows with equal votes keep the order in which they were fetched.
    std::stable_sort(unique.begin(), unique.end(),
                     [](const CrossReference &a, const CrossReference &b) { return a.votes > b.votes; });
    co_return unique;
}

QCoro::Task<std::optional<NewStudyConnectData>> loadNewStudyConnectData(QPointer<BibleStudyStore> store,
                                                                        BibleJsonService &text, QString passageId)
{
    if (!store)
        co_return std::nullopt;
    const std::optional<BiblePassage> passage = store->getPassageById(passageId);
    if (!passage)
        co_return std::nullopt;
    const QString kjv = QStringLiteral("kjv");
    if (!text.isBibleLoaded(kjv))
        co_await text.loadBibleData(kjv);
    const BibleReference reference = passage->reference;
    const std::optional<QString> bookId = resolveCrossRefBookId(reference.book);
    if (!bookId)
        co_return std::nullopt;
    const QString id = *bookId;
    const QList<CrossReference> candidates = co_await rangeCrossRefs(id, reference);
    // This only explains an empty result in the log; the function goes on and ends at the empty
    // check below.
    if (candidates.isEmpty() && !SupabaseConfig::isConfigured())
        qInfo().noquote() << "[ConnectSheet] Supabase is not configured \u2014 cross-reference suggestions are "
                             "unavailable in this run.";
    // The QPointer is null if the store was destroyed during the waits, and the next step
    // dereferences it.
    if (!store)
        co_return std::nullopt;
    // Read after the waits, so links made in the meantime count too.
    const QSet<QString> linked = linkedTargetKeys(*store, passageId);
    QList<ResolvedXref> suggestions;
    for (const CrossReference &xref : candidates) {
        ResolvedXref item = resolveCrossRefLabel(text, xref);
        // The key takes the display name, not the row's book id, because the linked keys are made
        // from the book string of saved references. A link to "John" 3:16 and a row named "John"
        // for that verse both give "john|3|16|16".
        if (linked.contains(refKey(item.bookName, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd)))
            continue;
        suggestions.push_back(std::move(item));
        // Linked targets were skipped before this count and use up no place: if 3 of the top 15
        // rows are linked, the other 12 are all offered.
        if (suggestions.size() == kConnectSuggestionLimit)
            break;
    }
    // Covers both having no candidates and having only linked ones; the logged number of
    // cross-refs tells them apart, being 0 in the first case.
    if (suggestions.isEmpty()) {
        qInfo().noquote() << QStringLiteral("[ConnectSheet] no unlinked suggestions for %1 %2:%3 (%4 cross-refs found) "
                                            "\u2014 skipping the sheet.")
                                     .arg(reference.book)
                                     .arg(reference.chapter)
                                     .arg(reference.verseStart)
                                     .arg(candidates.size());
        co_return std::nullopt;
    }
    co_return NewStudyConnectData{connectSourceLabel(reference), id, reference, suggestions};
}

} // namespace lectorio
