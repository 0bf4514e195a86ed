#include "services/word_study/tagged_text_offline.h"

#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/bible/translation_ids.h"
#include "services/word_study/usfm_book_codes.h"
#include "utils/async.h"
#include "utils/json_parse.h"

#include <QDir>
#include <QFile>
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
    QFile file(QDir(RemoteBibleService::taggedDir(QStringLiteral("swete"))).filePath(bookId + QStringLiteral(".json")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QCoro::Task<TaggedBook> loadTaggedBook(QString sourceCode, QString bookId)
{
    try {
        std::optional<QString> raw = downloadedRaw(sourceCode, bookId);
        if (!raw)
            raw = co_await AssetPacks::loadString(QStringLiteral("assets/tagged_text/") + sourceCode + QLatin1Char('_')
                                                  + bookId + QStringLiteral(".json"));
        co_return std::make_shared<const Json>(co_await decodeJsonMap(*raw));
    } catch (const std::exception &) {
        co_return TaggedBook();
    }
}

QCoro::Task<TaggedBook> taggedBook(QString sourceCode, QString bookId)
{
    listenForPackChanges();
    // Only a book of the table and a plain source code build a path.
    if (!isStudyBookId(bookId) || !isSafePathId(sourceCode))
        co_return TaggedBook();
    TaggedBooks &books = taggedBooks();
    const QString key = sourceCode + QLatin1Char('|') + bookId;
    if (const auto cached = books.cache.constFind(key); cached != books.cache.constEnd())
        co_return *cached;
    auto pending = books.loads.find(key);
    if (pending == books.loads.end())
        pending = books.loads.emplace(key, SharedTask<TaggedBook>(loadTaggedBook(sourceCode, bookId))).first;
    const SharedTask<TaggedBook> load = pending->second;
    TaggedBook book = co_await load.get();
    taggedBooks().cache.insert(key, book);
    taggedBooks().loads.erase(key);
    co_return book;
}

// A position's text form: scalars as their text, null and anything else empty.
QString positionText(const Json &token, std::size_t position)
{
    if (position >= token.size())
        return {};
    const Json &value = token.at(position);
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return value.is_number_unsigned() ? QString::number(value.get<quint64>()) : QString::number(value.get<qint64>());
    if (value.is_number_float())
        return QString::number(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

std::optional<int> decimalKey(const std::string &key)
{
    if (key.empty() || key.size() > 9 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(key);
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
    std::vector<std::pair<int, const Json *>> verses;
    for (const auto &item : chapterValue->items())
        if (const std::optional<int> verse = decimalKey(item.key()))
            verses.emplace_back(*verse, &item.value());
    std::stable_sort(verses.begin(), verses.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[verse, tokens] : verses) {
        if (!tokens->is_array())
            continue;
        for (const Json &token : *tokens) {
            if (!token.is_array() || token.empty())
                continue;
            const QString form = positionText(token, 0);
            if (form.isEmpty())
                continue;
            rows.push_back({.form = form, .strong = positionText(token, 1), .verse = verse});
        }
    }
    co_return rows;
}

} // namespace lectorio
