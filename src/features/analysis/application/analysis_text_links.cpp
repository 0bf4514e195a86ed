/*
 * Finds stretches of analysis text that can become links: verses, confessions, words in the
 * original languages and authors of letters. Each finder returns start and end offsets into the
 * text it was given, so they fit that exact text and no edited copy. Confessions and authors share
 * claimOccurrences, which marks characters as taken, and both try longer names first so that a
 * short name cannot break up a long one. Words and authors need services and run as coroutines;
 * their answers are kept in process-wide caches.
 */
#include "features/analysis/application/analysis_text_links.h"

#include "models/letters/letter_author_slug.h"
#include "services/letters/letter_data_service.h"
#include "services/lexicon/index/lexicon_finder_service.h"
#include "utils/async.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace lectorio {
namespace {

// alias is searched for in the text regardless of case; document is both the last part of the
// route and the key into kSectionCodes.
struct ConfessionAlias {
    const char *alias;
    const char *document;
};

constexpr std::array<ConfessionAlias, 25> kConfessionAliases{{
    {"westminster confession of faith", "westminster-confession"},
    {"westminster confession", "westminster-confession"},
    {"wcf", "westminster-confession"},
    {"westminster larger catechism", "westminster-larger-catechism"},
    {"larger catechism", "westminster-larger-catechism"},
    {"westminster shorter catechism", "westminster-shorter-catechism"},
    {"shorter catechism", "westminster-shorter-catechism"},
    {"apostles' creed", "apostles-creed"},
    {"apostles creed", "apostles-creed"},
    {"nicene creed", "nicene-creed"},
    {"niceno-constantinopolitan creed", "nicene-creed"},
    {"athanasian creed", "athanasian-creed"},
    {"augsburg confession", "augsburg-confession"},
    {"belgic confession", "belgic-confession"},
    {"luther's small catechism", "luthers-small-catechism"},
    {"small catechism", "luthers-small-catechism"},
    {"scots confession", "scots-confession"},
    {"thirty-nine articles", "thirty-nine-articles"},
    {"thirty nine articles", "thirty-nine-articles"},
    {"39 articles", "thirty-nine-articles"},
    {"canons of dort", "canons-of-dort"},
    {"synod of dort", "canons-of-dort"},
    {"heidelberg catechism", "heidelberg-catechism"},
    {"second helvetic confession", "second-helvetic-confession"},
    {"french confession", "french-confession"},
}};

// The shape of a section id after its code: flat gives "belgic-7", dotted "wcf-11.2", hyphenated
// "lsc-1-2".
enum class SectionShape { flat, dotted, hyphenated };

struct SectionCode {
    const char *document;
    const char *code;
    SectionShape shape;
};

// Covers each document named in kConfessionAliases; one without an entry here would link to its
// page without a section.
constexpr std::array<SectionCode, 15> kSectionCodes{{
    {"westminster-confession", "wcf", SectionShape::dotted},
    {"westminster-larger-catechism", "wlc", SectionShape::flat},
    {"westminster-shorter-catechism", "wsc", SectionShape::flat},
    {"belgic-confession", "belgic", SectionShape::flat},
    {"heidelberg-catechism", "heidelberg", SectionShape::flat},
    {"scots-confession", "scots", SectionShape::flat},
    {"canons-of-dort", "dort", SectionShape::dotted},
    {"thirty-nine-articles", "39a", SectionShape::flat},
    {"augsburg-confession", "aug", SectionShape::flat},
    {"french-confession", "french", SectionShape::flat},
    {"second-helvetic-confession", "2hc", SectionShape::dotted},
    {"luthers-small-catechism", "lsc", SectionShape::hyphenated},
    {"apostles-creed", "apc", SectionShape::flat},
    {"nicene-creed", "nc", SectionShape::flat},
    {"athanasian-creed", "atc", SectionShape::hyphenated},
}};

// Each alias contains at least one of these words. A new alias that contains none would be missed
// wherever no trigger stands in the text.
constexpr std::array<const char *, 6> kConfessionTriggers{"confession", "creed", "catechism", "articles", "dort", "wcf"};

// Surnames in this list get no entry of their own, so that a bare "Timothy" in a text on scripture
// does not link to an author; the full name still does.
constexpr std::array<const char *, 22> kSurnameStopList{
    "paul",  "john",    "peter",  "james",  "jude",     "luke",  "mark",  "matthew", "moses", "david",  "solomon",
    "isaiah", "jeremiah", "daniel", "timothy", "titus", "philemon", "jesus", "christ", "simon", "philip", "stephen"};

// Capitals do not count as word characters here.
bool isAsciiWordChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The whole-word test on the text as written: capitals count as their small letters.
bool isWholeWordFolded(const QString &text, qsizetype start, qsizetype end)
{
    const bool before = start > 0 && isAsciiWordChar(text[start - 1].toLower());
    const bool after = end < text.size() && isAsciiWordChar(text[end].toLower());
    return !before && !after;
}

// end is the offset just past the numbers in the whole text; second stays unset when one number
// was cited.
struct CitedNumbers {
    qsizetype end = 0;
    int first = 0;
    std::optional<int> second;
};

// Numbers must follow the name directly. After "WCF" in "WCF 11.2" it gives first 11, second 2 and
// end 8. The lookaheads refuse longer numbers whole, so the year in "Westminster Confession 1647"
// is not read as chapter 164.
std::optional<CitedNumbers> citedNumbersAt(const QString &text, qsizetype position)
{
    static const QRegularExpression pattern(
        QStringLiteral("[\\s,]*(?:chapters|chapter|chap|ch|q&a|questions|question|arts|art|articles|article|heads|head)?"
                       "\\.?\\s*(\\d{1,3})(?!\\d)(?:[.:](\\d{1,3})(?!\\d))?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match =
        pattern.match(text, position, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return std::nullopt;
    CitedNumbers numbers{match.capturedEnd(0), match.captured(1).toInt(), std::nullopt};
    if (match.hasCaptured(2))
        numbers.second = match.captured(2).toInt();
    return numbers;
}

// A missing second number becomes 1 where the shape needs one: "WCF 11" gives wcf-11.1. A flat
// document ignores the second, so 21.3 in the Heidelberg Catechism leads to heidelberg-21.
QString confessionRoute(const QString &document, const std::optional<CitedNumbers> &numbers)
{
    QString route = QStringLiteral("/confessions/") + document;
    if (!numbers)
        return route;
    for (const SectionCode &section : kSectionCodes) {
        if (document != QLatin1String(section.document))
            continue;
        const QString code = QLatin1String(section.code);
        const QString first = QString::number(numbers->first);
        const QString second = QString::number(numbers->second.value_or(1));
        switch (section.shape) {
        case SectionShape::flat:
            return route + QStringLiteral("?section=") + code + QLatin1Char('-') + first;
        case SectionShape::dotted:
            return route + QStringLiteral("?section=") + code + QLatin1Char('-') + first + QLatin1Char('.') + second;
        case SectionShape::hyphenated:
            return route + QStringLiteral("?section=") + code + QLatin1Char('-') + first + QLatin1Char('-') + second;
        }
    }
    return route;
}

// Searches on the text itself, ignoring case: the spans and the cited numbers
// then stay inside it whatever lower-casing would do to its length.
void claimOccurrences(const QString &text, const QString &key, const QString &route, AnalysisLinkKind kind,
                      QList<bool> &claimed, QList<AnalysisLink> &links, bool readNumbers, const QString &document)
{
    // claimed needs one flag for each character of text and is shared between calls, so the first
    // key to reach a stretch keeps it. key must not be empty, since the search moves on by its
    // length.
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(key, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        const qsizetype keyEnd = at + key.size();
        if (!isWholeWordFolded(text, at, keyEnd)) {
            from = keyEnd;
            continue;
        }
        std::optional<CitedNumbers> numbers;
        if (readNumbers)
            numbers = citedNumbersAt(text, keyEnd);
        const qsizetype end = numbers ? numbers->end : keyEnd;
        bool taken = false;
        for (qsizetype i = at; i < end && !taken; ++i)
            taken = claimed[i];
        // After "Westminster Larger Catechism 7" has claimed 0 to 30, the shorter "larger
        // catechism" finds its place taken and is passed over.
        if (taken) {
            from = keyEnd;
            continue;
        }
        for (qsizetype i = at; i < end; ++i)
            claimed[i] = true;
        links.append({int(at), int(end), kind, std::nullopt,
                      readNumbers ? confessionRoute(document, numbers) : route});
        from = end;
    }
}

void sortLinksByStart(QList<AnalysisLink> &links)
{
    std::stable_sort(links.begin(), links.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
}

// Process-wide caches; one event loop, no locking.
QHash<QString, std::optional<QString>> &lexemeKeyCache()
{
    // An empty value is a stored answer too: the word was looked up and gave nothing.
    static QHash<QString, std::optional<QString>> cache;
    return cache;
}

using TheologianIndex = QHash<QString, QString>;

std::shared_ptr<SharedTask<TheologianIndex>> &theologianIndexBuild()
{
    static std::shared_ptr<SharedTask<TheologianIndex>> build;
    return build;
}

// Maps names in small letters to routes. "Martin Luther" gives both "martin luther" and "luther";
// a name of one word gives a single entry. An exception leaves what was gathered so far, which is
// nothing if loading failed.
QCoro::Task<TheologianIndex> buildTheologianIndex()
{
    TheologianIndex index;
    try {
        const LetterLibrary library = co_await LetterDataService::instance().loadCatalogFull();
        QSet<QString> seen;
        for (const Letter &letter : library.letters) {
            const QString author = letter.author.trimmed();
            if (author.isEmpty() || seen.contains(author))
                continue;
            seen.insert(author);
            const QString route = QStringLiteral("/letters/author/") + letterAuthorSlug(author);
            const QString lower = author.toLower();
            index.insert(lower, route);
            const QStringList parts = lower.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (parts.size() < 2)
                continue;
            const QString surname = parts.last();
            const bool stopped = std::any_of(kSurnameStopList.begin(), kSurnameStopList.end(),
                                             [&surname](const char *word) { return surname == QLatin1String(word); });
            // The surname needs five letters and stays with the first author who has it, so a
            // later author's surname does not take it over.
            if (surname.size() >= 5 && !stopped && !index.contains(surname))
                index.insert(surname, route);
        }
    } catch (const std::exception &) {
    }
    co_return index;
}

QCoro::Task<TheologianIndex> theologianIndex()
{
    auto &build = theologianIndexBuild();
    if (!build)
        build = std::make_shared<SharedTask<TheologianIndex>>(buildTheologianIndex());
    // The copy keeps the task alive while waiting, even if resetAnalysisLinkCachesForTesting
    // clears the shared one. Callers that come during the build use the same task.
    const std::shared_ptr<SharedTask<TheologianIndex>> held = build;
    co_return co_await held->get();
}

// A cheap test that spares loading the letters. It looks for a capital and at least four small
// letters away from the start of a sentence, where a capital says nothing: "as Calvin says"
// passes, "Grace abounds. Faith rests" does not.
bool looksLikeItNamesSomeone(const QString &text)
{
    static const QRegularExpression capitalised(QStringLiteral("\\b[A-Z][a-z]{4,}"));
    QRegularExpressionMatchIterator matches = capitalised.globalMatch(text);
    while (matches.hasNext()) {
        const qsizetype at = matches.next().capturedStart(0);
        if (at == 0)
            continue;
        const bool afterSentence = at >= 2 && text[at - 1].isSpace()
            && QStringLiteral(".!?").contains(text[at - 2]);
        if (!afterSentence)
            return true;
    }
    return false;
}

// The prefix keeps Greek and Hebrew answers for the same spelling apart. Of the lemmas returned,
// the first whose number begins with H is taken for Hebrew, and the first that does not for Greek.
QCoro::Task<std::optional<QString>> strongFor(QString word, bool hebrew)
{
    const QString key = (hebrew ? QStringLiteral("h:") : QStringLiteral("g:")) + word.toLower();
    auto &cache = lexemeKeyCache();
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        co_return *found;
    std::optional<QString> strong;
    try {
        const QList<FinderLemma> lemmas = co_await LexiconFinderService::instance().original(word);
        for (const FinderLemma &lemma : lemmas)
            if (lemma.strong.startsWith(QLatin1Char('H')) == hebrew) {
                strong = lemma.strong;
                break;
            }
    } catch (const std::exception &) {
    }
    lexemeKeyCache().insert(key, strong);
    co_return strong;
}

// Combining marks must pass, or pointed Hebrew and decomposed Greek accents would be refused.
// Digits and brackets are refused, so "3:16" is no candidate.
bool isLexemeCandidate(const QString &candidate)
{
    if (candidate.size() < 2)
        return false;
    for (const QChar c : candidate)
        if (!c.isLetter() && !c.isMark() && c != QLatin1Char('\'') && c != QChar(0x2019) && c != QLatin1Char('-'))
            return false;
    return true;
}

} // namespace

// Offsets outside the text count as having no neighbour. Characters are tested as they stand, so
// text with capitals has to be lowered first.
bool analysisIsWholeWord(const QString &text, int start, int end)
{
    const bool before = start > 0 && start <= text.size() && isAsciiWordChar(text[start - 1]);
    const bool after = end >= 0 && end < text.size() && isAsciiWordChar(text[end]);
    return !before && !after;
}

// These links carry the verse and leave the route unset, unlike the other kinds.
QList<AnalysisLink> analysisPassageLinks(const QString &text)
{
    QList<AnalysisLink> links;
    for (const DetectedVerseSpan &span : detectVerseSpans(text))
        links.append({span.start, span.end, AnalysisLinkKind::passage, span.verse, std::nullopt});
    return links;
}

QList<AnalysisLink> analysisConfessionLinks(const QString &text)
{
    const bool triggered = std::any_of(kConfessionTriggers.begin(), kConfessionTriggers.end(), [&text](const char *word) {
        return text.contains(QLatin1String(word), Qt::CaseInsensitive);
    });
    QList<AnalysisLink> links;
    if (!triggered)
        return links;
    std::array<const ConfessionAlias *, kConfessionAliases.size()> order{};
    for (std::size_t i = 0; i < kConfessionAliases.size(); ++i)
        order[i] = &kConfessionAliases[i];
    std::stable_sort(order.begin(), order.end(), [](const ConfessionAlias *a, const ConfessionAlias *b) {
        return std::strlen(a->alias) > std::strlen(b->alias);
    });
    QList<bool> claimed(text.size(), false);
    for (const ConfessionAlias *alias : order)
        claimOccurrences(text, QString::fromUtf8(alias->alias), {}, AnalysisLinkKind::confession, claimed, links, true,
                         QLatin1String(alias->document));
    sortLinksByStart(links);
    return links;
}

QCoro::Task<QList<AnalysisLink>> analysisLexemeLinks(QString text)
{
    static const QRegularExpression pattern(QStringLiteral("\\b(Greek|Hebrew|Aramaic)\\s+(\\S{2,24})"));
    QList<AnalysisLink> links;
    QList<QRegularExpressionMatch> matches;
    QRegularExpressionMatchIterator found = pattern.globalMatch(text);
    while (found.hasNext())
        matches.append(found.next());
    for (const QRegularExpressionMatch &match : matches) {
        // Aramaic words share the H numbers with Hebrew, so both take the same path.
        const bool hebrew = match.captured(1) != QLatin1String("Greek");
        QString candidate = match.captured(2);
        // Punctuation is taken off the end only, so "logos)," becomes "logos", while "(logos"
        // keeps its bracket and is refused below.
        static const QString trailing = QStringLiteral(".,;:!?)]}\"'\u2019");
        while (!candidate.isEmpty() && trailing.contains(candidate.back()))
            candidate.chop(1);
        if (!isLexemeCandidate(candidate))
            continue;
        const std::optional<QString> key = co_await strongFor(candidate, hebrew);
        if (!key)
            continue;
        const QString matched = match.captured(0);
        // The search starts behind the language word so that it cannot match inside it. In "the
        // Greek logos," the match begins at 4 and the word 6 further on, so the link runs from 10
        // to 15.
        const qsizetype inside = matched.indexOf(candidate, match.captured(1).size());
        if (inside < 0)
            continue;
        const int start = int(match.capturedStart(0) + inside);
        links.append({start, start + int(candidate.size()), AnalysisLinkKind::lexeme, std::nullopt,
                      QStringLiteral("/lexicon/") + *key});
    }
    co_return links;
}

QCoro::Task<QList<AnalysisLink>> analysisTheologianLinks(QString text)
{
    QList<AnalysisLink> links;
    if (!looksLikeItNamesSomeone(text))
        co_return links;
    const TheologianIndex index = co_await theologianIndex();
    if (index.isEmpty())
        co_return links;
    QStringList keys = index.keys();
    // QHash gives its keys in no fixed order; sorting by length and then by letters makes the
    // result repeatable and lets a full name claim its place before the surname.
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    QList<bool> claimed(text.size(), false);
    for (const QString &key : keys)
        claimOccurrences(text, key, index.value(key), AnalysisLinkKind::theologian, claimed, links, false, {});
    sortLinksByStart(links);
    co_return links;
}

void resetAnalysisLinkCachesForTesting()
{
    lexemeKeyCache().clear();
    theologianIndexBuild().reset();
}

} // namespace lectorio
