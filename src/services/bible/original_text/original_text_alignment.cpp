/*
 * Pairs the English words of one verse with the tagged Hebrew or Greek words behind them, using
 * Strong's numbers as the link. load() wraps loadAlignment(), which moves the verse to the common
 * numbering, numbers the English words, and lets the languages found among them decide which
 * tagged corpus is searched. Greek words are then narrowed to the editions behind the source text,
 * and numbers still without a Greek word are matched by dictionary form or listed apart. Numbers
 * are compared as plain strings, so both sides go through normalizeAlignedStrong().
 */
#include "services/bible/original_text/original_text_alignment.h"

#include "services/bible/original_text/verse_tokens.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bsb_text_basis.h"
#include "services/bible/versification.h"
#include "services/word_study/word_study_service.h"
#include "services/bible/translation_choice.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <tuple>

namespace lectorio {
namespace {

// A backslash, then the Hebrew maqaf: the word is bound to the next one.
const QString kMaqafJoin = QStringLiteral("\\\u05BE");

// The languages that the verse's English numbers belong to, filled by alignedEnglishTokens() and
// read by corporaFor().
struct StrongFlags {
    bool hebrew = false;
    bool greek = false;
};

QList<AlignedEnglishToken> alignedEnglishTokens(const QString &text, const VerseAlignmentMap &map, StrongFlags &flags)
{
    QList<AlignedEnglishToken> tokens;
    QHash<QString, int> seen;
    for (const QString &piece : splitVerseTokens(text)) {
        const QString key = WordStudyService::normalizeWord(piece);
        // Pieces that normalise to nothing stay in the list at their place but take no part in the
        // counting.
        if (key.isEmpty()) {
            tokens << AlignedEnglishToken{piece, false, std::nullopt};
            continue;
        }
        // Repeated words are told apart by a count from 0: in "the king and the priest" the first
        // "the" is looked up as occurrence 0 and the second as 1.
        const int occurrence = seen.value(key);
        seen.insert(key, occurrence + 1);
        std::optional<QString> strong;
        const QString mapped = map.value(alignmentKey(key, occurrence));
        if (!mapped.isEmpty()) {
            strong = normalizeAlignedStrong(mapped);
            (strong->startsWith(QLatin1Char('H')) ? flags.hebrew : flags.greek) = true;
        }
        tokens << AlignedEnglishToken{piece, true, strong};
    }
    return tokens;
}

QStringList corporaFor(const StrongFlags &flags)
{
    // Hebrew wins when both flags are set. With neither, both corpora are tried, Hebrew first.
    if (flags.hebrew)
        return {QStringLiteral("TAHOT")};
    if (flags.greek)
        return {QStringLiteral("TAGNT")};
    return {QStringLiteral("TAHOT"), QStringLiteral("TAGNT")};
}

std::optional<LexemeVerse> taggedVerseIn(const QList<LexemeVerse> &verses, int chapter, int verse)
{
    for (const LexemeVerse &candidate : verses)
        if (candidate.chapter == chapter && candidate.verse == verse)
            return candidate;
    return std::nullopt;
}

AlignedOriginalToken alignedOriginalToken(const LexemeToken &token)
{
    // An empty number stays empty, which is how linkGreekByNumbers() and the untagged test know a
    // word without one. The join mark is read from the raw form, not the display form.
    return AlignedOriginalToken{
        .surface = lexemeDisplayForm(token.form),
        .strong = token.strong.isEmpty() ? QString() : normalizeAlignedStrong(token.strong),
        .morph = token.morph,
        .gloss = token.gloss,
        .translit = token.translit,
        .joinsNext = token.form.endsWith(kMaqafJoin),
    };
}

// A Greek word without accents, breathings, case or critical signs, final
// sigma as sigma: how a text form and a dictionary form are compared.
QString bareGreek(const QString &word)
{
    // Form D splits accents and breathings off as combining marks, which are not letters and drop
    // out: "λόγος" becomes "λογοσ".
    QString bare;
    for (const QChar c : word.normalized(QString::NormalizationForm_D))
        if (c.isLetter())
            bare.append(c == QChar(0x03C2) ? QChar(0x03C3) : c.toLower());
    return bare;
}

// An untagged Greek text is linked to the English by the KJV's Strong's
// numbers only where a word is the number's dictionary form itself, accents
// set aside; the numbers left over are kept with their headword and gloss.
QCoro::Task<> linkGreekByNumbers(OriginalTextAlignment &alignment)
{
    QSet<QString> numbers;
    for (const AlignedEnglishToken &token : std::as_const(alignment.english))
        if (token.strong && token.strong->startsWith(QLatin1Char('G')))
            numbers.insert(*token.strong);
    // Numbers that a tagged Greek word already carries need no matching; when none is left, the
    // lemmas are not loaded.
    for (const AlignedOriginalToken &token : std::as_const(alignment.original))
        numbers.remove(token.strong);
    if (numbers.isEmpty())
        co_return;
    const LexiconFinderIndexPtr lemmas = co_await LexiconFinderIndex::loadLemmas(numbers);
    if (!lemmas)
        co_return;
    QHash<QString, QString> numberOfForm;
    QSet<QString> sharedForms;
    for (const QString &number : std::as_const(numbers))
        if (const FinderLemma *lemma = lemmas->lemma(number)) {
            const QString form = bareGreek(lemma->lemma);
            // Two numbers whose headwords look alike without accents cannot be told apart by form,
            // so words of that form stay unnumbered.
            if (numberOfForm.contains(form))
                sharedForms.insert(form);
            numberOfForm.insert(form, number);
        }
    for (AlignedOriginalToken &token : alignment.original) {
        const QString form = bareGreek(token.surface);
        if (token.strong.isEmpty() && !sharedForms.contains(form))
            token.strong = numberOfForm.value(form);
    }
    // A QSet has no fixed order; sorting makes the list come out the same each time.
    QList<QString> ordered(numbers.cbegin(), numbers.cend());
    std::sort(ordered.begin(), ordered.end());
    for (const QString &number : std::as_const(ordered)) {
        const FinderLemma *lemma = lemmas->lemma(number);
        // originalFor() sees the numbers set in the loop above, so a number matched by form is not
        // listed a second time.
        if (!lemma || !alignment.originalFor(number).isEmpty())
            continue;
        alignment.numbered << AlignedOriginalToken{.surface = lemma->lemma,
                                                   .strong = number,
                                                   .gloss = lemma->gloss,
                                                   .translit = lemma->translit,
                                                   .fromEnglish = true};
    }
}

QCoro::Task<std::optional<OriginalTextAlignment>> loadAlignment(BibleJsonService &text, QString bookId, int chapter,
                                                                QString translationId, int verse)
{
    // From here on chapter and verse are in the common numbering, by which the source text, word
    // map, tagged books and basis notes are looked up. translationId still names the requested
    // translation, while source names the one whose words are aligned.
    std::tie(chapter, verse) = commonVersePosition(translationId, bookId, chapter, verse);
    const QString source = OriginalTextAlignment::sourceFor(translationId);
    const QList<BibleVerseData> verses = co_await text.getChapterVerses(bookId, chapter, source);
    const auto found = std::find_if(verses.cbegin(), verses.cend(),
                                    [verse](const BibleVerseData &candidate) { return candidate.number == verse; });
    if (found == verses.cend())
        co_return std::nullopt;
    const QString clean = WordStudyService::cleanDisplayText(WordStudyService::splitSuperscription(found->text).first);
    const VerseAlignmentMap map = co_await WordStudyService::instance().alignVerseTokens(bookId, chapter, source, verse);

    OriginalTextAlignment alignment;
    alignment.source = source;
    alignment.translationId = translationId;
    StrongFlags flags;
    alignment.english = alignedEnglishTokens(clean, map, flags);

    std::optional<LexemeVerse> tagged;
    QString corpus;
    // The first corpus that holds the verse wins; the second is loaded only when the first lacks
    // it.
    for (const QString &candidate : corporaFor(flags)) {
        const QList<LexemeVerse> book = co_await LexemeTaggedBook::instance().book(bookId, candidate, std::nullopt);
        tagged = taggedVerseIn(book, chapter, verse);
        if (tagged) {
            corpus = candidate;
            break;
        }
    }
    if (!tagged)
        co_return std::nullopt;
    alignment.isHebrew = corpus == QLatin1String("TAHOT");
    QList<LexemeToken> tokens = tagged->tokens;
    if (!alignment.isHebrew) {
        // editions is a bit set: with mask 4, a token with 6 stays (6 & 4 = 4) and one with 3 goes
        // (3 & 4 = 0). A source without known editions gives mask 0, which drops all tokens and
        // ends without an alignment.
        const int mask = GreekEditions::behind(source).value_or(0);
        tokens.removeIf([mask](const LexemeToken &token) { return (token.editions & mask) == 0; });
        if (tokens.isEmpty())
            co_return std::nullopt;
    }
    if (source == QLatin1String("bsb") && alignment.isHebrew) {
        const BsbTextBasis basis = co_await BsbTextBasis::load();
        alignment.basisNotes = basis.notesFor(bookId, chapter, verse);
    }
    for (const LexemeToken &token : tokens) {
        AlignedOriginalToken aligned = alignedOriginalToken(token);
        if (!aligned.surface.isEmpty())
            alignment.original << aligned;
    }
    // Must be worked out before linkGreekByNumbers(), which fills in numbers and would hide that
    // the text had none.
    alignment.untagged = std::none_of(alignment.original.cbegin(), alignment.original.cend(),
                                      [](const AlignedOriginalToken &token) { return !token.strong.isEmpty(); });
    if (!alignment.isHebrew)
        co_await linkGreekByNumbers(alignment);
    co_return alignment;
}

QList<qsizetype> indexesWhere(qsizetype count, const auto &matches)
{
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < count; ++i)
        if (matches(i))
            indexes << i;
    return indexes;
}

} // namespace

std::pair<int, int> commonVersePosition(const QString &translationId, const QString &bookId, int chapter, int verse)
{
    if (!Versification::usesMasoreticNumbering(translationId))
        return {chapter, verse};
    // Of several common places the first is taken; with none, the position is returned unchanged.
    const QList<VersePlace> canonical = Versification::toCommon(VerseNumbering::masoretic, bookId.toLower(), chapter, verse);
    if (canonical.isEmpty())
        return {chapter, verse};
    return {canonical.front().chapter, canonical.front().verse};
}

// A leading H, in either case and after blanks, means Hebrew; anything else, such as a bare "25",
// is taken as Greek.
QString normalizeAlignedStrong(const QString &value)
{
    const bool hebrew = value.trimmed().toUpper().startsWith(QLatin1Char('H'));
    return LexiconExplorerService::normalizeStrong(value, hebrew ? QStringLiteral("H") : QStringLiteral("G"));
}

// The text service is held by reference across suspensions, so it must outlive the returned task.
// Errors are logged and become an empty result, which a caller cannot tell from a missing verse.
QCoro::Task<std::optional<OriginalTextAlignment>>
OriginalTextAlignment::load(BibleJsonService &text, QString bookId, int chapter, QString translationId, int verse)
{
    try {
        co_return co_await loadAlignment(text, bookId, chapter, translationId, verse);
    } catch (const std::exception &error) {
        qInfo().noquote() << "[OriginalText] no alignment for" << bookId << chapter << verse << translationId << ":"
                          << error.what();
    } catch (...) {
        qInfo().noquote() << "[OriginalText] no alignment for" << bookId << chapter << verse << translationId;
    }
    co_return std::nullopt;
}

QString OriginalTextAlignment::sourceFor(const QString &translationId)
{
    return resolveWordStudySource(translationId);
}

// Gives positions in the list, not tokens. The number must already be normalised; a word without
// one holds nullopt and matches no string, not even an empty one.
QList<qsizetype> OriginalTextAlignment::englishFor(const QString &strong) const
{
    return indexesWhere(english.size(), [&](qsizetype i) { return english.at(i).strong == strong; });
}

// Unlike in englishFor(), an empty number matches here the words that have none, since those hold
// an empty string.
QList<qsizetype> OriginalTextAlignment::originalFor(const QString &strong) const
{
    return indexesWhere(original.size(), [&](qsizetype i) { return original.at(i).strong == strong; });
}

} // namespace lectorio
