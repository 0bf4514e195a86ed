#pragma once

// The recordings of the Bible-audio catalogue, each a header with its books
// beneath it while it is opened. It reads everything through its inputs and
// refreshes in place, so progress ticks keep the rows and their rings.

#include "models/bible/bible_book_meta.h"
#include "models/catalog/bible_audio_catalog_entry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleAudioBookRow;
class BibleAudioTranslationHeader;

struct BibleAudioCatalogInputs {
    std::function<QList<BibleBookMeta>(const QString &translation)> booksFor;
    std::function<bool(const QString &translation, const QString &bookId)> installed;
    std::function<bool(const QString &translation)> expanded;
    // A book's ring, by translation and book.
    std::function<std::optional<double>(const QString &translation, const QString &bookId)> progress;
    // Present exactly while a run of the recording goes.
    std::function<std::optional<double>(const QString &translation)> bulkProgress;
    // Whether any book of the recording is missing.
    std::function<bool(const QString &translation)> anyMissing;
    std::function<void(const QString &translation)> onToggle;
    std::function<void(const BibleAudioCatalogEntry &entry)> onDownloadAll;
    std::function<void(const BibleAudioCatalogEntry &entry, const QString &bookId)> onDownload;
    std::function<void(const BibleAudioCatalogEntry &entry, const QString &bookId)> onRemove;
};

class BibleAudioCatalogList final : public QWidget {
    Q_OBJECT
public:
    BibleAudioCatalogList(QList<BibleAudioCatalogEntry> catalog, BibleAudioCatalogInputs inputs,
                          QWidget *parent = nullptr);

    // Reads the inputs again.
    void refresh();

    [[nodiscard]] BibleAudioTranslationHeader *header(const QString &translation) const;
    [[nodiscard]] QList<BibleAudioBookRow *> rows(const QString &translation) const;
    [[nodiscard]] BibleAudioBookRow *row(const QString &translation, const QString &bookId) const;

private:
    struct Recording {
        BibleAudioCatalogEntry entry;
        BibleAudioTranslationHeader *header = nullptr;
        QWidget *books = nullptr;
        QHash<QString, BibleAudioBookRow *> rows;
        QList<BibleBookMeta> bookList;
    };
    void fillBooks(Recording &recording);

    BibleAudioCatalogInputs _inputs;
    QList<Recording> _recordings;
};

} // namespace lectorio
