/*
 * Turns tagged rows into a map from a verse's words and their occurrences to Strong's numbers. A
 * query gives a verse in the translation's numbering, which is first mapped to the places the rows
 * use. Each chapter needed then comes from the cache, from a load already under way, or from a new
 * load that tries the book file before the backend. Chapters are cached as shaped tokens, while
 * the keys are worked out again for each query.
 */
#include "services/word_study/tagged_text_service.h"

#include "constants/bible_translations.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/backend/backend_client.h"
#include "services/bible/versification.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "services/word_study/tagged_text_offline.h"

#include <QDebug>

#include <memory>

namespace lectorio {
namespace {

const QString kTaggedTable = QStringLiteral("tagged_original_text");
constexpr char16_t kMaqaf = 0x05BE;

// The service sits in a replaceable slot so that a test reset can swap it, which leaves references
// from earlier instance() calls dangling.
std::unique_ptr<TaggedTextService> &taggedServiceSlot()
{
    static std::unique_ptr<TaggedTextService> service;
    return service;
}

// The form without its annotations (a backslash and the character after it)
// and morpheme slashes.
QString bareForm(const QString &form)
{
    // For example, "a/b\c" gives "ab": the slash is dropped, and the backslash takes the "c" with
    // it.
    QString out;
    out.reserve(form.size());
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form.at(i);
        if (c == QLatin1Char('\\')) {
            // An annotation outside the basic plane takes two UTF-16 units, so one more is
            // skipped; otherwise its low half would stay in the word.
            if (i + 1 < form.size() && form.at(i + 1).isHighSurrogate())
                ++i;
            ++i;
            continue;
        }
        if (c != QLatin1Char('/'))
            out.append(c);
    }
    return out;
}

// Only a maqaf written as an annotation at the very end of the form counts, so the raw form must
// be passed: bareForm would already have removed it.
bool joinsNextWord(const QString &form)
{
    return form.size() >= 2 && form.at(form.size() - 1) == QChar(kMaqaf) && form.at(form.size() - 2) == QLatin1Char('\\');
}

// Rows without a numeric verse or a text form are skipped, while a missing or null number still
// gives a row with an empty one. An answer that is not an array gives no rows.
QList<TaggedRow> taggedRowsOf(const Json &rows)
{
    QList<TaggedRow> out;
    if (!rows.is_array())
        return out;
    for (const Json &row : rows) {
        if (!row.is_object())
            continue;
        const auto verse = row.find("verse");
        const auto form = row.find("form");
        if (verse == row.end() || !verse->is_number() || form == row.end() || !form->is_string())
            continue;
        const auto strong = row.find("strong_number");
        out.push_back({.form = QString::fromStdString(form->get<std::string>()),
                       .strong = strong != row.end() && strong->is_string()
                                     ? QString::fromStdString(strong->get<std::string>())
                                     : QString(),
                       .verse = int(verse->get<double>())});
    }
    return out;
}

} // namespace

TaggedTextService &TaggedTextService::instance()
{
    if (!taggedServiceSlot())
        taggedServiceSlot().reset(new TaggedTextService());
    return *taggedServiceSlot();
}

void TaggedTextService::resetForTesting()
{
    resetTaggedBooksForTesting();
    taggedServiceSlot().reset(new TaggedTextService());
}

// A chapter shaped from an empty answer is asked again once a pack came.
TaggedTextService::TaggedTextService()
{
    _packChanges = QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed,
                                    &AssetPackChanges::instance(), [this] {
                                        _chapterCache.removeIf([](const auto &entry) { return entry.value().isEmpty(); });
                                    });
}

// The connection's context is the AssetPackChanges object, not this service, so it would outlive
// the service and call into a dead one unless cut here.
TaggedTextService::~TaggedTextService() { QObject::disconnect(_packChanges); }

std::optional<QString> TaggedTextService::sourceForTranslation(const QString &translationId)
{
    const QString id = translationId.toLower();
    if (id == QStringLiteral("swete"))
        return QStringLiteral("LXXSW");
    const BibleTranslation *translation = translationById(id);
    if (!translation)
        return std::nullopt;
    if (translation->language == QStringLiteral("grc"))
        return QStringLiteral("TAGNT");
    if (translation->language == QStringLiteral("hbo"))
        return QStringLiteral("TAHOT");
    return std::nullopt;
}

// Rows must come in reading order, since runs are built from neighbours. Two words "a" (H1, ending
// in a maqaf) and "b" (H2) give the tokens a/H1, b/H2 and then ab/H2: the joined form takes the
// last number that is not empty. A row that normalises to nothing adds no token, but it still ends
// the run unless it has the joining maqaf.
ChapterTokens TaggedTextService::_shapeChapterTokens(const QList<TaggedRow> &rows)
{
    ChapterTokens chapter;
    int current = -1;
    QStringList run;
    QString runStrong;
    const auto flushRun = [&] {
        // A run of one word is already in the list as its own token, so joining it would count the
        // word twice.
        if (run.size() >= 2)
            chapter[current].push_back({run.join(QString()), runStrong});
        run.clear();
        runStrong.clear();
    };
    for (const TaggedRow &row : rows) {
        if (row.verse != current) {
            // Flushed before the verse changes, so that an open run goes to the verse it began in.
            flushRun();
            current = row.verse;
        }
        const QString norm = normalizeAncient(bareForm(row.form));
        if (!norm.isEmpty()) {
            chapter[current].push_back({norm, row.strong});
            run.push_back(norm);
            if (!row.strong.isEmpty())
                runStrong = row.strong;
        }
        if (!joinsNextWord(row.form))
            flushRun();
    }
    flushRun();
    return chapter;
}

VerseAlignmentMap TaggedTextService::_keysFor(const QList<ChapterToken> &tokens)
{
    VerseAlignmentMap keys;
    QHash<QString, int> seen;
    for (const ChapterToken &token : tokens) {
        // Words without a number are counted too, so that occurrences match the text. If a word
        // stands three times and only the second lacks a number, the keys are for 0 and 2.
        const int occurrence = seen[token.norm]++;
        if (!token.strong.isEmpty())
            keys.insert(alignmentKey(token.norm, occurrence), token.strong);
    }
    return keys;
}

QCoro::Task<QList<TaggedRow>> TaggedTextService::_chapterRows(QString bookId, int chapter, QString sourceCode)
{
    // An empty list from the book file is an answer as well; only a missing book leads on to the
    // backend.
    if (std::optional<QList<TaggedRow>> offline = co_await offlineTaggedRows(bookId, chapter, sourceCode))
        co_return std::move(*offline);
    if (!SupabaseConfig::isConfigured() || !SupabaseService::instance().isInitialized())
        co_return {};
    TableQuery query = SupabaseService::instance().client().from(kTaggedTable);
    query.select(QStringLiteral("verse, position, form, strong_number"))
        .eq(QStringLiteral("source"), sourceCode)
        .eq(QStringLiteral("book_id"), bookId)
        .eq(QStringLiteral("chapter"), chapter)
        .order(QStringLiteral("verse"))
        .order(QStringLiteral("position"));
    co_return taggedRowsOf(co_await query.execute());
}

QCoro::Task<ChapterTokens> TaggedTextService::_fetchChapter(QString bookId, int chapter, QString sourceCode)
{
    co_return _shapeChapterTokens(co_await _chapterRows(bookId, chapter, sourceCode));
}

QCoro::Task<ChapterTokens> TaggedTextService::_chapterTokens(QString bookId, int chapter, QString sourceCode)
{
    const QString key = sourceCode + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
    // An empty chapter is a hit too, until a pack change removes it from the cache.
    if (const auto cached = _chapterCache.constFind(key); cached != _chapterCache.constEnd())
        co_return ChapterTokens(*cached);
    auto pending = _chapterLoads.find(key);
    if (pending == _chapterLoads.end())
        pending = _chapterLoads.emplace(key, SharedTask<ChapterTokens>(_fetchChapter(bookId, chapter, sourceCode))).first;
    // Held as a local copy because the map entry may be erased by another waiter while this one is
    // suspended.
    const SharedTask<ChapterTokens> load = pending->second;
    try {
        ChapterTokens tokens = co_await load.get();
        _chapterCache.insert(key, tokens);
        _chapterLoads.erase(key);
        co_return tokens;
    } catch (...) {
        // A failure is not cached: this caller gets an empty chapter and a later call starts a new
        // load.
        _chapterLoads.erase(key);
        qWarning().noquote() << "TaggedTextService:" << describeException(std::current_exception());
        co_return {};
    }
}

QCoro::Task<VerseAlignmentMap> TaggedTextService::verseStrongMap(QString bookId, int chapter, QString sourceCode,
                                                                 QString translationId, int verse)
{
    const QList<VersePlace> references = Versification::usesMasoreticNumbering(translationId)
                                                 ? Versification::toCommon(VerseNumbering::masoretic, bookId.toLower(), chapter, verse)
                                                 : QList<VersePlace>{{chapter, verse}};
    // Tokens of all the places are joined before occurrences are counted, so a word found once in
    // each of two places gets 0 and 1.
    QList<ChapterToken> tokens;
    for (const VersePlace &reference : references) {
        const ChapterTokens chapterTokens = co_await _chapterTokens(bookId, reference.chapter, sourceCode);
        tokens.append(chapterTokens.value(reference.verse));
    }
    co_return _keysFor(tokens);
}

QCoro::Task<std::optional<QString>> TaggedTextService::strongForWord(QString bookId, int chapter, QString word,
                                                                     int occurrence, QString sourceCode,
                                                                     QString translationId, int verse)
{
    const VerseAlignmentMap keys = co_await verseStrongMap(bookId, chapter, sourceCode, translationId, verse);
    if (const auto found = keys.constFind(alignmentKey(word, occurrence)); found != keys.constEnd())
        co_return *found;
    // A word counted more often by the caller than in the tagged text falls back to its first
    // occurrence, so asking for 2 where only 0 exists gives the number of 0.
    if (const auto found = keys.constFind(alignmentKey(word, 0)); found != keys.constEnd())
        co_return *found;
    co_return std::nullopt;
}

} // namespace lectorio
