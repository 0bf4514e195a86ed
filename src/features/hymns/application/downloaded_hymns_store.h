#pragma once

#include "services/hymns/downloaded_hymn_source.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Every hymn saved on its own, kept device-wide under "downloaded_hymns_v1"
// in insertion order (a replaced record keeps its place).
class DownloadedHymnsStore final : public DownloadedHymnSource {
    Q_OBJECT
public:
    [[nodiscard]] static DownloadedHymnsStore &instance();

    static const QString kKey;
    static const QString kUnreadableKey;

    // Loads once. An unreadable record is skipped and its text kept under
    // kUnreadableKey; paths under an earlier documents folder are moved to
    // the current one and written back unless a record was skipped.
    QCoro::Task<> initialize() override;
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    // Newest download first.
    [[nodiscard]] QList<DownloadedHymn> all() const override;
    [[nodiscard]] int count() const { return int(_records.size()); }
    [[nodiscard]] std::optional<DownloadedHymn> byId(const QString &hymnId) const;
    [[nodiscard]] qint64 totalSizeBytes() const;
    // Whether the hymn is saved in a version below latestVersion.
    [[nodiscard]] bool hasUpdate(const QString &hymnId, int latestVersion) const;

    // Inserts or replaces, persists, notifies.
    QCoro::Task<> put(DownloadedHymn record);
    // Persists and notifies only when the id was saved.
    QCoro::Task<> remove(QString hymnId);
    // Forgets every record and removes the key; the folders stay.
    QCoro::Task<> clear();

    // Not loaded and empty again, for tests that start over.
    void resetForTesting();

private:
    DownloadedHymnsStore() = default;
    void _load();
    void _persist() const;
    [[nodiscard]] qsizetype _indexOf(const QString &hymnId) const;

    QList<DownloadedHymn> _records;
    bool _loaded = false;
};

} // namespace lectorio
