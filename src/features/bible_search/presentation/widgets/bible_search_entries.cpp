/*
 * Turns a search snapshot into the flat list of entries that the results view shows from top to
 * bottom. bibleSearchEntries sets the order: a reference to jump to, then either one entry for the
 * status or the results with their headers and footer, then matches from other translations.
 * Buttons carry a command as data instead of calling anything, so these functions only read the
 * snapshot and change no state. The wording depends on whether the translation is searched on the
 * device or online.
 */
#include "features/bible_search/presentation/widgets/bible_search_entries.h"

#include "constants/bible_translations.h"
#include "features/bible_search/presentation/widgets/bible_search_states.h"
#include "services/downloads/unavailable_reason.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

// The largest total that the closing line leaves out.
constexpr int kEndCountAbove = 15;

BibleSearchButton outlined(const QString &label, BibleSearchCommand command)
{
    return {BibleSearchButton::Style::outlined, label, std::move(command)};
}

// Everything except the Old Testament comes out as "New", so callers must deal with the
// whole-Bible scope first.
QString scopeName(BibleSearchScope scope)
{
    return scope == BibleSearchScope::oldTestament ? QStringLiteral("Old") : QStringLiteral("New");
}

// The words of the field as typed, without any double quote.
QStringList typedWords(const QString &fieldText)
{
    // Straight and curly double quotes go before the split, so a quoted "strait gate" gives strait
    // and gate. Single quotes stay, and case is kept as typed.
    QString text = fieldText;
    text.remove(QChar(u'"')).remove(QChar(u'\u201C')).remove(QChar(u'\u201D'));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// Expects a snapshot with a total above zero; bibleSearchEntries shows the message for no results
// otherwise.
void addResults(const BibleSearchSnapshot &state, QList<BibleSearchEntry> &out)
{
    out.append(bibleSearchMeta(state));
    if (state.perBook)
        out.append(SearchStripEntry{*state.perBook, state.book});
    const bool stem = state.mode == BibleSearchMode::online;
    QString previousBook;
    for (qsizetype i = 0; i < state.hits.size(); ++i) {
        const BibleSearchHit &hit = state.hits.at(i);
        // A header starts wherever the book changes, so the hits must come grouped by book; a book
        // that returned later would get a second header. The test for i == 0 gives the first hit a
        // header whatever its id is.
        if (i == 0 || hit.bookId != previousBook) {
            std::optional<int> count;
            if (state.book) {
                // With a book filter the total is that book's count. Otherwise the count comes
                // from the per-book list and not from the rows at hand, so a header can say 40
                // while 20 rows are loaded. With neither, the header has no count.
                count = state.total.value_or(0);
            } else if (state.perBook) {
                for (const auto &entry : *state.perBook)
                    if (entry.bookId == hit.bookId)
                        count = entry.count;
            }
            out.append(SearchHeaderEntry{hit.bookName, count});
        }
        previousBook = hit.bookId;
        out.append(SearchRowEntry{hit, state.query.words, stem, std::nullopt});
    }
    out.append(bibleSearchFooter(state));
}

// Adds nothing, not even a header, when there are no such matches. In local mode the verses are
// shown in the chosen translation, which words them differently; in online mode they come from a
// translation on the device.
void addAlsoMatches(const BibleSearchSnapshot &state, QList<BibleSearchEntry> &out)
{
    if (state.alsoMatches.isEmpty())
        return;
    const QString abbreviation = searchAbbreviation(state.translationId);
    const bool local = state.mode == BibleSearchMode::local;
    out.append(SearchHeaderEntry{local ? QStringLiteral("Worded differently in the ") + abbreviation
                                       : QStringLiteral("Found in other translations"),
                                 int(state.alsoMatches.size())});
    const QString quoted = QStringLiteral("\u201C") + state.query.raw + QStringLiteral("\u201D");
    out.append(SearchNoteEntry{local ? QStringLiteral("These match ") + quoted +
                                           QStringLiteral(" in another translation. Shown here in the ") +
                                           abbreviation + QLatin1Char('.')
                                     : QStringLiteral("These match ") + quoted +
                                           QStringLiteral(" in a translation on this device but not in the ") +
                                           abbreviation + QStringLiteral(" results.")});
    for (const BibleSearchAlsoMatch &match : state.alsoMatches) {
        // A match with its own wording names that one. Otherwise all its labels are joined, so KJV
        // and WEB give "matches in KJV and WEB".
        const QString note = match.own ? match.hit.bookName + QStringLiteral(" · ") + *match.own + QStringLiteral(" wording")
                                       : match.hit.bookName + QStringLiteral(" · matches in ") +
                                             match.labels.join(QStringLiteral(" and "));
        // The query's words go along only with a match that has its own wording; the others get an
        // empty list, so the row has no words to mark.
        out.append(SearchRowEntry{match.hit, match.own ? state.query.words : QStringList(), false, note});
    }
}

} // namespace

// Offers the translations to switch to, in this fixed order. An id missing from the translation
// table is skipped, so the list can be shorter than three.
QList<BibleSearchButton> bibleSearchInstead()
{
    QList<BibleSearchButton> buttons;
    for (const char *id : {"kjv", "bsb", "web"}) {
        const QString translationId = QString::fromLatin1(id);
        if (translationById(translationId))
            buttons.append(outlined(QStringLiteral("Search ") + searchLabel(translationId),
                                    {BibleSearchCommand::Kind::setTranslation, translationId}));
    }
    return buttons;
}

SearchIdleEntry bibleSearchIdle(const QString &translationId, bool online)
{
    return {QStringLiteral("Every word, any order, in one verse. Put a phrase in quotes. Type a reference to jump "
                           "straight there."),
            {QStringLiteral("narrow gate"), QStringLiteral("\"strait gate\""), QStringLiteral("Matt 7:13"),
             QStringLiteral("born again"), QStringLiteral("1 Cor 13")},
            online ? QStringLiteral("Searches the ") + searchName(translationId) +
                         QStringLiteral(" through API.Bible \u2014 needs a connection.")
                   : QStringLiteral("Searches the ") + searchName(translationId) +
                         QStringLiteral(" on this device \u2014 no connection needed.")};
}

// Nothing is returned for a ready search, which tells bibleSearchEntries to list results. Each
// other state gives one entry that stands in their place.
std::optional<BibleSearchEntry> bibleSearchStatusEntry(const BibleSearchSnapshot &state)
{
    const QString abbreviation = searchAbbreviation(state.translationId);
    const BibleSearchCommand retry{BibleSearchCommand::Kind::retry, {}};
    switch (state.status) {
    case BibleSearchStatus::idle:
        return bibleSearchIdle(state.translationId, state.mode == BibleSearchMode::online);
    case BibleSearchStatus::loading:
        return SearchSearchingEntry{QStringLiteral("Searching the ") + searchFullNameOrId(state.translationId) +
                                    QStringLiteral("\u2026")};
    case BibleSearchStatus::ready:
        return std::nullopt;
    case BibleSearchStatus::referenceOnly:
        // The reference entry has been added above by then, so a blank entry is enough unless the
        // chapter is missing.
        if (state.missingChapter)
            return SearchMessageEntry{QStringLiteral("search_off"), state.missingChapter->title(),
                                      state.missingChapter->detail(), {}};
        return SearchBlankEntry{};
    case BibleSearchStatus::offline: {
        // The other translations come first and the retry last, in the plainer text style.
        QList<BibleSearchButton> actions = bibleSearchInstead();
        actions.append({BibleSearchButton::Style::text, QStringLiteral("Try again"), retry});
        return SearchMessageEntry{QStringLiteral("cloud_off"), abbreviation + QStringLiteral(" search needs a connection"),
                                  QStringLiteral("The ") + abbreviation +
                                      QStringLiteral(" is searched through API.Bible. The KJV, BSB and WEB are on this "
                                                     "device and search offline."),
                                  actions};
    }
    case BibleSearchStatus::needsDownload:
        return SearchMessageEntry{QStringLiteral("download"),
                                  QStringLiteral("The ") + abbreviation + QStringLiteral(" isn\u2019t downloaded"),
                                  QStringLiteral("Download it from the Library to search it here, or search a "
                                                 "translation that is already on this device."),
                                  bibleSearchInstead()};
    case BibleSearchStatus::error:
        // A known reason for the failure is turned into its own sentence; without one the text
        // falls back to the connection.
        return SearchMessageEntry{QStringLiteral("error_outline"), QStringLiteral("The search didn\u2019t finish"),
                                  state.unavailable
                                      ? serverFunctionSentence(*state.unavailable, abbreviation + QStringLiteral(" search"))
                                      : QStringLiteral("Check your connection and try again."),
                                  {{BibleSearchButton::Style::filled, QStringLiteral("Try again"), retry}}};
    }
    // Reached only if the status holds none of the values above; it is then treated as ready.
    return std::nullopt;
}

// The first part is the verse total, the second the details after it. Online that is only the
// translation and the service; a local search also tells how many verses were searched and how
// long it took.
SearchMetaEntry bibleSearchMeta(const BibleSearchSnapshot &state)
{
    const int total = state.total.value_or(0);
    if (state.mode == BibleSearchMode::online)
        return {countedVerses(total),
                QStringLiteral(" \u00B7 ") + searchAbbreviation(state.translationId) + QStringLiteral(" via API.Bible")};
    QString rest = QStringLiteral(" ");
    if (!state.book) {
        // Books with a count of 0 can be in the list and are not counted: 3, 0 and 5 make two
        // books. With a book filter this part is left out.
        int books = 0;
        if (state.perBook)
            for (const auto &entry : *state.perBook)
                books += entry.count != 0 ? 1 : 0;
        rest += QStringLiteral("in ") + countedBooks(books) + QLatin1Char(' ');
    }
    // The division drops the remainder: 2500 gives 2 ms, while 999 gives 0 and reads "<1". A
    // missing scan time reads "<1" as well.
    const qint64 milliseconds = state.scanTime ? state.scanTime->count() / 1000 : 0;
    rest += QStringLiteral("\u00B7 ") + withThousandsSeparators(state.versesSearched.value_or(0)) +
            QStringLiteral(" searched in ") + (milliseconds == 0 ? QStringLiteral("<1") : QString::number(milliseconds)) +
            QStringLiteral(" ms");
    return {countedVerses(total), rest};
}

// The order of the tests matters. A load under way hides an earlier failure, and a failure shows
// its retry even though more results remain. The end line appears only when none of the three
// flags is set.
SearchFooterEntry bibleSearchFooter(const BibleSearchSnapshot &state)
{
    using Kind = SearchFooterEntry::Kind;
    if (state.loadingMore)
        return {Kind::loading, {}};
    if (state.loadMoreFailed)
        return {Kind::retry, QStringLiteral("Couldn\u2019t load more \u2014 try again")};
    if (state.hasMore)
        return {Kind::room, {}};
    // A total of 15 reads just "End of results"; from 16 on the number is repeated, as the line at
    // the top may be far away by then.
    const int total = state.total.value_or(0);
    return {Kind::end, total <= kEndCountAbove ? QStringLiteral("End of results")
                                               : QStringLiteral("End of results \u00B7 ") + countedVerses(total)};
}

SearchMessageEntry bibleSearchNoResults(const BibleSearchSnapshot &state)
{
    const QString abbreviation = searchAbbreviation(state.translationId);
    const bool severalWords = state.query.words.size() >= 2;
    // Quoted is tested first, so a quoted query of two words is called an exact phrase and not a
    // set of words.
    const QString what = state.query.quoted ? QStringLiteral("that exact phrase")
                         : severalWords     ? QStringLiteral("all of those words")
                                            : QStringLiteral("that word");
    SearchMessageEntry message{QStringLiteral("search_off"), {}, std::nullopt, {}};
    if (state.scope == BibleSearchScope::all) {
        message.title = QStringLiteral("No ") + abbreviation + QStringLiteral(" verse has ") + what;
        // A single word has nothing to split, so its message has no body and no buttons. Two words
        // such as narrow gate give a button each; they are taken from the field, so they read as
        // typed.
        if (severalWords) {
            message.body = QStringLiteral("Try one word at a time:");
            for (const QString &word : typedWords(state.fieldText))
                message.actions.append(
                    {BibleSearchButton::Style::suggestion, word, {BibleSearchCommand::Kind::tryText, word}});
        }
    } else {
        // Within one Testament the only way out offered is the wider scope, whatever the number of
        // words.
        message.title = QStringLiteral("No ") + scopeName(state.scope) + QStringLiteral(" Testament verse in the ") +
                        abbreviation + QStringLiteral(" has ") + what;
        message.actions.append(
            outlined(QStringLiteral("Search the whole Bible"), {BibleSearchCommand::Kind::searchWholeBible, {}}));
    }
    return message;
}

QList<BibleSearchEntry> bibleSearchEntries(const BibleSearchSnapshot &state)
{
    QList<BibleSearchEntry> out;
    if (state.reference) {
        const BibleSearchReference &reference = *state.reference;
        // A whole book opens at chapter 1, and a missing verse becomes 1: chapter 13 without a
        // verse opens at 13:1.
        out.append(SearchReferenceEntry{
            QStringLiteral("Go to ") + reference.label(),
            QStringLiteral("Open in the ") + searchLabel(state.translationId),
            {reference.bookId, reference.wholeBook ? 1 : reference.chapter, reference.verseStart.value_or(1)}});
        out.append(SearchGapEntry{10});
    }
    // Any status entry ends the list here, so matches from other translations never follow a
    // loading or error message.
    if (const auto status = bibleSearchStatusEntry(state)) {
        out.append(*status);
        return out;
    }
    // The total decides, not the list of hits, and a missing total counts as 0. The matches from
    // other translations follow in both cases, so a search without results can still end with
    // verses.
    if (state.total.value_or(0) != 0)
        addResults(state, out);
    else
        out.append(bibleSearchNoResults(state));
    addAlsoMatches(state, out);
    return out;
}

// The key changes with the translation, query, scope, book filter or phrase setting. Hits, totals
// and loading flags are not part of it, so loading more results keeps the key the same.
QString bibleSearchResetKey(const BibleSearchSnapshot &state)
{
    return QStringList{state.translationId, state.query.key(), QString::number(int(state.scope)), state.book.value_or(QString()),
                       state.phraseOnly ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QLatin1Char('|'));
}

} // namespace lectorio
