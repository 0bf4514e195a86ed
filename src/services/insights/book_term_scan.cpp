/*
 * Builds one scan per book: how often each Strong's number occurs by chapter and verse, with word
 * counts beside it. BookTermScan::load keeps a shared task per book id, so calls that overlap wait
 * on one read, and termScanRead picks the source, fetches the verses and hands them to build. A
 * Greek text without numbers is replaced there by the KJV's numbered verses, and the choice
 * travels in TermNumbers because isContent must judge such terms by number, not by morphology. The
 * cleaning helpers run once per term, when build first meets its key.
 */
#include "services/insights/book_term_scan.h"

#include "constants/canon_divisions.h"
#include "services/insights/kjv_numbered_verses.h"
#include "services/lexicon/function_word_numbers.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "utils/async.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace lectorio {

namespace {

// Compared with what canonDivisionGroup returns, so these must follow its numbering: 0 selects the
// Hebrew source and 2 means no corpus.
constexpr int kBookTermScanOld = 0;
constexpr int kBookTermScanNeither = 2;

std::map<QString, std::shared_ptr<SharedTask<BookTermScan>>> &termScanLoads()
{
    static std::map<QString, std::shared_ptr<SharedTask<BookTermScan>>> loads;
    return loads;
}

// The trailing \s+ means a word goes only when another follows: "the king" loses "the", while a
// gloss that is just "he" stays whole.
const QRegularExpression &leadingFunctionWord()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:of|the|a|an|to|in|by|for|with|from|he|she|it|they|we|you|i|is|are|was)\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// One numbered token anywhere in the book is enough to keep the tagged text; the KJV is not used
// to fill single gaps.
bool carriesNumbers(const QList<LexemeVerse> &verses)
{
    return std::any_of(verses.cbegin(), verses.cend(), [](const LexemeVerse &verse) {
        return std::any_of(verse.tokens.cbegin(), verse.tokens.cend(),
                           [](const LexemeToken &token) { return !token.strong.isEmpty(); });
    });
}

QCoro::Task<BookTermScan> termScanRead(QString bookId)
{
    const QString source = BookTermScan::sourceFor(bookId);
    QList<LexemeVerse> verses;
    TermNumbers numbers = TermNumbers::taggedText;
    // A failure ends in a scan without terms, not in an exception. If the first read throws,
    // verses stays empty; if the KJV read throws, the unnumbered Greek verses remain and give word
    // counts but no terms. Both count as empty, so load drops the task and the next call tries
    // again.
    try {
        QCoro::Task<QList<LexemeVerse>> book = LexemeTaggedBook::instance().book(bookId, source);
        verses = co_await std::move(book);
        if (source == QLatin1String("TAGNT") && !verses.isEmpty() && !carriesNumbers(verses)) {
            QCoro::Task<QList<LexemeVerse>> kjv = kjvNumberedVerses(bookId);
            verses = co_await std::move(kjv);
            numbers = TermNumbers::kjv;
        }
    } catch (...) {
    }
    // The views point into verses, which must stay alive and unchanged until build returns; build
    // copies what it keeps.
    QList<BookTermScan::Verse> views;
    views.reserve(verses.size());
    for (const LexemeVerse &verse : verses)
        views.push_back({verse.chapter, verse.verse, &verse.tokens});
    co_return BookTermScan::build(source, views, numbers);
}

} // namespace

int TermScan::total() const
{
    int sum = 0;
    for (const auto &[chapter, count] : byChapter)
        sum += count;
    return sum;
}

QCoro::Task<BookTermScan> BookTermScan::load(QString bookId)
{
    auto &loads = termScanLoads();
    auto found = loads.find(bookId);
    if (found == loads.end())
        found = loads.emplace(bookId, std::make_shared<SharedTask<BookTermScan>>(termScanRead(bookId))).first;
    // The task is held by its own pointer because the map entry may be erased or replaced while
    // this call is suspended.
    const std::shared_ptr<SharedTask<BookTermScan>> task = found->second;
    BookTermScan scan = co_await task->get();
    // Not kept: installing the tagged text later makes the next load read it.
    if (scan.isEmpty()) {
        // Looked up afresh after the wait. Comparing the task keeps a late caller from erasing a
        // newer load that another caller has already started for the same book.
        const auto kept = loads.find(bookId);
        if (kept != loads.end() && kept->second == task)
            loads.erase(kept);
    }
    co_return scan;
}

// A book of neither testament also gets "TAGNT", so ask hasCorpus first where that matters.
QString BookTermScan::sourceFor(const QString &bookId)
{
    return canonDivisionGroup(divisionForBookId(bookId)) == kBookTermScanOld ? QStringLiteral("TAHOT")
                                                                             : QStringLiteral("TAGNT");
}

bool BookTermScan::hasCorpus(const QString &bookId)
{
    return canonDivisionGroup(divisionForBookId(bookId)) != kBookTermScanNeither;
}

void BookTermScan::resetForTesting() { termScanLoads().clear(); }

BookTermScan BookTermScan::build(QString source, const QList<Verse> &verses, TermNumbers numbers)
{
    BookTermScan scan;
    scan._source = std::move(source);
    scan._numbers = numbers;
    for (const Verse &verse : verses) {
        // Words count tokens with or without a number: a verse of 5 tokens, 4 of them numbered,
        // adds 5 words but 4 occurrences. A verse with null tokens is still listed, with 0 words.
        const int words = verse.tokens ? int(verse.tokens->size()) : 0;
        scan._wordsByChapter[verse.chapter] += words;
        scan._wordsByVerse[verse.chapter][verse.verse] = words;
        if (!verse.tokens)
            continue;
        for (const LexemeToken &token : *verse.tokens) {
            if (token.strong.isEmpty())
                continue;
            // _index maps a key to its position in _terms. Positions stay right when the list
            // grows, but terms must not be reordered or removed without rebuilding the index.
            auto found = scan._index.constFind(token.strong);
            if (found == scan._index.constEnd()) {
                found = scan._index.insert(token.strong, int(scan._terms.size()));
                scan._terms.push_back({.strong = token.strong,
                                       .form = token.displayForm(),
                                       .gloss = cleanTermGloss(token.gloss),
                                       .transliteration = cleanTermTransliteration(token.translit),
                                       .morphology = token.morph});
            }
            // Taken after the push_back above, which may move the list's elements.
            TermScan &term = scan._terms[found.value()];
            ++term.byChapter[verse.chapter];
            ++term.byVerse[verse.chapter][verse.verse];
        }
    }
    return scan;
}

// Tokens from kjvNumberedVerses have an empty morphology, so under the KJV's numbers the
// morphology test would reject each term.
bool BookTermScan::isContent(const TermScan &term) const
{
    return _numbers == TermNumbers::kjv ? !isMinorWordNumber(term.strong) : isContentMorphology(term.morphology);
}

// The pointer leads into this scan's own list and is valid only while this scan lives; null when
// the key does not occur.
const TermScan *BookTermScan::term(const QString &strong) const
{
    const auto found = _index.constFind(strong);
    return found == _index.constEnd() ? nullptr : &_terms[found.value()];
}

QList<int> BookTermScan::chapters() const
{
    QList<int> chapters;
    for (const auto &[chapter, verses] : _wordsByVerse)
        if (!verses.empty())
            chapters.push_back(chapter);
    return chapters;
}

QList<int> BookTermScan::versesIn(int chapter) const
{
    QList<int> verses;
    const auto found = _wordsByVerse.find(chapter);
    if (found != _wordsByVerse.end())
        for (const auto &[verse, words] : found->second)
            verses.push_back(verse);
    return verses;
}

int BookTermScan::wordsIn(int chapter) const
{
    const auto found = _wordsByChapter.find(chapter);
    return found == _wordsByChapter.end() ? 0 : found->second;
}

int BookTermScan::totalWords() const
{
    int sum = 0;
    for (const auto &[chapter, words] : _wordsByChapter)
        sum += words;
    return sum;
}

// "in/the beginning" splits into "in" and "the beginning"; the last piece wins and loses its
// article, giving "beginning". Pieces that start with "<" are passed over, so an earlier piece can
// be the one kept.
QString cleanTermGloss(const QString &gloss)
{
    QString last;
    for (const QString &piece : gloss.split(QLatin1Char('/'))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('<')))
            last = trimmed;
    }
    if (last.isEmpty())
        return QString();
    static const QRegularExpression bracketed(QStringLiteral("\\[[^\\]]*\\]\\s*"));
    last.remove(bracketed);
    last = last.trimmed();
    // Matched once, after the brackets are gone, so "[and] of the king" becomes "the king", not
    // "king".
    const QRegularExpressionMatch leading = leadingFunctionWord().match(last);
    if (leading.hasMatch())
        last.remove(0, leading.capturedLength());
    return last;
}

QString cleanTermTransliteration(const QString &transliteration)
{
    // split returns at least one piece even for an empty text, so constLast has something to read.
    // "be./re.shit" becomes "reshit".
    QString last = transliteration.split(QLatin1Char('/')).constLast().trimmed();
    last.remove(QLatin1Char('.'));
    return last;
}

// One content piece is enough: in "HR/Ncfsa" the first piece reduces to "R" and fails, the second
// starts with "N" and passes.
bool isContentMorphology(const QString &morphology)
{
    for (const QString &raw : morphology.split(QLatin1Char('/'))) {
        QString piece = raw.trimmed();
        // The leading H goes only before a capital, so "HVqp3ms" is tested as "Vqp3ms".
        if (piece.size() >= 2 && piece.front() == QLatin1Char('H') && piece[1].isUpper())
            piece.remove(0, 1);
        if (piece.isEmpty())
            continue;
        // "ADV" is excluded by name because it would otherwise pass as an adjective through its
        // "A".
        if (piece.startsWith(QLatin1Char('N')) || piece.startsWith(QLatin1Char('V'))
            || (piece.startsWith(QLatin1Char('A')) && !piece.startsWith(QStringLiteral("ADV"))))
            return true;
    }
    return false;
}

} // namespace lectorio
