/*
 * Turns a cited proof text into something to show and a place to open in the Bible. Both previews
 * first check that the translation has the book and that the citation lies within one chapter,
 * then map the cited verses to the translation's own numbering and read them. The sheet's preview
 * reports a problem as a fixed sentence and lets exceptions through, while the card's preview
 * answers both with an empty result. The Bible location uses the same mapping but reads no text.
 */
#include "features/confessions/application/confession_proof_text_preview.h"

#include "constants/bible_translations.h"
#include "services/bible/reader/verse_landing_flash_query.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/versification.h"
#include "services/word_study/word_study_service.h"
#include "utils/uri_encoding.h"

namespace lectorio {

// A result means the numbering differs. If a proof cites chapter 51, verses 1 to 2, and the
// translation holds them as 3 to 4, this gives {51, 3, 4}; if it holds them as 1 to 2, it gives
// none.
std::optional<PsalmSpan> proofTextMappedSpan(const ConfessionProofText &proof, const QString &translationId)
{
    if (!proof.verseStart)
        return std::nullopt;
    // A citation without an end verse is a single verse, so first and last are equal.
    const int last = proof.verseEnd.value_or(*proof.verseStart);
    const HeldVerses span =
        Versification::spanOfCommon(translationId, proof.bookId, proof.chapterStart, *proof.verseStart, last);
    if (span == HeldVerses{proof.chapterStart, *proof.verseStart, last})
        return std::nullopt;
    return PsalmSpan{span.chapter, span.firstVerse, span.lastVerse};
}

QString proofTextRenumberingLine(const ConfessionProofText &proof, const QString &translationId, const PsalmSpan &span)
{
    const BibleTranslation *translation = translationById(translationId);
    // An unknown translation is named by its id.
    const QString name = translation ? translation->name : translationId;
    return name + QStringLiteral(" numbers this ") + PsalmVersification::citationFor(proof.citation, span);
}

namespace {

enum class ProofSpanProblem { none, missingBook, spansChapters };

// Whether the translation can give the proof's text in one chapter.
QCoro::Task<ProofSpanProblem> proofSpanProblem(BibleJsonService &bible, const ConfessionProofText &proof,
                                               const QString &translationId)
{
    // The data must be loaded before the next line, because the book check is a plain call that
    // cannot wait for it.
    co_await bible.loadBibleData(translationId);
    if (!bible.translationHasBook(proof.bookId, translationId))
        co_return ProofSpanProblem::missingBook;
    // A citation of a whole chapter has no first verse and is reported the same way. Passing this
    // test also guarantees the verseStart that citedSpan dereferences. An end chapter equal to the
    // start chapter is allowed.
    if (!proof.verseStart || (proof.chapterEnd && *proof.chapterEnd != proof.chapterStart))
        co_return ProofSpanProblem::spansChapters;
    co_return ProofSpanProblem::none;
}

// The verses of the span in the translation, joined by single spaces.
QCoro::Task<QString> proofSpanText(BibleJsonService &bible, QString bookId, PsalmSpan span, QString translationId)
{
    if (span.firstVerse == span.lastVerse)
        co_return co_await bible.getVerse(bookId, span.psalm, span.firstVerse, translationId);
    // The service's range text numbers its verses; the preview shows the plain verses.
    QStringList verses;
    for (int verse = span.firstVerse; verse <= span.lastVerse; ++verse) {
        const QString text = co_await bible.getVerse(bookId, span.psalm, verse, translationId);
        // Verses without text are left out, so they leave no double space. If none has text the
        // result is empty.
        if (!text.isEmpty())
            verses.append(text);
    }
    co_return verses.join(QLatin1Char(' '));
}

// The span as cited, for use when no mapping is needed. It must be called only for a proof with a
// first verse.
PsalmSpan citedSpan(const ConfessionProofText &proof)
{
    return PsalmSpan{proof.chapterStart, *proof.verseStart, proof.verseEnd.value_or(*proof.verseStart)};
}

} // namespace

QCoro::Task<QString> loadProofTextPreview(BibleJsonService &text, ConfessionProofText proof, QString translationId)
{
    switch (co_await proofSpanProblem(text, proof, translationId)) {
    case ProofSpanProblem::missingBook:
        co_return kProofTextMissingBook;
    case ProofSpanProblem::spansChapters:
        co_return kProofTextSpansChapters;
    case ProofSpanProblem::none:
        break;
    }
    // The switch has returned for every problem, so verseStart is set here.
    const PsalmSpan span = proofTextMappedSpan(proof, translationId).value_or(citedSpan(proof));
    co_return co_await proofSpanText(text, proof.bookId, span, translationId);
}

QCoro::Task<ProofTextPreview> loadProofTextCardPreview(BibleJsonService &bible, ConfessionProofText proof,
                                                       QString translationId)
{
    try {
        // This check can throw as well, since it loads the data, so it stands inside the try.
        if (co_await proofSpanProblem(bible, proof, translationId) != ProofSpanProblem::none)
            co_return ProofTextPreview{};
        const std::optional<PsalmSpan> mapped = proofTextMappedSpan(proof, translationId);
        const QString text =
            WordStudyService::cleanDisplayText(
                co_await proofSpanText(bible, proof.bookId, mapped.value_or(citedSpan(proof)), translationId))
                .trimmed();
        // Tested after cleaning and trimming, so text that was only markup or blanks also gives
        // the empty preview, without a note.
        if (text.isEmpty())
            co_return ProofTextPreview{};
        std::optional<QString> note;
        if (mapped) {
            const BibleTranslation *translation = translationById(translationId);
            note = (translation ? translation->abbreviation : translationId) + QLatin1Char(' ') +
                   PsalmVersification::citationFor(proof.citation, *mapped);
        }
        co_return ProofTextPreview{text, note};
    } catch (...) {
        co_return ProofTextPreview{};
    }
}

QString proofTextBibleLocation(const ConfessionProofText &proof, const QString &translationId)
{
    const auto mapped = proofTextMappedSpan(proof, translationId);
    QueryItems query{{QStringLiteral("book"), proof.bookId},
                     {QStringLiteral("chapter"), QString::number(mapped ? mapped->psalm : proof.chapterStart)},
                     {QStringLiteral("translation"), translationId}};
    // The first verse of the mapped span wins over the cited one, to agree with the chapter chosen
    // above: the span {51, 3, 4} gives chapter 51 and verse 3. A proof without a verse opens at
    // its chapter alone.
    if (const std::optional<int> verse = mapped ? std::optional<int>(mapped->firstVerse) : proof.verseStart)
        query.append({QStringLiteral("verse"), QString::number(*verse)});
    return withVerseLandingFlash(QStringLiteral("/bible?") + encodeQuery(query));
}

} // namespace lectorio
