/*
 * Walks a document's chapters and sections in order and makes one review card from each section
 * that has both a text and some title.
 */
#include "features/confessions/application/confession_quiz_cards.h"

namespace lectorio {

QList<ReviewCard> confessionQuizCards(const ConfessionDocument &document)
{
    const QString docId = document.meta.id;
    QList<ReviewCard> cards;
    for (const ConfessionChapter &chapter : document.chapters)
        for (const ConfessionSection &section : chapter.sections) {
            const QString text = section.bodyText(section.hasModernText()).trimmed();
            QString title = section.title.trimmed();
            // A section without a title borrows its chapter's title, then the chapter's label, so
            // several cards may share a prompt.
            if (title.isEmpty())
                title = chapter.title.trimmed();
            if (title.isEmpty())
                title = chapter.label.trimmed();
            if (text.isEmpty() || title.isEmpty())
                continue;
            ReviewCard card;
            // Section "s1" of "nicene-creed" becomes "catechism:nicene-creed:s1" and opens
            // "/confessions/nicene-creed?section=s1". The deck is the same prefix without the
            // section.
            card.id = QStringLiteral("catechism:") + docId + QLatin1Char(':') + section.id;
            card.deck = QStringLiteral("catechism:") + docId;
            card.prompt = title;
            card.answer = text;
            card.extra = section.label.trimmed();
            card.route = QStringLiteral("/confessions/") + docId + QStringLiteral("?section=") + section.id;
            card.source = document.meta.title;
            cards.append(card);
        }
    return cards;
}

} // namespace lectorio
