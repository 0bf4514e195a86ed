#include "services/lexicon/index/lexeme_tagged_book.h"

#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/word_study/tagged_book_file.h"
#include "utils/json.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace lectorio {
namespace {

using BookJson = nlohmann::json;

// Numeric keys of an object in ascending order; other keys skipped.
std::vector<std::pair<int, const BookJson *>> taggedNumericEntries(const BookJson &object)
{
    std::vector<std::pair<int, const BookJson *>> entries;
    for (const auto &[key, value] : object.items())
        if (const std::optional<int> number = parseTaggedInteger(key))
            entries.emplace_back(*number, &value);
    std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return entries;
}

// Codes repeat across a book: equal texts share one string.
class TaggedCodePool final {
public:
    QString intern(QString text)
    {
        if (text.isEmpty())
            return {};
        const auto found = _codes.constFind(text);
        if (found != _codes.constEnd())
            return *found;
        _codes.insert(text, text);
        return text;
    }

private:
    QHash<QString, QString> _codes;
};

std::optional<LexemeToken> taggedTokenOf(const BookJson &token, TaggedCodePool &pool)
{
    if (!token.is_array() || token.empty())
        return std::nullopt;
    QString form = taggedTokenText(token, 0);
    if (form.isEmpty())
        return std::nullopt;
    const std::optional<int> editions = parseTaggedInteger(taggedTokenText(token, 5).toStdString());
    return LexemeToken{.form = std::move(form),
                       .strong = pool.intern(taggedTokenText(token, 1)),
                       .morph = pool.intern(taggedTokenText(token, 2)),
                       .gloss = taggedTokenText(token, 3),
                       .translit = taggedTokenText(token, 4),
                       .editions = editions.value_or(kAllGreekEditions)};
}

QList<LexemeVerse> editionView(const QList<LexemeVerse> &whole, int edition)
{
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

} // namespace

std::optional<int> GreekEditions::behind(const QString &translationId)
{
    const QString id = translationId.toLower();
    if (id == QStringLiteral("kjv"))
        return 64;
    if (id == QStringLiteral("web"))
        return 128;
    if (id == QStringLiteral("bsb"))
        return 1;
    return std::nullopt;
}

QList<LexemeVerse> parseTaggedBook(const QString &text)
{
    const std::optional<BookJson> read = json::parseUnorderedOrNone(text.toUtf8());
    QList<LexemeVerse> verses;
    if (!read || !read->is_object())
        return verses;
    const BookJson &root = *read;
    TaggedCodePool pool;
    for (const auto &[chapter, chapterValue] : taggedNumericEntries(root)) {
        if (!chapterValue->is_object())
            continue;
        for (const auto &[verse, tokens] : taggedNumericEntries(*chapterValue)) {
            if (!tokens->is_array())
                continue;
            LexemeVerse out{.chapter = chapter, .verse = verse};
            for (const BookJson &token : *tokens)
                if (std::optional<LexemeToken> parsed = taggedTokenOf(token, pool))
                    out.tokens.push_back(std::move(*parsed));
            if (!out.tokens.isEmpty())
                verses.push_back(std::move(out));
        }
    }
    return verses;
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
    _loaded.removeIf([](const auto &entry) { return entry.value().isEmpty(); });
}

void LexemeTaggedBook::resetForTesting()
{
    _loaded.clear();
    _pending.clear();
}

QCoro::Task<QList<LexemeVerse>> LexemeTaggedBook::book(QString bookId, QString corpus, std::optional<int> edition)
{
    const std::optional<QString> assetPath = taggedBookAssetPath(corpus, bookId);
    if (!assetPath)
        co_return QList<LexemeVerse>();
    const QString key = corpus + QLatin1Char('|') + bookId;
    QCoro::Task<QList<LexemeVerse>> reading = _wholeBook(key, *assetPath);
    const QList<LexemeVerse> whole = co_await std::move(reading);
    if (!edition || corpus != QStringLiteral("TAGNT"))
        co_return whole;
    const QString viewKey = key + QLatin1Char('|') + QString::number(*edition);
    if (const auto cached = _loaded.constFind(viewKey); cached != _loaded.constEnd())
        co_return *cached;
    const QList<LexemeVerse> view = editionView(whole, *edition);
    _loaded.insert(viewKey, view);
    co_return view;
}

QCoro::Task<QList<LexemeVerse>> LexemeTaggedBook::_wholeBook(QString key, QString assetPath)
{
    if (const auto cached = _loaded.constFind(key); cached != _loaded.constEnd())
        co_return *cached;
    std::optional<SharedTask<QList<LexemeVerse>>> load;
    if (const auto pending = _pending.find(key); pending != _pending.end()) {
        load = pending->second;
    } else {
        // A load that ended before it suspended has already stored its book.
        load.emplace(_loadBook(key, assetPath));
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
        QFuture<QList<LexemeVerse>> parsing = QtConcurrent::run(parseTaggedBook, text);
        verses = co_await parsing;
    } catch (const std::exception &) {
        verses.clear();
    }
    _loaded.insert(key, verses);
    _pending.erase(key);
    co_return verses;
}

} // namespace lectorio
