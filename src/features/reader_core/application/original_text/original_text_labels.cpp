/*
 * Builds the sentences shown around an aligned verse and answers lookups between its English and
 * original words. The Strong's number is the link between the two sides, while a lookup by a plain
 * word goes through its normalised form. Everything is computed from the alignment passed in, so
 * nothing is kept between calls.
 */
#include "features/reader_core/application/original_text/original_text_labels.h"

#include "services/bible/translation_catalogue_flags.h"
#include "services/word_study/word_study_service.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {

QString OriginalTextLabels::attribution(const OriginalTextAlignment &alignment)
{
    QString description;
    // Any source other than these two ids gets the King James text, so a new source needs its own
    // branch here.
    if (alignment.source == QLatin1String("bsb"))
        description = QStringLiteral("Berean Standard Bible (public domain)");
    else if (alignment.source == QLatin1String("web"))
        description = QStringLiteral("World English Bible, tags inherited from the BSB and KJV");
    else
        description = QStringLiteral("King James Version with Strong\u2019s numbers (public domain)");
    return QStringLiteral("Hebrew text and tags: Open Scriptures Hebrew Bible (CC BY 4.0). Greek text: SBL Greek New "
                          "Testament (CC BY 4.0). Alignment: ") + description
        + QLatin1Char('.');
}

QSet<QString> OriginalTextLabels::departingStrongs(const OriginalTextAlignment &alignment)
{
    QSet<QString> strongs;
    // Notes without a number are passed over, since there is no word they could mark; a number
    // noted twice is kept once.
    for (const TextBasisNote &note : alignment.basisNotes)
        if (note.kind == TextBasisKind::departs && note.strong)
            strongs.insert(*note.strong);
    return strongs;
}

QString OriginalTextLabels::sourceLine(const OriginalTextAlignment &alignment, const QString &readerTranslationId)
{
    const QString source = translationLabel(alignment.source);
    // The reader's translation is named only when another text stands in for it, and then both
    // labels appear.
    if (!alignment.englishIsStandIn())
        return source;
    return QStringLiteral("Shown in the ") + source + QStringLiteral(", which carries the alignment \u2014 ")
        + translationLabel(readerTranslationId) + QStringLiteral(" has no tagged edition.");
}

std::optional<QString> OriginalTextLabels::englishPhraseFor(const OriginalTextAlignment &alignment,
                                                            const QString &strong)
{
    QStringList words;
    // Words are joined in the order the alignment returns their indexes, with single spaces, even
    // if other words stand between them in the verse. Each index must be valid for the English
    // list.
    for (const qsizetype index : alignment.englishFor(strong))
        words << alignment.english.at(index).text;
    if (words.isEmpty())
        return std::nullopt;
    return words.join(QLatin1Char(' '));
}

std::optional<AlignedOriginalToken> OriginalTextLabels::firstOriginalFor(const OriginalTextAlignment &alignment,
                                                                         const QString &strong)
{
    // When several original words share the number, the earliest in the list wins; a copy is
    // returned.
    for (const AlignedOriginalToken &token : alignment.original)
        if (token.strong == strong)
            return token;
    return std::nullopt;
}

QString OriginalTextLabels::tapHint(const OriginalTextAlignment &alignment)
{
    // The numbers carried by the English side decide the hint: with none, no tap can pair
    // anything, whatever the original side holds.
    QSet<QString> english;
    for (const AlignedEnglishToken &token : alignment.english)
        if (token.strong && !token.strong->isEmpty())
            english.insert(*token.strong);
    const QString language = alignment.isHebrew ? QStringLiteral("Hebrew") : QStringLiteral("Greek");
    if (english.isEmpty())
        return QStringLiteral("No English word of this verse is tied to its %1 word here.").arg(language);
    if (!alignment.untagged)
        return QStringLiteral(
            "Tap either the English or the original word — each highlights its match on the other side "
            "and shows the breakdown below.");
    // In an untagged original, one word whose number also occurs in the English is enough to
    // promise a match.
    const bool paired =
        std::any_of(alignment.original.cbegin(), alignment.original.cend(),
                    [&english](const AlignedOriginalToken &token) { return english.contains(token.strong); });
    // The single argument fills both %1 places with the language name.
    const QString lead = QStringLiteral("Tap an English word to see the %1 word behind it below. The %1 here is not "
                                        "tagged word by word, so ")
                             .arg(language);
    return lead + (paired ? QStringLiteral("only a word standing in its dictionary form lights up its English.")
                          : QStringLiteral("its words light up no English."));
}

std::optional<qsizetype> OriginalTextLabels::indexOfWord(const OriginalTextAlignment &alignment, const QString &word,
                                                         int occurrence)
{
    const QString wanted = WordStudyService::normalizeWord(word);
    // A word that normalises to nothing would otherwise match tokens that do the same.
    if (wanted.isEmpty())
        return std::nullopt;
    int seen = 0;
    for (qsizetype i = 0; i < alignment.english.size(); ++i) {
        const AlignedEnglishToken &token = alignment.english.at(i);
        if (!token.isWord || WordStudyService::normalizeWord(token.text) != wanted)
            continue;
        // The count rises only on matching words, but the index returned counts every token. In
        // "the", "son", "the", occurrence 1 gives index 2; an occurrence beyond the last match
        // gives none.
        if (seen++ == occurrence)
            return i;
    }
    return std::nullopt;
}

} // namespace lectorio
