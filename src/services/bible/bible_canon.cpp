/*
 * Loads the list of books from a JSON asset on the first books() call and keeps it, with a hash
 * from book id to list index, in one shared instance. The other lookups never load: before books()
 * has succeeded they give none, the id itself or 0.
 */
#include "services/bible/bible_canon.h"

#include "config/app_paths.h"
#include "utils/json.h"

#include <QFile>

#include <stdexcept>

namespace lectorio {
namespace {

// Throws when the file can't be opened or an entry lacks a required field, so a partial list is
// never returned.
QList<CanonBook> readCanon()
{
    QFile file(assetPath(QStringLiteral("bible/bible-index.json")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read asset bible/bible-index.json: " + file.errorString().toStdString());
    const Json document = json::parseObject(file.readAll());
    return json::requireList(document, "books", [](const Json &book) {
        json::requireObject(book, "book");
        return CanonBook{json::requireString(book, "id"), json::requireString(book, "name"),
                         int(json::requireInt(book, "chapterCount"))};
    });
}

} // namespace

BibleCanon &BibleCanon::instance()
{
    static BibleCanon canon;
    return canon;
}

QCoro::Task<QList<CanonBook>> BibleCanon::books()
{
    if (!_books) {
        // If this throws, _books stays unset and the next call reads the file again.
        QList<CanonBook> books = readCanon();
        _positions.clear();
        // The hash values are indexes into this same list, so the two must be filled together.
        for (qsizetype i = 0; i < books.size(); ++i)
            _positions.insert(books[i].id, i);
        _books = std::move(books);
    }
    QList<CanonBook> loaded = *_books;
    co_return loaded;
}

std::optional<CanonBook> BibleCanon::byId(const QString &bookId) const
{
    if (!_books)
        return std::nullopt;
    const auto it = _positions.constFind(bookId);
    if (it == _positions.constEnd())
        return std::nullopt;
    return _books->at(*it);
}

// Falls back to the id, so the caller has something to show for an unknown book or before loading.
QString BibleCanon::nameOf(const QString &bookId) const
{
    const auto book = byId(bookId);
    return book ? book->name : bookId;
}

int BibleCanon::chapterCount(const QString &bookId) const
{
    const auto book = byId(bookId);
    return book ? book->chapterCount : 0;
}

std::optional<CanonBook> BibleCanon::nextAfter(const QString &bookId) const
{
    if (!_books)
        return std::nullopt;
    const auto it = _positions.constFind(bookId);
    // The last book has no successor: with 66 books its index is 65, and 65 + 1 >= 66 gives none.
    if (it == _positions.constEnd() || *it + 1 >= _books->size())
        return std::nullopt;
    return _books->at(*it + 1);
}

std::optional<CanonBook> BibleCanon::first() const
{
    if (!_books || _books->isEmpty())
        return std::nullopt;
    return _books->first();
}

} // namespace lectorio
