/*
 * Reads whole tagged books and picks one chapter's rows out of them. Each parsed book is shared
 * through a process-wide cache, with one load per book for callers that arrive together. A book
 * that cannot be read or parsed is kept as a null entry, so later chapters go straight to the
 * caller's fallback until a pack change clears such entries.
 */
#include "services/word_study/tagged_text_offline.h"

#include "platform/regular_file.h"
#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_file_bound.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/async.h"
#include "utils/json_parse.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <map>
#include <memory>

namespace lectorio {
namespace {

using TaggedBook = std::shared_ptr<const Json>; // null: a remembered miss

struct TaggedBooks {
    QHash<QString, TaggedBook> cache;
    std::map<QString, SharedTask<TaggedBook>> loads;
    bool listening = false;
};

TaggedBooks &taggedBooks()
{
    static TaggedBooks books;
    return books;
}

void listenForPackChanges()
{
    // The exchange sets the flag and returns its former value, so the signal is connected once
    // however many books are asked for.
    if (std::exchange(taggedBooks().listening, true))
        return;
    QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed, &AssetPackChanges::instance(),
                     invalidateMissingTaggedBooks);
}

// Only the Septuagint has a downloaded form, in the tagged folder of "swete".
std::optional<QString> downloadedRaw(const QString &sourceCode, const QString &bookId)
{
    if (sourceCode != QStringLiteral("LXXSW"))
        return std::nullopt;
    const RegularFileRead kept = readRegularFileOrWhyNot(
        QDir(RemoteBibleService::taggedDir(QStringLiteral("swete"))).filePath(bookId + QStringLiteral(".json")),
        kMaxBibleFileBytes);
    if (!kept.bytes) {
        // A copy that was never downloaded is the ordinary case and stays silent; other reasons
        // are logged. Either way the asset is tried next.
        if (!kept.absent)
            qWarning("[TaggedText] not reading the downloaded book: %s", qPrintable(kept.problem));
        return std::nullopt;
    }
    return QString::fromUtf8(*kept.bytes);
}

QCoro::Task<TaggedBook> loadTaggedBook(QString sourceCode, QString bookId, QString assetPath)
{
    try {
        std::optional<QString> raw = downloadedRaw(sourceCode, bookId);
        if (!raw)
            raw = co_await AssetPacks::loadString(assetPath);
        co_return std::make_shared<const Json>(co_await decodeJsonMap(*raw));
    } catch (const std::exception &) {
        // Missing assets and malformed JSON both end as a null book, which the caller caches as a
        // miss.
        co_return TaggedBook();
    }
}

QCoro::Task<TaggedBook> taggedBook(QString sourceCode, QString bookId)
{
    listenForPackChanges();
    const std::optional<QString> assetPath = taggedBookAssetPath(sourceCode, bookId);
    // Rejected ids return before the cache is touched, so they leave no entry behind.
    if (!assetPath)
        co_return TaggedBook();
    TaggedBooks &books = taggedBooks();
    const QString key = sourceCode + QLatin1Char('|') + bookId;
    if (const auto cached = books.cache.constFind(key); cached != books.cache.constEnd())
        co_return *cached;
    auto pending = books.loads.find(key);
    if (pending == books.loads.end())
        pending = books.loads.emplace(key, SharedTask<TaggedBook>(loadTaggedBook(sourceCode, bookId, *assetPath))).first;
    const SharedTask<TaggedBook> load = pending->second;
    TaggedBook book = co_await load.get();
    // The static is asked for again after the wait, and the value is stored before the load is
    // erased, so a new caller finds one or the other.
    taggedBooks().cache.insert(key, book);
    taggedBooks().loads.erase(key);
    co_return book;
}

} // namespace

void invalidateMissingTaggedBooks()
{
    taggedBooks().cache.removeIf([](const auto &entry) { return entry.value() == nullptr; });
}

void resetTaggedBooksForTesting()
{
    taggedBooks().cache.clear();
    taggedBooks().loads.clear();
}

QCoro::Task<std::optional<QList<TaggedRow>>> offlineTaggedRows(QString bookId, int chapter, QString sourceCode)
{
    const TaggedBook book = co_await taggedBook(sourceCode, bookId);
    if (!book)
        co_return std::nullopt;
    QList<TaggedRow> rows;
    const auto chapterValue = book->find(std::to_string(chapter));
    if (chapterValue == book->end() || !chapterValue->is_object())
        co_return rows;
    // The pointers lead into the parsed book, which the local shared pointer keeps alive even if
    // the cache is cleared. Keys that are not whole integers are left out.
    std::vector<std::pair<int, const Json *>> verses;
    for (const auto &item : chapterValue->items())
        if (const std::optional<int> verse = parseTaggedInteger(item.key()))
            verses.emplace_back(*verse, &item.value());
    // Sorted as numbers, because as text "10" would come before "2". Equal numbers, such as "1"
    // and "01", keep their order in the object.
    std::stable_sort(verses.begin(), verses.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[verse, tokens] : verses) {
        if (!tokens->is_array())
            continue;
        for (const Json &token : *tokens) {
            if (!token.is_array() || token.empty())
                continue;
            // Element 0 is the form and element 1 the number; a token with the form alone gives an
            // empty number.
            const QString form = taggedTokenText(token, 0);
            if (form.isEmpty())
                continue;
            rows.push_back({.form = form, .strong = taggedTokenText(token, 1), .verse = verse});
        }
    }
    co_return rows;
}

} // namespace lectorio
