#pragma once

// The second translation's chapters of parallel reading, loaded on demand
// and kept for the reader's life. A failed load is not kept: its rows wait,
// and the chapter is asked for again at a build at least 15 s later, or at
// once when the connection returns.

#include "models/bible/bible_verse_data.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct ParallelChapterLoaders {
    // None when the chapter could not be loaded.
    std::function<QCoro::Task<std::optional<QList<BibleVerseData>>>(QString translationId, QString bookId,
                                                                    int chapter)>
        chapter;
    std::function<bool(const QString &translationId)> paragraphsLoaded;
    std::function<QCoro::Task<>(QString translationId)> loadParagraphs;
    // Monotonic milliseconds.
    std::function<qint64()> now;
};

class BibleJsonService;

// The Bible text service, the paragraph side-cars and a steady clock.
[[nodiscard]] ParallelChapterLoaders programParallelChapterLoaders(BibleJsonService &text);

class ParallelChapterCache final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kRetryAfterMs = 15000;

    explicit ParallelChapterCache(ParallelChapterLoaders loaders, QObject *parent = nullptr);

    // Second translation id, book id and chapter joined by "|".
    [[nodiscard]] static QString keyFor(const QString &translationId, const QString &bookId, int chapter);

    // The chapter's verses by number, or none while it is not loaded (a
    // load is started when none runs and no recent one failed).
    [[nodiscard]] const QMap<int, BibleVerseData> *versesFor(const QString &translationId, const QString &bookId,
                                                             int chapter);
    [[nodiscard]] bool isLoading(const QString &key) const { return _loading.contains(key); }
    [[nodiscard]] bool hasFailed(const QString &key) const { return _failedAt.contains(key); }
    // Retries every failed chapter now.
    void connectionReturned();

Q_SIGNALS:
    // A chapter or the side-car arrived, or a load failed: rows change.
    void changed();

private:
    struct Request {
        QString translationId;
        QString bookId;
        int chapter = 0;
    };
    void _start(const QString &key, const Request &request);
    static QCoro::Task<> _load(QPointer<ParallelChapterCache> self, QString key, Request request,
                               ParallelChapterLoaders loaders);
    static QCoro::Task<> _loadParagraphs(QPointer<ParallelChapterCache> self, QString translationId,
                                         ParallelChapterLoaders loaders);

    ParallelChapterLoaders _loaders;
    QHash<QString, QMap<int, BibleVerseData>> _chapters;
    QSet<QString> _loading;
    QHash<QString, qint64> _failedAt;
    QHash<QString, Request> _failedRequests;
    QSet<QString> _paragraphsLoading;
};

} // namespace lectorio
