/*
 * Looks up Latin words in Supabase tables and turns the rows into dictionary entries, corpus
 * statistics or the set of forms that have an entry. The public lookups first fold their input
 * with normalizeLatin(), and the folded text serves as query value and, where there is a cache, as
 * its key. lookupByForm() gets candidate lemmas from _lemmasFor() and hands them to _lookupLemma()
 * once for each dictionary. Failed reads are logged and end in a partial or empty answer instead
 * of an exception, and such answers stay out of the caches.
 */
#include "services/lexicon/latin_lexicon_service.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_service.h"
#include "utils/json.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace lectorio {
namespace {

const QString kLemmaMap = QStringLiteral("latin_lemma_map");
const QString kLatinEntries = QStringLiteral("lexicon_latin");
const QString kLemmaStats = QStringLiteral("latin_lemma_stats");

// Holding the instance in a replaceable slot, not as a plain static object, lets resetForTesting()
// swap in a fresh one.
std::unique_ptr<LatinLexiconService> &latinServiceSlot()
{
    static std::unique_ptr<LatinLexiconService> service;
    return service;
}

// Expects lower-case input, which normalizeLatin() provides. Besides dropping length marks and
// accents it merges j into i and v into u, so "juvenis" and "iuuenis" share one key.
QChar latinFold(QChar c)
{
    switch (c.unicode()) {
    case u'ā': case u'ă': case u'á': case u'à': case u'â': case u'ä':
        return QLatin1Char('a');
    case u'ē': case u'ĕ': case u'é': case u'è': case u'ê': case u'ë':
        return QLatin1Char('e');
    case u'ī': case u'ĭ': case u'í': case u'ì': case u'î': case u'ï': case u'j':
        return QLatin1Char('i');
    case u'ō': case u'ŏ': case u'ó': case u'ò': case u'ô': case u'ö':
        return QLatin1Char('o');
    case u'ū': case u'ŭ': case u'ú': case u'ù': case u'û': case u'ü': case u'v':
        return QLatin1Char('u');
    case u'ȳ': case u'ÿ':
        return QLatin1Char('y');
    default:
        return c;
    }
}

// The trimmed text of a row value with a non-blank character.
std::optional<QString> latinText(const Json &row, const char *key)
{
    const auto found = row.find(key);
    if (found == row.end() || !found->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(found->get<std::string>()).trimmed();
    // Blank text counts as missing, which lets _lookupLemma() fall back to the next column.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The integer part of a number; 0 for anything else.
int truncatedCount(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return 0;
    // Truncation goes toward zero, so 3.9 gives 3 and -3.9 gives -3.
    const double value = std::trunc(found->get<double>());
    if (!std::isfinite(value))
        return 0;
    // The clamp must come before the cast, because converting a double outside the range of int is
    // undefined. A value of 1e12 therefore ends as the largest int.
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Returns a reference into the row, or to one shared empty array, so callers can loop without a
// check. The row must outlive the loop.
const Json &arrayOr(const Json &row, const char *key)
{
    static const Json none = Json::array();
    const auto found = row.find(key);
    return found != row.end() && found->is_array() ? *found : none;
}

LatinLemmaStats statsOfRow(const Json &row)
{
    LatinLemmaStats stats{.total = truncatedCount(row, "total"),
                          .verseCount = truncatedCount(row, "verse_count"),
                          .ot = truncatedCount(row, "ot"),
                          .nt = truncatedCount(row, "nt")};
    // An element without a string "w" is skipped, while a missing count "c" still gives a form
    // with count 0.
    for (const Json &form : arrayOr(row, "forms"))
        if (form.is_object() && form.contains("w") && form["w"].is_string())
            stats.forms.push_back({truncatedCount(form, "c"), QString::fromStdString(form["w"].get<std::string>())});
    for (const Json &book : arrayOr(row, "books"))
        if (book.is_object() && book.contains("n") && book["n"].is_string()) {
            // The name decides whether a book is kept; the id is optional. {"n": "Genesis", "c":
            // 12} becomes a book with an empty bookId and a count of 12.
            const auto id = book.find("b");
            stats.books.push_back({id != book.end() && id->is_string() ? QString::fromStdString(id->get<std::string>())
                                                                       : QString(),
                                   truncatedCount(book, "c"), QString::fromStdString(book["n"].get<std::string>())});
        }
    for (const Json &ref : arrayOr(row, "refs"))
        if (ref.is_string())
            stats.refs.push_back(QString::fromStdString(ref.get<std::string>()));
    return stats;
}

// Tested before any use of the client, so lookups made too early return empty answers without
// touching it.
bool latinBackendReady() { return SupabaseService::isReady(); }

} // namespace

LatinLexiconService &LatinLexiconService::instance()
{
    if (!latinServiceSlot())
        latinServiceSlot().reset(new LatinLexiconService());
    return *latinServiceSlot();
}

// Destroys the previous instance together with its caches, so references obtained from instance()
// earlier must not be used afterwards.
void LatinLexiconService::resetForTesting() { latinServiceSlot().reset(new LatinLexiconService()); }

QString LatinLexiconService::normalizeLatin(const QString &text)
{
    const QString lowered = text.trimmed().toLower();
    QString out;
    out.reserve(lowered.size());
    for (const QChar c : lowered) {
        // Ligatures are handled here because latinFold() maps one character to one, and these need
        // two: "Cæsar" becomes "caesar".
        if (c == u'æ')
            out += QStringLiteral("ae");
        else if (c == u'œ')
            out += QStringLiteral("oe");
        else if (const QChar folded = latinFold(c); folded >= QLatin1Char('a') && folded <= QLatin1Char('z'))
            out += folded;
    }
    return out;
}

QCoro::Task<QList<LexiconEntryRecord>> LatinLexiconService::lookupByForm(QString form)
{
    const QString normalized = normalizeLatin(form);
    // This check precedes the cache, so even a cached form yields an empty list while the backend
    // is not ready.
    if (normalized.isEmpty() || !latinBackendReady())
        co_return {};
    if (const auto cached = _formCache.constFind(normalized); cached != _formCache.constEnd())
        co_return *cached;
    const LemmaCandidates candidates = co_await _lemmasFor(normalized);
    bool anyReadFailed = candidates.readFailed;
    QList<LexiconEntryRecord> entries;
    // The order here is the order of the entries in the answer, with at most one entry from each
    // work.
    static const QList<LatinWork> works{{QStringLiteral("Whitaker's Words"), QStringLiteral("Whitakers")},
                                        {QStringLiteral("Lewis & Short"), QStringLiteral("LewisShort")},
                                        {QStringLiteral("Wiktionary"), QStringLiteral("Wiktionary")}};
    for (const LatinWork &work : works) {
        const WorkEntry found = co_await _lookupLemma(candidates.lemmas, work);
        if (found.entry)
            entries.push_back(*found.entry);
        anyReadFailed = anyReadFailed || found.readFailed;
    }
    // A list behind a failed read is not final: the next call reads again.
    if (!anyReadFailed)
        _formCache.insert(normalized, entries);
    // After a failed read this list may be partial: it holds whatever the other reads found.
    co_return entries;
}

QCoro::Task<LatinLexiconService::LemmaCandidates> LatinLexiconService::_lemmasFor(QString form)
{
    // The form itself is the first candidate, so an entry under the typed spelling is preferred to
    // a mapped lemma. It also leaves something to look up when the map has no row or cannot be
    // read.
    LemmaCandidates candidates{.lemmas = {form}};
    try {
        TableQuery query = SupabaseService::instance().client().from(kLemmaMap);
        query.select(QStringLiteral("lemma, rank")).eq(QStringLiteral("form"), form).order(QStringLiteral("rank"), false).limit(6);
        const Json rows = co_await query.execute();
        // A response that is not an array is read as having no rows.
        for (const Json &row : rows.is_array() ? rows : Json::array()) {
            if (!row.is_object() || !row.contains("lemma") || !row["lemma"].is_string())
                continue;
            const QString lemma = QString::fromStdString(row["lemma"].get<std::string>());
            // The map may repeat a lemma or name the form itself; skipping those saves a query per
            // dictionary. With six rows at most, the list never exceeds seven candidates.
            if (!lemma.isEmpty() && !candidates.lemmas.contains(lemma))
                candidates.lemmas.push_back(lemma);
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "LatinLexiconService:" << kLemmaMap << error.what();
        // Reported as a flag and not thrown, so lookupByForm() still tries the form on its own but
        // does not cache the outcome.
        candidates.readFailed = true;
    }
    co_return candidates;
}

QCoro::Task<LatinLexiconService::WorkEntry> LatinLexiconService::_lookupLemma(QStringList candidates, LatinWork work)
{
    WorkEntry found;
    // Candidates are tried in order, one query each, and the first with a usable row ends the
    // search for this work.
    for (const QString &candidate : candidates) {
        Json rows;
        try {
            TableQuery query = SupabaseService::instance().client().from(kLatinEntries);
            query.select().eq(QStringLiteral("lemma"), candidate).eq(QStringLiteral("source_work"), work.work).limit(1);
            rows = co_await query.execute();
        } catch (const std::exception &error) {
            qWarning().noquote() << "LatinLexiconService:" << kLatinEntries << error.what();
            // The flag stays set even if a later candidate succeeds, since the candidate that
            // failed might have supplied the preferred entry. lookupByForm() then leaves the list
            // uncached.
            found.readFailed = true;
            continue;
        }
        if (!rows.is_array() || rows.empty() || !rows.front().is_object())
            continue;
        const Json &row = rows.front();
        LexiconEntryRecord entry{.sourceId = QStringLiteral("latin-") + work.work.toLower(),
                                 .sourceLabel = work.label,
                                 .strongNumber = QString()};
        // The headword column is preferred, then the lemma column, then the candidate searched
        // for, so an entry always has a lemma.
        entry.lemma = latinText(row, "headword");
        if (!entry.lemma)
            entry.lemma = latinText(row, "lemma");
        if (!entry.lemma)
            entry.lemma = candidate;
        entry.gloss = latinText(row, "gloss");
        entry.definition = latinText(row, "definition");
        // The short definition stands in only when the full one is missing or blank.
        if (!entry.definition)
            entry.definition = latinText(row, "short_definition");
        entry.morphology = latinText(row, "morphology");
        entry.etymology = latinText(row, "etymology");
        found.entry = std::move(entry);
        co_return found;
    }
    co_return found;
}

QCoro::Task<std::optional<LatinLemmaStats>> LatinLexiconService::lookupStats(std::optional<QString> lemma)
{
    // A missing lemma is handled like a blank one and gives no statistics.
    const QString normalized = normalizeLatin(lemma.value_or(QString()));
    if (normalized.isEmpty() || !latinBackendReady())
        co_return std::nullopt;
    // The cached value is itself optional: an entry holding nullopt means the table is known to
    // have no row, while no entry means the lemma has not been successfully read yet.
    if (const auto cached = _statsCache.constFind(normalized); cached != _statsCache.constEnd())
        co_return *cached;
    try {
        TableQuery query = SupabaseService::instance().client().from(kLemmaStats);
        query.select().eq(QStringLiteral("lemma"), normalized).limit(1);
        const Json rows = co_await query.execute();
        if (!rows.is_array() || rows.empty() || !rows.front().is_object()) {
            // Caching the miss spares a second query for a lemma without statistics. The catch
            // branch below caches nothing, so a failed read is tried again on the next call.
            _statsCache.insert(normalized, std::nullopt);
            co_return std::nullopt;
        }
        const LatinLemmaStats stats = statsOfRow(rows.front());
        _statsCache.insert(normalized, stats);
        co_return stats;
    } catch (const std::exception &error) {
        qWarning().noquote() << "LatinLexiconService:" << kLemmaStats << error.what();
        co_return std::nullopt;
    }
}

// The answer holds normalized forms, not the spellings passed in, so a caller must put a word
// through normalizeLatin() before testing whether it is in the set.
QCoro::Task<QSet<QString>> LatinLexiconService::formsWithEntries(QStringList forms)
{
    QStringList normalized;
    // Spellings that fold alike are asked for once: "Deus" and "deus" become a single form.
    for (const QString &form : forms)
        if (const QString n = normalizeLatin(form); !n.isEmpty() && !normalized.contains(n))
            normalized.push_back(n);
    if (normalized.isEmpty() || !latinBackendReady())
        co_return {};
    try {
        TableQuery mapQuery = SupabaseService::instance().client().from(kLemmaMap);
        mapQuery.select(QStringLiteral("form, lemma")).in(QStringLiteral("form"), normalized);
        const Json mapped = co_await mapQuery.execute();
        QHash<QString, QSet<QString>> lemmasByForm;
        // Starts with the forms themselves and grows by their mapped lemmas, so one entry query
        // covers both ways a form can qualify.
        QStringList toCheck = normalized;
        for (const Json &row : mapped.is_array() ? mapped : Json::array()) {
            if (!row.is_object() || !row.contains("form") || !row["form"].is_string() || !row.contains("lemma")
                || !row["lemma"].is_string())
                continue;
            const QString form = QString::fromStdString(row["form"].get<std::string>());
            const QString lemma = QString::fromStdString(row["lemma"].get<std::string>());
            // A form can belong to several lemmas, so they are gathered in a set and one of them
            // with an entry is enough.
            lemmasByForm[form].insert(lemma);
            if (!toCheck.contains(lemma))
                toCheck.push_back(lemma);
        }
        // This query has to wait for the first, whose rows supply part of its lemma list.
        TableQuery entryQuery = SupabaseService::instance().client().from(kLatinEntries);
        entryQuery.select(QStringLiteral("lemma")).in(QStringLiteral("lemma"), toCheck);
        const Json entries = co_await entryQuery.execute();
        QSet<QString> withEntries;
        for (const Json &row : entries.is_array() ? entries : Json::array())
            if (row.is_object() && row.contains("lemma") && row["lemma"].is_string())
                withEntries.insert(QString::fromStdString(row["lemma"].get<std::string>()));
        QSet<QString> answer;
        // A form qualifies by its own entry or through a lemma: if "amat" maps to "amo" and only
        // "amo" has an entry, "amat" is still in the answer.
        for (const QString &form : normalized)
            if (withEntries.contains(form) || lemmasByForm.value(form).intersects(withEntries))
                answer.insert(form);
        co_return answer;
    } catch (const std::exception &error) {
        // Failure of either query discards the whole answer, so an empty set can mean a failed
        // read as well as no entries.
        qWarning().noquote() << "LatinLexiconService:" << error.what();
        co_return {};
    }
}

} // namespace lectorio
