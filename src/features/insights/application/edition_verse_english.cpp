/*
 * Works out what the variation units of a verse mean in English. load fetches the alignment of the
 * verse with its translation and, for the New Testament, the tagged Greek tokens; a failure of
 * either leaves the other usable. _unit then glosses the base and, through _alternative, the other
 * readings by finding their words among those tokens, while _englishWords looks up the translated
 * words behind the base. Results keep the order of the input units and alternatives, because later
 * code pairs them by index. verdict finally turns the stored kinds, glosses and Strong's numbers
 * into sentences.
 */
#include "features/insights/application/edition_verse_english.h"

#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/word_study/tagged_text_service.h"
#include "utils/async.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace lectorio {
namespace {

// A reading that contains this is neither glossed nor matched to English words, since both work
// word by word.
const QString kEllipsis = QStringLiteral("\u2026");

// The bit is tested against LexemeToken::editions. An unlisted siglum gives 0 and so adds nothing
// to a mask; if no siglum of a reading is listed, the mask stays 0, which findGlossToken takes as
// "no filter".
int siglumEditionBit(const QString &siglum)
{
    static const QHash<QString, int> bits{{QStringLiteral("SBL"), 8},  {QStringLiteral("WH"), 16},
                                          {QStringLiteral("Treg"), 32}, {QStringLiteral("NA28"), 1},
                                          {QStringLiteral("RP"), 128}};
    return bits.value(siglum, 0);
}

QString quoted(const QString &text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

QStringList sortedStrongs(const QStringList &strongs)
{
    // One entry may hold several numbers separated by spaces. Joining and splitting again puts
    // each in its own entry, so {"b a", "c"} and {"a", "b c"} both become {"a", "b", "c"} and
    // compare equal.
    QStringList single = strongs.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    single.sort();
    return single;
}

// The first token from `from` onwards (wrapping) whose form is the key and,
// with a mask, that the wanted editions carry.
qsizetype findGlossToken(const QStringList &forms, const QList<LexemeToken> &tokens, const QString &key, qsizetype from,
                         int wanted)
{
    // forms and tokens must run in parallel, one form per token. With no forms the loop does not
    // run, so the modulo below never sees a zero count.
    const qsizetype count = forms.size();
    for (qsizetype step = 0; step < count; ++step) {
        // from may equal count after a match on the last token; the modulo then starts again at
        // the first one. With 5 tokens and from 5, the search visits 0, 1, 2, 3, 4.
        const qsizetype at = (from + step) % count;
        if (forms[at] == key && (wanted == 0 || (tokens[at].editions & wanted) != 0))
            return at;
    }
    return -1;
}

QStringList withSbl(const QStringList &witnesses) { return QStringList{QStringLiteral("SBL")} + witnesses; }

} // namespace

QString cleanGloss(const QString &gloss)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression brackets(QStringLiteral("[\\[\\]]"));
    static const QRegularExpression punctuation(QStringLiteral("[.,;:\u00B7\u00B6\u00BB\u00AB]+"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString out = gloss;
    // Whole tags go first, while for brackets and punctuation only the marks go and the words
    // between them stay. White space comes last because the removals can leave gaps: "and , then"
    // becomes "and  then" and only then "and then".
    out.remove(tags);
    out.remove(brackets);
    out.remove(punctuation);
    out.replace(spaces, QStringLiteral(" "));
    return out.trimmed();
}

QString readingKindShortLabel(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::omission:
        return QStringLiteral("omitted");
    case ReadingKind::addition:
        return QStringLiteral("words added");
    case ReadingKind::particle:
        return QStringLiteral("article / particle");
    case ReadingKind::wordOrder:
        return QStringLiteral("word order");
    case ReadingKind::spelling:
        return QStringLiteral("spelling / form");
    case ReadingKind::differentWords:
        // Shares the return after the switch, which keeps a result for a value outside the listed
        // kinds too.
        break;
    }
    return QStringLiteral("different word");
}

QString EditionVerseEnglish::_fold(const QString &gloss)
{
    QString out;
    // Keeps only a to z and spaces, so case and punctuation do not count when verdict compares
    // glosses: "The Lord!" and "the lord" fold to the same text.
    for (const QChar c : gloss.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char(' '))
            out.append(c);
    return out.trimmed();
}

// Glosses a reading word by word, and only as a whole: one word without a token gives no gloss at
// all rather than a partial one. The result is also empty for an elided reading, for a verse
// without tokens, as in the Old Testament, and when no token found has a usable gloss.
std::optional<ReadingGloss> EditionVerseEnglish::_gloss(const QString &text, const QStringList &sigla,
                                                         const QList<LexemeToken> &tokens)
{
    const QStringList keys = readingKeys(text);
    if (text.contains(kEllipsis) || tokens.isEmpty() || keys.isEmpty())
        return std::nullopt;
    int wanted = 0;
    // The bits are combined, so a token qualifies when at least one of the reading's editions
    // carries it: WH and RP give 16 | 128 = 144.
    for (const QString &siglum : sigla)
        wanted |= siglumEditionBit(siglum);
    QStringList forms;
    for (const LexemeToken &token : tokens)
        forms.append(TaggedTextService::normalizeAncient(token.form));
    QStringList glosses;
    QStringList strongs;
    qsizetype from = 0;
    for (const QString &key : keys) {
        // The masked search covers the whole verse before the mask is dropped, so a token of the
        // reading's own editions wins over a nearer one that only others carry.
        qsizetype at = findGlossToken(forms, tokens, key, from, wanted);
        if (at < 0)
            at = findGlossToken(forms, tokens, key, from, 0);
        if (at < 0)
            return std::nullopt;
        if (const QString gloss = cleanGloss(tokens[at].gloss); !gloss.isEmpty())
            glosses.append(gloss);
        // Added even when the cleaned gloss is empty, so strongs has one entry per word while the
        // gloss may have fewer words.
        strongs.append(tokens[at].strong);
        // Moving past the match gives a repeated word its next token: for the words a, b, a over
        // tokens a, b, a the matches are 0, 1 and 2.
        from = at + 1;
    }
    if (glosses.isEmpty())
        return std::nullopt;
    return ReadingGloss{glosses.join(QLatin1Char(' ')), strongs};
}

AlternativeEnglish EditionVerseEnglish::_alternative(const VariationUnit &unit, const AltReading &alternative,
                                                     const QList<LexemeToken> &tokens)
{
    AlternativeEnglish english;
    english.kind = classifyReading(alternative.text, unit.base);
    const std::optional<ReadingGloss> own = _gloss(alternative.text, alternative.witnesses, tokens);
    std::optional<ReadingGloss> fallback;
    // A spelling variant may match no token although the base does. This repeats the call _unit
    // makes for the base, so the numbers equal the base's and verdict reports another form of the
    // same word.
    if (english.kind == ReadingKind::spelling && !own)
        fallback = _gloss(unit.base, withSbl(unit.witnesses), tokens);
    // A gloss supplied with the reading wins over the one worked out from tokens, but the Strong's
    // numbers still come from the tokens.
    if (alternative.gloss)
        english.gloss = alternative.gloss;
    else if (own)
        english.gloss = own->gloss;
    else if (fallback)
        english.gloss = fallback->gloss;
    english.strongs = own ? own->strongs : fallback ? fallback->strongs : QStringList();
    return english;
}

QList<qsizetype> EditionVerseEnglish::_englishWords(const OriginalTextAlignment &alignment, const QString &base)
{
    const QStringList keys = readingKeys(base);
    // A base made up only of articles and particles is skipped, as is one with no keys, for which
    // there is nothing to look up.
    if (keys.isEmpty() || base.contains(kEllipsis)
        || std::all_of(keys.cbegin(), keys.cend(), [](const QString &key) { return isArticleOrParticle(key); }))
        return {};
    QStringList forms;
    for (const AlignedOriginalToken &token : alignment.original)
        forms.append(TaggedTextService::normalizeAncient(token.surface));
    QList<qsizetype> words;
    QHash<QString, int> seen;
    for (const QString &key : keys) {
        const int occurrence = seen.value(key, 0);
        seen.insert(key, occurrence + 1);
        QList<qsizetype> positions;
        for (qsizetype i = 0; i < forms.size(); ++i)
            if (forms[i] == key)
                positions.append(i);
        if (positions.isEmpty())
            continue;
        // The second use of a key in the base takes its second place in the verse; a use beyond
        // the last place falls back to the first.
        const qsizetype chosen = occurrence < positions.size() ? positions[occurrence] : positions.first();
        const QString &strong = alignment.original[chosen].strong;
        if (strong.isEmpty())
            continue;
        const QList<qsizetype> originals = alignment.originalFor(strong);
        const QList<qsizetype> english = alignment.englishFor(strong);
        if (english.isEmpty())
            continue;
        const qsizetype place = originals.indexOf(chosen);
        // Equal counts allow pairing by position: with Greek at 2 and 7, English at 4 and 9, and 7
        // chosen, only 9 is added. With unequal counts the pairing is unknown, so every English
        // word under that number is taken.
        if (originals.size() == english.size() && place >= 0)
            words.append(english[place]);
        else
            words += english;
    }
    // Different keys can add the same English index. std::unique drops only neighbouring
    // duplicates, so the sort must come first; it also gives the ascending order the header
    // promises.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

UnitEnglish EditionVerseEnglish::_unit(const VariationUnit &unit, const QList<LexemeToken> &tokens,
                                       const std::optional<OriginalTextAlignment> &alignment)
{
    UnitEnglish english;
    if (const std::optional<ReadingGloss> base = _gloss(unit.base, withSbl(unit.witnesses), tokens)) {
        english.gloss = base->gloss;
        english.strongs = base->strongs;
    }
    for (const AltReading &alternative : unit.alternatives)
        english.alternatives.append(_alternative(unit, alternative, tokens));
    if (alignment)
        english.englishWords = _englishWords(*alignment, unit.base);
    return english;
}

// The parameters taken by value live in the coroutine's frame across each co_await. text is a
// reference, so the caller must keep the service alive until the task has finished.
QCoro::Task<EditionVerseEnglish> EditionVerseEnglish::load(BibleJsonService &text, QString bookId, int chapter,
                                                           bool isNewTestament, QString translationId,
                                                           QList<VariationUnit> units, int verse)
{
    EditionVerseEnglish english;
    try {
        english.alignment = co_await OriginalTextAlignment::load(text, bookId, chapter, translationId, verse);
    } catch (...) {
        // Alignment stays empty and loading goes on; the units then have glosses but no
        // englishWords.
        qInfo().noquote() << "[EditionVerseEnglish] no alignment:" << describeException(std::current_exception());
    }
    QList<LexemeToken> tokens;
    if (isNewTestament) {
        try {
            const QList<LexemeVerse> book =
                co_await LexemeTaggedBook::instance().book(bookId, QStringLiteral("TAGNT"), std::nullopt);
            for (const LexemeVerse &line : book)
                if (line.chapter == chapter && line.verse == verse)
                    tokens = line.tokens;
        } catch (...) {
            // With tokens left empty, _gloss finds nothing and only glosses supplied with the
            // alternatives remain.
            qInfo().noquote() << "[EditionVerseEnglish] no tagged verse:" << describeException(std::current_exception());
        }
    }
    for (const VariationUnit &unit : units)
        english.units.append(_unit(unit, tokens, english.alignment));
    co_return english;
}

std::optional<UnitEnglish> EditionVerseEnglish::unit(qsizetype index) const
{
    if (index < 0 || index >= units.size())
        return std::nullopt;
    return units[index];
}

// unit must be the one this object was built from, since alternatives are matched by index. An
// index with no stored entry is treated as a different word without a gloss.
QString UnitEnglish::verdict(const QString &baseLabel, bool baseLabelShown, const VariationUnit &unit) const
{
    QStringList baseWitnesses = unit.witnesses;
    if (baseLabelShown)
        baseWitnesses.prepend(baseLabel);
    QStringList sentences;
    for (qsizetype i = 0; i < unit.alternatives.size(); ++i) {
        const AltReading &reading = unit.alternatives[i];
        const AlternativeEnglish english = i < alternatives.size() ? alternatives[i] : AlternativeEnglish{};
        const QString who = reading.witnesses.join(QStringLiteral(", "));
        const QString verbEnd = reading.witnesses.size() == 1 ? QStringLiteral("s") : QString();
        // Equal after folding, or the same words in another order: "Jesus Christ" and "Christ
        // Jesus" match once both lists are sorted. The two gloss checks come first because the
        // comparisons dereference them.
        const bool sameSense = gloss && english.gloss
                               && (EditionVerseEnglish::_fold(*gloss) == EditionVerseEnglish::_fold(*english.gloss)
                                   || [&] {
                                          QStringList a = EditionVerseEnglish::_fold(*gloss).split(QLatin1Char(' '));
                                          QStringList b = EditionVerseEnglish::_fold(*english.gloss).split(QLatin1Char(' '));
                                          a.sort();
                                          b.sort();
                                          return a == b;
                                      }());
        // Both lists must be filled, or two readings without tokens would count as the same word.
        const bool sameStrongs = !strongs.isEmpty() && !english.strongs.isEmpty()
                                 && sortedStrongs(strongs) == sortedStrongs(english.strongs);
        const ReadingKind kind = english.kind;
        QString sentence;
        // The kind decides before the sense does. A spelling variant whose gloss and numbers both
        // differ from the base falls through to the branches for different words.
        if (kind == ReadingKind::omission) {
            sentence = who + QStringLiteral(" omit") + verbEnd + QStringLiteral(" it")
                       + (gloss ? QStringLiteral(" (") + quoted(*gloss) + QLatin1Char(')') : QString()) + QLatin1Char('.');
        } else if (kind == ReadingKind::wordOrder) {
            sentence = QStringLiteral("Word order only \u2014 no difference in English.");
        } else if (kind == ReadingKind::particle) {
            sentence = QStringLiteral("An article or particle \u2014 no difference in English.");
        } else if (kind == ReadingKind::addition) {
            QString added = reading.text.trimmed();
            // The leading plus marks an addition in the apparatus text and is cut off, since the
            // sentence already says "add".
            if (added.startsWith(QLatin1Char('+')))
                added = added.mid(1).trimmed();
            sentence = who + QStringLiteral(" add") + verbEnd + QLatin1Char(' ') + quoted(added)
                       + (english.gloss ? QStringLiteral(" \u2014 ") + quoted(*english.gloss) : QString()) + QLatin1Char('.');
        } else if (kind == ReadingKind::spelling && (sameSense || sameStrongs)) {
            sentence = QStringLiteral("Another form of the same word \u2014 no difference in English.");
        } else if (kind == ReadingKind::spelling && !english.gloss) {
            sentence = QStringLiteral("Spelling or form only.");
        } else if (sameSense) {
            sentence = QStringLiteral("A different word with the same sense \u2014 no difference in English.");
        } else if (!gloss || !english.gloss) {
            sentence = QStringLiteral("A different word here (") + who + QStringLiteral(").");
        } else {
            // Reached only with both glosses present and different, as in “Lord” (SBL, WH) · “God”
            // (RP).
            sentence = quoted(*gloss) + QStringLiteral(" (") + baseWitnesses.join(QStringLiteral(", "))
                       + QStringLiteral(") \u00B7 ") + quoted(*english.gloss) + QStringLiteral(" (") + who + QStringLiteral(").");
        }
        sentences.append(sentence);
    }
    return sentences.join(QLatin1Char(' '));
}

QString UnitEnglish::shortLabel(int readingCount) const
{
    // The kind describes one alternative against the base, so it can stand for the unit only when
    // there is just one; a base with two alternatives shows "3 readings".
    if (alternatives.size() == 1)
        return readingKindShortLabel(alternatives.first().kind);
    return QString::number(readingCount) + QStringLiteral(" readings");
}

} // namespace lectorio
