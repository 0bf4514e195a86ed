#pragma once

// The reader of the offline trivia bank under "assets/trivia/": its index,
// its chapter headings and one question file per canon book. Each file is
// read once and kept; concurrent requests share one read; a failed read is
// not kept, so the next request reads again. Nothing here reports an error.

#include "features/paths/application/trivia_bank.h"
#include "features/paths/application/trivia_question.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

template <typename T> class SharedTask;

using TriviaBook = QMap<int, QList<TriviaQuestion>>;

class TriviaLibrary final {
public:
    // Gives an asset's text ("assets/trivia/index.json"), or throws.
    using Reader = std::function<QCoro::Task<QString>(QString path)>;

    // An empty reader reads the program's built-in assets.
    explicit TriviaLibrary(Reader reader = {});
    ~TriviaLibrary();

    [[nodiscard]] static TriviaLibrary &instance();

    QCoro::Task<TriviaIndex> index();
    QCoro::Task<TriviaHeadings> headings();
    // Empty for a book that is not a canon id: such a name never reaches a file.
    QCoro::Task<TriviaBook> book(QString bookId);
    QCoro::Task<QList<TriviaQuestion>> chapter(QString bookId, int chapter);
    // The questions found, in the order of the ids; malformed or absent ids are skipped.
    QCoro::Task<QList<TriviaQuestion>> byIds(QStringList ids);

    // How many times each file was read, for the caching it promises.
    [[nodiscard]] int reads(const QString &path) const { return _reads.value(path); }

private:
    QCoro::Task<QString> _read(QString path);

    Reader _reader;
    std::optional<TriviaIndex> _index;
    std::optional<TriviaHeadings> _headings;
    QHash<QString, TriviaBook> _books;
    std::shared_ptr<SharedTask<std::optional<TriviaIndex>>> _indexRead;
    std::shared_ptr<SharedTask<std::optional<TriviaHeadings>>> _headingsRead;
    QHash<QString, std::shared_ptr<SharedTask<std::optional<TriviaBook>>>> _bookReads;
    QHash<QString, int> _reads;
};

} // namespace lectorio
