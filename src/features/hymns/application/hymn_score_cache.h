#pragma once

// Downloaded scores on disk: documents/hymn_scores/<hymn id>/ holding
// "score.svg", "score.map.json" and "meta.json" (the addresses they came
// from and the catalogue's lyrics).

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct HymnScoreCacheEntry {
    std::optional<QString> lyrics;
    QString mapJson;
    QString svg;
    std::optional<QString> svgUrl;
};

class HymnScoreCache final {
public:
    [[nodiscard]] static HymnScoreCache &instance();

    static const QString kFolderName;

    // The entry when both score files exist; none on any error.
    QCoro::Task<std::optional<HymnScoreCacheEntry>> read(QString hymnId) const;
    // Each file replaced whole, "meta.json" last; false (logged) when it failed.
    QCoro::Task<bool> write(QString hymnId, std::optional<QString> lyrics, QString mapJson, QString svg, QString svgUrl,
                        QString mapUrl) const;
    // Both score files exist and were fetched from these two addresses.
    QCoro::Task<bool> isCurrent(QString hymnId, QString svgUrl, QString mapUrl) const;
    // Deletes each hymn's folder; one that fails does not stop the others.
    static QCoro::Task<> remove(QStringList hymnIds);

    // The hymn's folder; none without a documents folder or for an unsafe id.
    [[nodiscard]] static std::optional<QString> _dir(const QString &hymnId);
    // An empty object when "meta.json" is missing or holds no object; a decoding error throws.
    [[nodiscard]] static Json _readMeta(const QString &folder);

private:
    HymnScoreCache() = default;
};

} // namespace lectorio
