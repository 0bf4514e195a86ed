#pragma once

// Downloads every missing book of a recording one after another, with a stop
// asked for between two books. One for the whole program, so a run goes on
// when its screen closes and a screen opened later shows it.

#include "models/bible/bible_book_meta.h"
#include "models/catalog/bible_audio_catalog_entry.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleAudioLibraryPort;

struct BibleAudioBulkResult {
    int books = 0; // attempted, failed ones included
    bool cancelled = false;
    int chapters = 0;             // stored over all books
    std::optional<QString> error; // the first a book threw
    int downloaded = 0;           // books that stored chapters
    bool shortfall = false;       // a book threw, stored nothing or fewer chapters than it has
    friend bool operator==(const BibleAudioBulkResult &, const BibleAudioBulkResult &) = default;
};

class BibleAudioBulkDownload final : public QObject {
    Q_OBJECT
public:
    using BookProgress = std::function<void(const QString &bookId, double fraction)>;
    // The chapter files of a book on disk, counted from chapter 1.
    using ChaptersOnDisk = std::function<int(const QString &translation, const QString &bookId)>;
    // Whether another downloader runs the translation.
    using BusyCheck = std::function<bool(const QString &translation)>;

    // By default the chapters on disk are the storage service's.
    explicit BibleAudioBulkDownload(BibleAudioLibraryPort &library, ChaptersOnDisk chaptersOnDisk = {},
                                    QObject *parent = nullptr);

    void setBusyElsewhere(BusyCheck busy) { _busyElsewhere = std::move(busy); }

    // Books not recorded as installed, or with fewer chapter files than
    // chapters, in list order.
    [[nodiscard]] QList<BibleBookMeta> missing(const QString &translation, const QList<BibleBookMeta> &books) const;

    // Nothing missing, a run of the translation going, or another downloader
    // running it: an empty result at once, changing nothing.
    QCoro::Task<BibleAudioBulkResult> run(QList<BibleBookMeta> books, BibleAudioCatalogEntry entry,
                                          BookProgress onBookProgress = {}, std::function<void()> onChanged = {});
    // Asks the translation's run to stop after the book under way.
    void cancel(const QString &translation);
    [[nodiscard]] bool isRunning(const QString &translation) const { return _progress.contains(translation); }
    [[nodiscard]] bool isStopping(const QString &translation) const { return _cancelRequests.contains(translation); }
    // The run's share done; none while no run of the translation goes.
    [[nodiscard]] std::optional<double> progress(const QString &translation) const;
    // The book under way of a run, by book key; none for any other book.
    [[nodiscard]] std::optional<double> bookProgress(const QString &bookKey) const;

    // "Stopped after 1 book.", "Downloaded 3 books." or "Downloaded 2 books; some audio was unavailable."
    [[nodiscard]] static QString outcomeMessage(const BibleAudioBulkResult &result);

Q_SIGNALS:
    void changed();

private:
    void _publish(const QString &translation, double fraction, const std::function<void()> &onChanged);

    BibleAudioLibraryPort &_library;
    ChaptersOnDisk _chaptersOnDisk;
    BusyCheck _busyElsewhere;
    QHash<QString, double> _progress;
    QSet<QString> _cancelRequests;
    QHash<QString, double> _bookProgress;
};

} // namespace lectorio
