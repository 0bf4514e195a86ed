/*
 * Loads the trivia bank's JSON files on demand and answers from memory afterwards. A request looks
 * in the cache, then joins a read already under way or starts one, and stores the result once it
 * arrives. Failures are logged and turned into no value at a single point, so callers receive an
 * empty result and the cache stays unfilled. Chapter and id lookups go through the book request
 * and so share its cache.
 */
#include "features/paths/application/trivia_library.h"

#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_book_table.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {
namespace {

const QString kTriviaFolder = QStringLiteral("assets/trivia/");

// Being a coroutine, it keeps an exception from the load inside the task, to be rethrown where the
// task is awaited.
QCoro::Task<QString> readBuiltInTriviaAsset(QString path) { co_return AssetPacks::loadBuiltIn(path); }

// Awaiting the text inside the try catches a failed read together with a failed parse. None stands
// for failure, which keeps it apart from a file that was read and holds nothing.
template <typename T, typename Parse> QCoro::Task<std::optional<T>> parsedOrNone(QCoro::Task<QString> text, Parse parse)
{
    try {
        const QString loaded = co_await std::move(text);
        co_return parse(json::parseObject(loaded));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[Trivia] could not read the bank: ")
                + describeException(std::current_exception());
        co_return std::nullopt;
    }
}

TriviaBook parseTriviaBook(const QString &bookId, const Json &object)
{
    TriviaBook out;
    const Json *chapters = json::optionalObjectAt(object, "chapters");
    // A file without chapters is a successful read, so the empty book is cached and not read
    // again.
    if (!chapters)
        return out;
    for (auto it = chapters->begin(); it != chapters->end(); ++it) {
        const auto number = triviaChapterKey(it.key());
        if (!number)
            continue;
        // One chapter that is not an array fails the whole book, so a partly parsed book is never
        // stored.
        if (!it->is_array())
            throw JsonError(QStringLiteral("chapters.%1: expected an array").arg(*number));
        QList<TriviaQuestion> questions;
        for (const Json &question : it.value())
            questions.append(TriviaQuestion::fromJson(bookId, *number, question));
        out.insert(*number, std::move(questions));
    }
    return out;
}

// One shared read of a cached value: the cache is filled on success and the
// read mark cleared either way.
template <typename T, typename Start>
QCoro::Task<std::optional<T>> sharedTriviaRead(std::shared_ptr<SharedTask<std::optional<T>>> &mark, Start start)
{
    // The local copy keeps the shared task alive while this caller waits, even after another
    // waiter has cleared the mark. The mark is a reference, so the library must outlive the wait.
    std::shared_ptr<SharedTask<std::optional<T>>> read = mark;
    if (!read) {
        read = std::make_shared<SharedTask<std::optional<T>>>(start());
        mark = read;
    }
    auto getting = read->get();
    std::optional<T> value = co_await std::move(getting);
    // Several callers may wake from the same read. Comparing first keeps a late one from clearing
    // the mark of a newer read begun after a failure.
    if (mark == read)
        mark.reset();
    co_return value;
}

} // namespace

TriviaLibrary::TriviaLibrary(Reader reader) : _reader(reader ? std::move(reader) : Reader(readBuiltInTriviaAsset)) {}

TriviaLibrary::~TriviaLibrary() = default;

TriviaLibrary &TriviaLibrary::instance()
{
    static TriviaLibrary library;
    return library;
}

QCoro::Task<QString> TriviaLibrary::_read(QString path)
{
    // Counted before the reader runs, so failed attempts are included.
    _reads[path] += 1;
    return _reader(std::move(path));
}

QCoro::Task<TriviaIndex> TriviaLibrary::index()
{
    if (_index)
        co_return TriviaIndex(*_index); // a copy: the cache stays whole
    auto reading = sharedTriviaRead(_indexRead, [this] {
        return parsedOrNone<TriviaIndex>(_read(kTriviaFolder + QStringLiteral("index.json")), TriviaIndex::fromJson);
    });
    const std::optional<TriviaIndex> read = co_await std::move(reading);
    // Filled only on success: after a failure this caller gets an empty index and the next call
    // starts a new read.
    if (read)
        _index = read;
    co_return read.value_or(TriviaIndex{});
}

QCoro::Task<TriviaHeadings> TriviaLibrary::headings()
{
    if (_headings)
        co_return TriviaHeadings(*_headings); // a copy: the cache stays whole
    auto reading = sharedTriviaRead(_headingsRead, [this] {
        return parsedOrNone<TriviaHeadings>(_read(kTriviaFolder + QStringLiteral("headings.json")),
                                            TriviaHeadings::fromJson);
    });
    const std::optional<TriviaHeadings> read = co_await std::move(reading);
    if (read)
        _headings = read;
    co_return read.value_or(TriviaHeadings{});
}

// The id is taken by value because the coroutine still needs it after the wait, when the caller's
// string may be gone.
QCoro::Task<TriviaBook> TriviaLibrary::book(QString bookId)
{
    if (!bibleBookPosition(bookId))
        co_return TriviaBook{};
    // The iterator is used before anything is awaited, so no other request can change the hash
    // under it.
    if (const auto cached = _books.constFind(bookId); cached != _books.cend())
        co_return *cached;
    // Held apart from the hash: its slots move while this read waits.
    std::shared_ptr<SharedTask<std::optional<TriviaBook>>> pending = _bookReads.value(bookId);
    if (!pending) {
        pending = std::make_shared<SharedTask<std::optional<TriviaBook>>>(
                parsedOrNone<TriviaBook>(_read(kTriviaFolder + bookId + QStringLiteral(".json")),
                                         [bookId](const Json &object) { return parseTriviaBook(bookId, object); }));
        _bookReads.insert(bookId, pending);
    }
    auto getting = pending->get();
    const std::optional<TriviaBook> read = co_await std::move(getting);
    // Removes the entry only if it is still this read, for the same reason as in sharedTriviaRead.
    if (_bookReads.value(bookId) == pending)
        _bookReads.remove(bookId);
    if (read)
        _books.insert(bookId, *read);
    co_return read.value_or(TriviaBook{});
}

QCoro::Task<QList<TriviaQuestion>> TriviaLibrary::chapter(QString bookId, int chapter)
{
    auto reading = book(std::move(bookId));
    const TriviaBook loaded = co_await std::move(reading);
    co_return loaded.value(chapter);
}

// Ids are handled one after another, and the book cache spares repeated reads for ids of the same
// book. An id given twice yields its question twice.
QCoro::Task<QList<TriviaQuestion>> TriviaLibrary::byIds(QStringList ids)
{
    QList<TriviaQuestion> out;
    for (const QString &id : ids) {
        // An id has the form book.chapter.rest: "exodus.12.4" looks in chapter 12 of exodus. The
        // last part is not parsed; the full id is compared with each question's.
        const QStringList parts = id.split(QLatin1Char('.'));
        if (parts.size() != 3)
            continue;
        bool ok = false;
        const int number = parts[1].toInt(&ok);
        if (!ok)
            continue;
        auto reading = chapter(parts[0], number);
        const QList<TriviaQuestion> questions = co_await std::move(reading);
        for (const TriviaQuestion &question : questions)
            if (question.id == id) {
                out.append(question);
                break;
            }
    }
    co_return out;
}

} // namespace lectorio
