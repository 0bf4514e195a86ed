#pragma once

// The backend reads of the score loader: catalogue rows within their time
// limits and the two score files of a hymn fetched together.

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <utility>

namespace lectorio {

inline constexpr std::chrono::milliseconds kScoreRowLimit{8000};
inline constexpr std::chrono::milliseconds kScoreBatchLimit{20000};
inline constexpr std::chrono::milliseconds kScoreDownloadLimit{20000};
// A score file larger than this is refused: the largest engraved score is a
// small part of it.
inline constexpr qint64 kScoreFileCap = 16LL * 1024 * 1024;

// Only http and https: the network layer would also open file: and qrc: addresses.
[[nodiscard]] bool isFetchableScoreUrl(const QString &url);
// Whether fetched text is a score file: the map reads as a score map, the SVG
// as a whole document whose root is <svg>. An error page, an empty, cut or
// too deeply nested answer is neither.
[[nodiscard]] bool isScoreMapText(const QString &mapJson);
[[nodiscard]] bool isSvgDocument(const QString &svg);
// The text of a string column, else none.
[[nodiscard]] std::optional<QString> scoreRowString(const Json &row, const char *column);
// As above, and none for an empty text.
[[nodiscard]] std::optional<QString> scoreRowText(const Json &row, const char *column);

// The hymn_catalog row of the hymn with these columns, or none; a failure or
// the 8 s limit throws.
QCoro::Task<std::optional<Json>> readScoreRow(QString hymnId, QString columns);
// The hymn_catalog rows of these ids; a failure or the 20 s limit throws.
QCoro::Task<Json> readScoreRows(QStringList hymnIds, QString columns);
// One score map with status 200 as UTF-8 within the 20 s limit, else none.
QCoro::Task<std::optional<QString>> fetchScoreText(QString url);
// Both bodies (SVG first) when both answer 200 within one 20 s limit and both
// are score files, else none.
QCoro::Task<std::optional<std::pair<QString, QString>>> fetchScorePair(QString svgUrl, QString mapUrl);

} // namespace lectorio
