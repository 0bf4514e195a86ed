/*
 * Finds a term at the start of words in hymns, letters, study notes and topics, and builds result
 * rows for the assistant. One coroutine loads the two libraries in turn and hands each to a plain
 * function that filters it, then does the same with the study store when there is one. Where an
 * item has body text, the row functions share a rule: a hit in a title or author gives a bare row,
 * while a hit only in the body adds a snippet that shows where.
 */
#include "features/ai_chat/application/assistant_search.h"

#include "services/study/bible_study_store.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/uri_encoding.h"

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kKeywordSnippetContext = 32;

bool keywordMatches(const QRegularExpression &pattern, const std::optional<QString> &field)
{
    return field && pattern.match(*field).hasMatch();
}

// The term is set only along with a snippet. Both can be missing although the field matched: a
// term with two spaces in it fits the raw text but not the snippet's text, where runs of white
// space are one space.
void keywordMarkSnippet(AssistantSearchItem &item, const std::optional<QString> &body, const QString &term)
{
    item.snippet = keywordSnippet(body.value_or(QString()), term);
    if (item.snippet)
        item.matchedTerm = term;
}

} // namespace

// Only the start is tied to a word boundary: "grac" finds "grace", "race" does not. Escaping makes
// a "." or "(" in the term stand for itself.
QRegularExpression keywordWordRegExp(const QString &term)
{
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(term),
                              QRegularExpression::CaseInsensitiveOption);
}

// Cuts a window around the first match and narrows it to whole words where it can. In 100
// characters, a term of 5 at 50 gives 18 to 87; spaces at 21 and 84 move that to 22 to 84, with an
// ellipsis at both ends.
std::optional<QString> keywordSnippet(const QString &text, const QString &term)
{
    static const QRegularExpression whiteRun(QStringLiteral("\\s+"));
    const QString s = QString(text).replace(whiteRun, QStringLiteral(" ")).trimmed();
    const qsizetype n = s.size();
    const QRegularExpressionMatch match = keywordWordRegExp(term).match(s);
    if (!match.hasMatch())
        return std::nullopt;
    const qsizetype a = match.capturedStart();
    const qsizetype b = a + term.size();
    qsizetype lo = std::clamp<qsizetype>(a - kKeywordSnippetContext, 0, n);
    qsizetype hi = std::clamp<qsizetype>(b + kKeywordSnippetContext, 0, n);
    if (lo > 0) {
        const qsizetype space = s.indexOf(QLatin1Char(' '), lo);
        if (space >= 0 && space < a)
            lo = space + 1;
    }
    if (hi < n) {
        const qsizetype space = s.lastIndexOf(QLatin1Char(' '), hi);
        if (space > b)
            hi = space;
    }
    QString snippet = s.mid(lo, hi - lo).trimmed();
    // Narrowing never brings lo back to 0 or hi up to n, so these tests still tell whether text
    // was cut off.
    if (lo > 0)
        snippet.prepend(QStringLiteral("\u2026"));
    if (hi < n)
        snippet.append(QStringLiteral("\u2026"));
    return snippet;
}

QList<AssistantSearchItem> keywordHymnRows(const HymnLibrary &hymns, const QString &term)
{
    const QRegularExpression pattern = keywordWordRegExp(term);
    QList<AssistantSearchItem> rows;
    for (const Hymn &hymn : hymns.hymns) {
        // The limit is tested before each hymn, so the rows are the first matches in library
        // order, not the best ones.
        if (rows.size() >= AssistantSearchResults::kMaxPerSection)
            break;
        const bool titled = keywordMatches(pattern, hymn.title) || keywordMatches(pattern, hymn.author);
        if (!titled && !keywordMatches(pattern, hymn.firstLine))
            continue;
        AssistantSearchItem item = assistantHymnRow(hymn, hymns);
        if (!titled)
            keywordMarkSnippet(item, hymn.firstLine, term);
        rows.push_back(std::move(item));
    }
    return rows;
}

QList<AssistantSearchItem> keywordLetterRows(const LetterLibrary &letters, const QString &term)
{
    const QRegularExpression pattern = keywordWordRegExp(term);
    QList<AssistantSearchItem> rows;
    for (const Letter &letter : letters.letters) {
        if (rows.size() >= AssistantSearchResults::kMaxPerSection)
            break;
        // With a short title set, the full title is not searched.
        const QString title = letter.shortTitle.value_or(letter.title);
        const bool titled = keywordMatches(pattern, title) || keywordMatches(pattern, letter.author);
        if (!titled && !keywordMatches(pattern, letter.description))
            continue;
        AssistantSearchItem item = assistantLetterRow(letter, letters);
        if (!titled)
            keywordMarkSnippet(item, letter.description, term);
        rows.push_back(std::move(item));
    }
    return rows;
}

QList<AssistantSearchItem> keywordNoteRows(const BibleStudyStore &study, const QString &term)
{
    constexpr int cap = AssistantSearchResults::kMaxPerSection;
    const QRegularExpression pattern = keywordWordRegExp(term);
    QList<AssistantSearchItem> rows;
    for (const StudyNote &note : study.notes()) {
        // A full list ends the whole search here; the verse notes below only fill the places that
        // study notes left.
        if (rows.size() >= cap)
            return rows;
        const bool titled = keywordMatches(pattern, note.title);
        if (!titled && !keywordMatches(pattern, note.content))
            continue;
        AssistantSearchItem item;
        item.kind = AssistantResultKind::note;
        item.title = assistantNoteTitle(note.title);
        item.subtitle = QStringLiteral("Study note");
        item.route = QStringLiteral("/diagram/") + encodeUriComponent(note.passageId) + QStringLiteral("?mode=notes");
        item.pushRoute = true;
        if (!titled)
            keywordMarkSnippet(item, note.content, term);
        rows.push_back(std::move(item));
    }
    for (const VerseNote &note : study.verseNotes()) {
        if (rows.size() >= cap)
            break;
        const bool titled = keywordMatches(pattern, note.title);
        if (!titled && !keywordMatches(pattern, note.content))
            continue;
        const QList<VerseNoteAppearance> &appearances = study.verseNoteAppearances();
        const auto appearance = std::find_if(appearances.cbegin(), appearances.cend(),
                                             [&note](const VerseNoteAppearance &candidate) { return candidate.noteId == note.id; });
        // The row is built from a verse, so a note without an appearance, or whose first
        // appearance lists no verses, gives none.
        if (appearance == appearances.cend() || appearance->verses.isEmpty())
            continue;
        AssistantSearchItem item = assistantVerseNoteRow(note.title, appearance->verses.first());
        if (!titled)
            keywordMarkSnippet(item, note.content, term);
        rows.push_back(std::move(item));
    }
    return rows;
}

QList<AssistantSearchItem> keywordTopicRows(const BibleStudyStore &study, const QString &term)
{
    const QRegularExpression pattern = keywordWordRegExp(term);
    QList<AssistantSearchItem> rows;
    for (const Topic &topic : study.topics()) {
        if (rows.size() >= AssistantSearchResults::kMaxPerSection)
            break;
        if (keywordMatches(pattern, topic.name))
            rows.push_back(assistantTopicRow(topic.id, topic.name));
    }
    return rows;
}

// Context and term are taken by value because the coroutine uses them after it has been suspended;
// references could outlive what they point to.
QCoro::Task<AssistantSearchResults> keywordSearch(AssistantSearchContext context, QString term)
{
    AssistantSearchResults results;
    const HymnLibrary hymns = co_await HymnDataService::instance().loadCatalog();
    results.hymns = keywordHymnRows(hymns, term);
    const LetterLibrary letters = co_await LetterDataService::instance().loadCatalogFull();
    results.letters = keywordLetterRows(letters, term);
    if (context.study) {
        results.notes = keywordNoteRows(*context.study, term);
        results.topics = keywordTopicRows(*context.study, term);
    }
    co_return results;
}

} // namespace lectorio
