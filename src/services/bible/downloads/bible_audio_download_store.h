#pragma once

#include "services/bible/downloads/bible_audio_download_progress.h"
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

class BibleJsonService;

class BibleAudioLibraryPort;

// Downloads a whole translation's audio book by book, with progress, stop
// and error texts, and removes it again. What is installed lives in the
// library's manifest; this store keeps only what is running and the last
// error of each translation, and notifies when the installed audio changes.
class BibleAudioDownloadStore final : public QObject {
    Q_OBJECT
public:
    // The program's library unless a test gives another.
    explicit BibleAudioDownloadStore(BibleJsonService &text, QObject *parent = nullptr);
    BibleAudioDownloadStore(BibleJsonService &text, BibleAudioLibraryPort &library, QObject *parent = nullptr);

    [[nodiscard]] std::optional<BibleAudioDownloadProgress> progressFor(const QString &translation) const;
    [[nodiscard]] bool isStopping(const QString &translation) const;
    [[nodiscard]] std::optional<QString> errorFor(const QString &translation) const;
    void clearError(const QString &translation);
    [[nodiscard]] int installedBookCount(const QString &translation) const;
    // Books of the translation's loaded text index; none when it is not loaded.
    [[nodiscard]] std::optional<int> knownBookCount(const QString &translation) const;

    // Another downloader of the program (the catalogue's) runs the translation.
    void setBusyElsewhere(std::function<bool(const QString &translation)> busy) { _busyElsewhere = std::move(busy); }

    // Does nothing while a download of the entry's translation runs, here or elsewhere.
    QCoro::Task<> downloadTranslation(BibleAudioCatalogEntry entry);
    // The running book is finished first.
    void cancel(const QString &translation);
    QCoro::Task<> removeTranslation(QString translation);

    // The books downloaded for a translation: its own text index, else the
    // KJV's, in canonical order; empty when neither is loaded.
    static QCoro::Task<QList<BibleBookMeta>> _booksFor(BibleJsonService &text, QString translation);

Q_SIGNALS:
    void changed();

private:
    // Stores the share `bookShare` of book `index` while the download runs.
    void _publish(const QString &translation, int index, int total, const QString &bookName, double bookShare);
    // Runs the book loop; the error text to keep, if any.
    QCoro::Task<std::optional<QString>> _downloadBooks(BibleAudioCatalogEntry entry);

    BibleJsonService &_text;
    BibleAudioLibraryPort &_library;
    QHash<QString, BibleAudioDownloadProgress> _progress;
    QHash<QString, QString> _errors;
    QSet<QString> _stopRequests;
    std::function<bool(const QString &)> _busyElsewhere;
};

} // namespace lectorio
