#include "features/reader_core/application/original_text/original_text_labels.h"

#include "services/bible/translation_catalogue_flags.h"
#include "services/word_study/word_study_service.h"

#include <QStringList>

namespace lectorio {

QString OriginalTextLabels::attribution(const OriginalTextAlignment &alignment)
{
    QString description;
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
    for (const TextBasisNote &note : alignment.basisNotes)
        if (note.kind == TextBasisKind::departs && note.strong)
            strongs.insert(*note.strong);
    return strongs;
}

QString OriginalTextLabels::sourceLine(const OriginalTextAlignment &alignment, const QString &readerTranslationId)
{
    const QString source = translationLabel(alignment.source);
    if (!alignment.englishIsStandIn())
        return source;
    return QStringLiteral("Shown in the ") + source + QStringLiteral(", which carries the alignment \u2014 ")
        + translationLabel(readerTranslationId) + QStringLiteral(" has no tagged edition.");
}

std::optional<QString> OriginalTextLabels::englishPhraseFor(const OriginalTextAlignment &alignment,
                                                            const QString &strong)
{
    QStringList words;
    for (const qsizetype index : alignment.englishFor(strong))
        words << alignment.english.at(index).text;
    if (words.isEmpty())
        return std::nullopt;
    return words.join(QLatin1Char(' '));
}

std::optional<AlignedOriginalToken> OriginalTextLabels::firstOriginalFor(const OriginalTextAlignment &alignment,
                                                                         const QString &strong)
{
    for (const AlignedOriginalToken &token : alignment.original)
        if (token.strong == strong)
            return token;
    return std::nullopt;
}

std::optional<qsizetype> OriginalTextLabels::indexOfWord(const OriginalTextAlignment &alignment, const QString &word,
                                                         int occurrence)
{
    const QString wanted = WordStudyService::normalizeWord(word);
    if (wanted.isEmpty())
        return std::nullopt;
    int seen = 0;
    for (qsizetype i = 0; i < alignment.english.size(); ++i) {
        const AlignedEnglishToken &token = alignment.english.at(i);
        if (!token.isWord || WordStudyService::normalizeWord(token.text) != wanted)
            continue;
        if (seen++ == occurrence)
            return i;
    }
    return std::nullopt;
}

} // namespace lectorio
