/*
 * Loads tagged books on demand and keeps them in memory, whole and as views narrowed to one Greek
 * edition. A request looks in the finished books first, then joins a load already under way, and
 * otherwise starts one. Loading reads the text, parses it on a worker thread and stores the
 * result, an empty list if that failed. Such empty lists are dropped when the asset packs change,
 * so the next request reads again.
 */
#include "services/lexicon/index/lexeme_tagged_book.h"

#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/word_study/tagged_book_file.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <exception>
#include <utility>

namespace lectorio {
namespace {

QList<LexemeVerse> editionView(const QList<LexemeVerse> &whole, int edition)
{
    // Editions are bits: a token marked 65 (64 + 1) is kept for 64 and for 1 but not for 128. A
    // verse left without tokens is dropped, so the view may have gaps in its numbering.
    QList<LexemeVerse> view;
    for (const LexemeVerse &verse : whole) {
        LexemeVerse kept{.chapter = verse.chapter, .verse = verse.verse};
        for (const LexemeToken &token : verse.tokens)
            if ((token.editions & edition) != 0)
                kept.tokens.push_back(token);
        if (!kept.tokens.isEmpty())
            view.push_back(std::move(kept));
    }
    return view;
}

// A book read ahead: kept by the cache, nobody waits for it here.
QCoro::Task<> keptWhenRead(QCoro::Task<QList<LexemeVerse>> reading) { (void)co_await std::move(reading); }

} // namespace

std::optional<int> GreekEditions::behind(const QString &translationId)
{
    // Ids match in any letter case; one not listed gives none, which book() takes as no narrowing.
    const QString id = translationId.toLower();
    if (id == QStringLiteral("kjv"))
        return 64;
    if (id == QStringLiteral("web"))
        return 128;
    if (id == QStringLiteral("bsb"))
        return 1;
    return std::nullopt;
}

LexemeTaggedBook &LexemeTaggedBook::instance()
{
    static LexemeTaggedBook books;
    return books;
}

LexemeTaggedBook::LexemeTaggedBook()
{
    QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, &AssetPackChanges::instance(),
                     [this] { forgetEmptyBooks(); });
}

void LexemeTaggedBook::forgetEmptyBooks()
{
    // Views are stored in the same hash, so empty ones go as well. Books with verses stay.
    _loaded.removeIf([](const auto &entry) { return entry.value().isEmpty(); });
}

void LexemeTaggedBook::resetForTesting()
{
    _loaded.clear();
    _pending.clear();
}

// The parameters are taken by value because the coroutine may suspend, and references to the
// caller's strings might not last until it resumes.
QCoro::Task<QList<LexemeVerse>> LexemeTaggedBook::book(QString bookId, QString corpus, std::optional<int> edition)
{
    const std::optional<QString> assetPath = taggedBookAssetPath(corpus, bookId);
    if (!assetPath)
        co_return QList<LexemeVerse>();
    const QString key = corpus + QLatin1Char('|') + bookId;
    QCoro::Task<QList<LexemeVerse>> reading = _wholeBook(key, *assetPath);
    const QList<LexemeVerse> whole = co_await std::move(reading);
    // The narrowing applies to the Greek corpus; for another corpus an edition is ignored and the
    // whole book returned.
    if (!edition || corpus != QStringLiteral("TAGNT"))
        co_return whole;
    // The whole book is stored under "TAGNT|Mat" and its view for edition 64 under "TAGNT|Mat|64",
    // so neither can be taken for the other.
    const QString viewKey = key + QLatin1Char('|') + QString::number(*edition);
    if (const auto cached = _loaded.constFind(viewKey); cached != _loaded.constEnd())
        co_return *cached;
    const QList<LexemeVerse> view = editionView(whole, *edition);
    _loaded.insert(viewKey, view);
    co_return view;
}

void LexemeTaggedBook::readAhead(const QStringList &bookIds, const QString &corpus)
{
    // Books stored or already loading are passed over, as are those without an asset path, so
    // repeated calls start no second load.
    for (const QString &bookId : bookIds)
        if (const std::optional<QString> assetPath = taggedBookAssetPath(corpus, bookId))
            if (const QString key = corpus + QLatin1Char('|') + bookId; !_loaded.contains(key) && !_pending.contains(key))
                startDetached(keptWhenRead(_wholeBook(key, *assetPath)));
}

QCoro::Task<QList<LexemeVerse>> LexemeTaggedBook::_wholeBook(QString key, QString assetPath)
{
    if (const auto cached = _loaded.constFind(key); cached != _loaded.constEnd())
        co_return *cached;
    std::optional<SharedTask<QList<LexemeVerse>>> load;
    if (const auto pending = _pending.find(key); pending != _pending.end()) {
        // Copied into a local, because _loadBook erases the map's entry when it ends, possibly
        // before this waiter has resumed.
        load = pending->second;
    } else {
        // A load that ended before it suspended has already stored its book.
        load.emplace(_loadBook(key, assetPath));
        // A settled load has already run its erase, so an entry added now would stay in _pending
        // for good.
        if (!load->isSettled())
            _pending.emplace(key, *load);
    }
    QCoro::Task<QList<LexemeVerse>> waiting = load->get();
    QList<LexemeVerse> verses = co_await std::move(waiting);
    co_return verses;
}

QCoro::Task<QList<LexemeVerse>> LexemeTaggedBook::_loadBook(QString key, QString assetPath)
{
    QList<LexemeVerse> verses;
    try {
        QCoro::Task<QString> reading = AssetPacks::loadString(assetPath);
        const QString text = co_await std::move(reading);
        // Parsing runs on Qt's thread pool, so the thread that asked is not held up by a long
        // book.
        QFuture<QList<LexemeVerse>> parsing = QtConcurrent::run(parseTaggedBook, text);
        verses = co_await parsing;
    } catch (const std::exception &) {
        // A failed read or parse becomes an empty book, so the waiters get a list and not an
        // exception.
        verses.clear();
    }
    // Stored before the pending entry is erased, with no suspension in between, so a later request
    // finds the book in one place or the other.
    _loaded.insert(key, verses);
    _pending.erase(key);
    co_return verses;
}

} // namespace lectorio
