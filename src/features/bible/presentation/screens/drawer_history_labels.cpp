/*
 * Turns stored positions, passages and marks into reference text and into reader openings, for
 * both the history and the marks page. The functions keep no state; they share the rules for
 * naming a book and ordering a selection's verses, so label and opening agree on the verse. Names
 * fall back to ids when a lookup fails.
 */
#include "features/bible/presentation/screens/drawer_history_labels.h"

#include "shared/widgets/navigation/bible_location_navigation.h"
#include "services/study/passage_study_source.h"
#include "models/study/bible_passage.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/versification.h"
#include "utils/reference_format.h"

#include <algorithm>

namespace lectorio {

QString readingLabel(const BibleJsonService &text, const ReadingProgress &position)
{
    QString name = position.bookId;
    // The index is asked for only once the translation is loaded; until then the id stands in as
    // the name, as it does for a book whose name is empty.
    if (text.isBibleLoaded(position.translationId))
        for (const BibleBookMeta &book : text.getBibleIndex(position.translationId).books)
            if (book.id == position.bookId && !book.name.isEmpty()) {
                name = book.name;
                break;
            }
    QString label = name + QLatin1Char(' ') + QString::number(position.chapter);
    if (position.verse)
        label += QLatin1Char(':') + QString::number(*position.verse);
    return label;
}

QString referenceForPassage(const PassageStudySource &study, const QString &passageId)
{
    const std::optional<BiblePassage> passage = study.getPassageById(passageId);
    return passage ? formatReference(*passage) : passageId;
}

QString markBookName(const BibleJsonService &text, const QString &bookId, const QString &translationId)
{
    if (!text.isBibleLoaded(translationId))
        return bookId;
    const std::optional<BibleBookMeta> meta = text.getBookMeta(bookId, translationId);
    return meta ? meta->name : bookId;
}

std::pair<int, int> selectionVerseSpan(const TextSelection &selection)
{
    // A selection with no end counts as one verse: verseIndex 7 alone gives {7, 7}. A selection
    // made backwards, 7 to 5, gives {5, 7}.
    const int end = selection.verseEndIndex.value_or(selection.verseIndex);
    return {std::min(selection.verseIndex, end), std::max(selection.verseIndex, end)};
}

QString referenceForMarkup(const BibleJsonService &text, const PassageStudySource &study, const Markup &mark)
{
    // Book and chapter are tried before the passage, in the same order as openBibleForMarkup, so a
    // mark with both is labelled by the place it opens at.
    if (mark.bookId && mark.chapter) {
        QString label =
            markBookName(text, *mark.bookId, mark.translationId) + QLatin1Char(' ') + QString::number(*mark.chapter);
        if (mark.selection)
            label += QLatin1Char(':') + QString::number(selectionVerseSpan(*mark.selection).first);
        return label;
    }
    if (!mark.passageId)
        return QStringLiteral("Unplaced mark");
    return referenceForPassage(study, *mark.passageId);
}

BibleOpenOptions markOpening(const Markup &mark)
{
    BibleOpenOptions options;
    if (Versification::numbersOtherwise(mark.translationId))
        options.translationId = mark.translationId;
    return options;
}

void openBibleForMarkup(Router &router, const PassageStudySource &study, const Markup &mark)
{
    if (mark.bookId && mark.chapter) {
        const int verse = mark.selection ? selectionVerseSpan(*mark.selection).first : 1;
        BibleOpenOptions options = markOpening(mark);
        // Without a selection, verse 1 is just a starting point and not a marked verse, so it does
        // not flash.
        options.flash = mark.selection.has_value();
        openBibleAt(router, *mark.bookId, *mark.chapter, verse, options);
        return;
    }
    if (mark.passageId)
        openBibleForPassage(router, study, *mark.passageId);
}

} // namespace lectorio
