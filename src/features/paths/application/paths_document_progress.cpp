/*
 * Walks the catalogue, skips catechisms, and counts for each other document its quiz cards and
 * those the review store reports as learned.
 */
#include "features/paths/application/paths_document_progress.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/review/application/review_store.h"

namespace lectorio {

QMap<QString, PathsDocumentSummary> pathsDocumentProgress(const QList<ConfessionDocument> &catalogue,
                                                          const ReviewStore &review)
{
    QMap<QString, PathsDocumentSummary> summaries;
    for (const ConfessionDocument &document : catalogue) {
        if (document.meta.kind == QLatin1String("catechism"))
            continue;
        const QList<ReviewCard> cards = confessionQuizCards(document);
        PathsDocumentSummary summary;
        for (const ReviewCard &card : cards)
            summary.cardIds.append(card.id);
        // The total and the learned count come from the same card list that fills cardIds, so the
        // three describe the same set of cards; a document without cards still gets an entry, with
        // total 0.
        summary.total = int(cards.size());
        summary.learned = review.learnedCount(cards);
        summaries.insert(document.meta.id, summary);
    }
    return summaries;
}

} // namespace lectorio
