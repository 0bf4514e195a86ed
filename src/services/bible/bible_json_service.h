#pragma once

#include "models/bible/bible_book_data.h"
#include "models/bible/bible_index.h"
#include "services/bible/online/online_bible_chapters.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

// The one place the program reads Bible text through: built-in, downloaded,
// online and licensed translations. Book lists and books are loaded once and
// kept for the run; a failed load is not kept, so the next call tries again.
class BibleJsonService final {
public:
    [[nodiscard]] static BibleJsonService &instance();

    QCoro::Task<> loadBibleData(QString translationId);
    [[nodiscard]] bool isBibleLoaded(const QString &translationId) const;
    // Throws std::logic_error "Bible index not loaded for " + the id as given.
    [[nodiscard]] const BibleIndex &getBibleIndex(const QString &translationId) const;
    [[nodiscard]] std::optional<BibleBookMeta> getBookMeta(const QString &bookId, const QString &translationId) const;
    // Every loaded book list in load order, once per translation id.
    [[nodiscard]] QList<std::shared_ptr<const BibleIndex>> loadedIndexes() const;

    QCoro::Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId);
    QCoro::Task<QMap<int, QString>> getChapterScripture(QString bookId, int chapter, QString translationId);
    QCoro::Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId);
    QCoro::Task<QString> getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse,
                                       QString translationId);
    // "john_3_16-18" → "16 For God … 17 … 18 …".
    QCoro::Task<QString> getPassageById(QString passageId, QString translationId);
    QCoro::Task<QList<int>> getChapterVerseCounts(QString bookId, QString translationId);

    // Throws as getBibleIndex when the list is not loaded.
    [[nodiscard]] bool translationHasBook(const QString &bookId, const QString &translationId) const;
    // Without waiting: the chapter when its book (or online chapter) is at hand.
    [[nodiscard]] std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &bookId, int chapter,
                                                                            const QString &translationId) const;

    [[nodiscard]] OnlineBibleChapters &onlineChapters() { return _online; }

private:
    using BookPtr = std::shared_ptr<const BibleBookData>;

    QCoro::Task<BookPtr> _loadBook(QString bookId, QString translationId);
    static QCoro::Task<BookPtr> _readAndParseBook(QString bookId, QString translationId);
    [[nodiscard]] static const BibleChapterData *_chapterIn(const BibleBookData &book, int chapter);
    void _storeIndex(const QString &id, std::shared_ptr<const BibleIndex> index);

    QHash<QString, std::shared_ptr<const BibleIndex>> _indexes;
    QList<QString> _indexOrder;
    QHash<QString, BookPtr> _books;
    QHash<QString, std::shared_ptr<SharedTask<BookPtr>>> _pending;
    OnlineBibleChapters _online;
};

} // namespace lectorio
