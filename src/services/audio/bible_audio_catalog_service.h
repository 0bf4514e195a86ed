#pragma once

#include "models/catalog/bible_audio_catalog_entry.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;

// Downloads of recorded Bible books from the catalogue's base addresses.
class BibleAudioCatalogService final {
public:
    [[nodiscard]] static BibleAudioCatalogService &instance();

    // Every row by "sort_order" descending, rows without one last; empty when
    // the backend is not configured or the query fails. Never cached.
    QCoro::Task<QList<BibleAudioCatalogEntry>> fetchCatalog();
    // As fetchCatalog, but none when the list was not read (an unconfigured
    // backend included), for callers that keep only a list really read.
    static QCoro::Task<std::optional<QList<BibleAudioCatalogEntry>>> tryFetchCatalog();
    // As fetchCatalog, failing with why the list could not be read (no
    // account server set up included), for a screen that says so.
    static QCoro::Task<QList<BibleAudioCatalogEntry>> readCatalog();
    // The first entry whose translation, or else whose id, is the translation id.
    [[nodiscard]] static std::optional<BibleAudioCatalogEntry> entryFor(const QList<BibleAudioCatalogEntry> &entries,
                                                                      const QString &translation);

    // Fetches every chapter missing from the book folder (6 at a time, each
    // with its timing beside it), records the book when any chapter is there,
    // and gives the number of chapters present. A failed chapter is logged
    // and left out; a second call for a book being downloaded joins it.
    // Throws the first unanswered chapter's failure when no chapter came and
    // the server could not be reached.
    QCoro::Task<int> downloadAndInstallBook(BibleAudioCatalogEntry entry, QString bookId,
                                            std::function<void(double)> onProgress = {});

    // The chapter file's size, or -1 when the server has none; fails when no
    // server answered (the book's run counts it kChapterUnreachable).
    static constexpr qint64 kChapterUnreachable = -2;
    static QCoro::Task<qint64> _downloadChapter(BibleAudioCatalogEntry entry, QString bookId, int chapter,
                                                QString bookFolder);
    // Never fails: a chapter without timing still plays.
    static QCoro::Task<> _tryDownloadTiming(BibleAudioCatalogEntry entry, QString bookId, int chapter,
                                            QString timingPath);

private:
    // The book's chapter count is read through the text service.
    explicit BibleAudioCatalogService(BibleJsonService &text) : _text(text) {}
    static QCoro::Task<int> _downloadBook(BibleJsonService &text, BibleAudioCatalogEntry entry, QString bookId,
                                          std::function<void(double)> onProgress);

    BibleJsonService &_text;
};

} // namespace lectorio
