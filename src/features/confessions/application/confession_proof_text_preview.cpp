#include "features/confessions/application/confession_proof_text_preview.h"

#include "constants/bible_translations.h"
#include "features/bible/application/verse_landing_flash_query.h"
#include "services/bible/bible_json_service.h"
#include "utils/uri_encoding.h"

namespace lectorio {

std::optional<PsalmSpan> proofTextMappedSpan(const ConfessionProofText &proof, const QString &translationId)
{
    if (!proof.verseStart)
        return std::nullopt;
    return PsalmVersification::resolve(proof.bookId, proof.chapterStart, translationId,
                                       proof.verseEnd.value_or(*proof.verseStart), *proof.verseStart);
}

QString proofTextRenumberingLine(const ConfessionProofText &proof, const QString &translationId, const PsalmSpan &span)
{
    const BibleTranslation *translation = translationById(translationId);
    const QString name = translation ? translation->name : translationId;
    return name + QStringLiteral(" numbers this ") + PsalmVersification::citationFor(proof.citation, span);
}

QCoro::Task<QString> loadProofTextPreview(ConfessionProofText proof, QString translationId)
{
    BibleJsonService &bible = BibleJsonService::instance();
    co_await bible.loadBibleData(translationId);
    if (!bible.translationHasBook(proof.bookId, translationId))
        co_return kProofTextMissingBook;
    if (!proof.verseStart || (proof.chapterEnd && *proof.chapterEnd != proof.chapterStart))
        co_return kProofTextSpansChapters;
    const PsalmSpan span = proofTextMappedSpan(proof, translationId)
                               .value_or(PsalmSpan{proof.chapterStart, *proof.verseStart,
                                                   proof.verseEnd.value_or(*proof.verseStart)});
    if (span.firstVerse == span.lastVerse)
        co_return co_await bible.getVerse(proof.bookId, span.psalm, span.firstVerse, translationId);
    // The service's range text numbers its verses; the preview shows the plain verses.
    QStringList verses;
    for (int verse = span.firstVerse; verse <= span.lastVerse; ++verse) {
        const QString text = co_await bible.getVerse(proof.bookId, span.psalm, verse, translationId);
        if (!text.isEmpty())
            verses.append(text);
    }
    co_return verses.join(QLatin1Char(' '));
}

QString proofTextBibleLocation(const ConfessionProofText &proof, const QString &translationId)
{
    const auto mapped = proofTextMappedSpan(proof, translationId);
    QueryItems query{{QStringLiteral("book"), proof.bookId},
                     {QStringLiteral("chapter"), QString::number(mapped ? mapped->psalm : proof.chapterStart)},
                     {QStringLiteral("translation"), translationId}};
    if (const std::optional<int> verse = mapped ? std::optional<int>(mapped->firstVerse) : proof.verseStart)
        query.append({QStringLiteral("verse"), QString::number(*verse)});
    return withVerseLandingFlash(QStringLiteral("/bible?") + encodeQuery(query));
}

} // namespace lectorio
