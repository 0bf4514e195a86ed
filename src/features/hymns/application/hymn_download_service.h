#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The folders of single hymn downloads: documents/hymn_downloads/<hymn id>.
class HymnDownloadService final {
public:
    [[nodiscard]] static HymnDownloadService &instance();

    static const QString kFolderName;

    // Throws std::runtime_error "No Documents folder on this platform" when there is none.
    static QCoro::Task<QString> _documentsDir();
    // The hymn's folder, created when missing; an unsafe id throws.
    static QCoro::Task<QString> _dirFor(QString hymnId);

    // Adds a fetched score to a saved hymn: "score.svg" then
    // "score.map.json", each replaced whole, then the record with both paths
    // (the files' bytes counted only when it had no score). Does nothing for
    // a hymn that is not saved; failures leave the record as it was.
    QCoro::Task<> saveScore(QString hymnId, QString mapJson, QString svg);

private:
    HymnDownloadService() = default;
};

} // namespace lectorio
