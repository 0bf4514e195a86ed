/*
 * Reads score rows from the hymn_catalog table and downloads the files their addresses point to,
 * passing on only bodies that parse as a score map or an SVG document. Row reads throw on failure,
 * so callers can tell a failed query from a hymn without a row; file downloads end in none
 * instead. Both kinds of file go through scoreBody, so the scheme check and the size cap hold for
 * each.
 */
#include "features/hymns/application/hymn_score_requests.h"

#include "services/hymns/playback/hymn_score_map.h"
#include "services/downloads/binary_download_client.h"
#include "services/topics/topic_backend_reads.h"
#include "utils/async.h"

#include <QDebug>
#include <QUrl>
#include <QXmlStreamReader>

#include <stdexcept>

namespace lectorio {
namespace {

QCoro::Task<QByteArray> scoreBody(QString url)
{
    if (!isFetchableScoreUrl(url))
        throw std::invalid_argument("score address is not http or https");
    co_return co_await BinaryDownloadClient::readBytes(url, {}, kScoreFileCap);
}

QCoro::Task<std::pair<QString, QString>> bothScoreBodies(QString svgUrl, QString mapUrl)
{
    // Both requests start before either is awaited.
    const SharedTask<QByteArray> svg(scoreBody(svgUrl));
    const SharedTask<QByteArray> map(scoreBody(mapUrl));
    const QByteArray svgBytes = co_await svg.get();
    const QByteArray mapBytes = co_await map.get();
    std::pair<QString, QString> bodies{QString::fromUtf8(svgBytes), QString::fromUtf8(mapBytes)};
    // One bad body discards both, so a cached pair does not mix a score with an error page.
    if (!isSvgDocument(bodies.first) || !isScoreMapText(bodies.second))
        throw std::runtime_error("the answers are no score");
    co_return bodies;
}

} // namespace

bool isFetchableScoreUrl(const QString &url)
{
    // An address without a scheme, such as a relative path, gives an empty text here and is
    // refused.
    const QString scheme = QUrl(url).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isScoreMapText(const QString &mapJson) { return _parseScoreMap(mapJson).has_value(); }

// Reads to the end, not just to the root: a page rooted in html fails at its first element, while
// an svg cut off after an opened g has the right root but ends with a reader error.
bool isSvgDocument(const QString &svg)
{
    QXmlStreamReader reader(svg);
    bool rooted = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && !rooted) {
            if (reader.name() != QLatin1String("svg"))
                return false;
            rooted = true;
        }
    }
    return rooted && !reader.hasError();
}

// A null or a number counts as missing instead of throwing, so one odd column does not spoil the
// row.
std::optional<QString> scoreRowString(const Json &row, const char *column)
{
    const auto it = row.find(column);
    if (it == row.end() || !it->is_string())
        return std::nullopt;
    return json::toQString(*it);
}

std::optional<QString> scoreRowText(const Json &row, const char *column)
{
    std::optional<QString> text = scoreRowString(row, column);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

QCoro::Task<std::optional<Json>> readScoreRow(QString hymnId, QString columns)
{
    // A hymn without a row gives none; exceptions are left for failed queries.
    Json rows = co_await executeTopicQuery(topicTable(QStringLiteral("hymn_catalog")).select(columns).eq(QStringLiteral("id"), hymnId).limit(1));
    if (!rows.is_array() || rows.empty() || !rows.front().is_object())
        co_return std::nullopt;
    co_return rows.front();
}

QCoro::Task<Json> readScoreRows(QStringList hymnIds, QString columns)
{
    const TableQuery query = topicTable(QStringLiteral("hymn_catalog")).select(columns).in(QStringLiteral("id"), hymnIds);
    // None from withTimeout means the limit passed; it becomes an error so that it is not mistaken
    // for a batch without rows.
    std::optional<Json> rows = co_await withTimeout(query.execute(), kScoreBatchLimit);
    if (!rows)
        throw std::runtime_error("hymn_catalog timed out after 20 s");
    co_return rows->is_array() ? std::move(*rows) : Json::array();
}

QCoro::Task<std::optional<QString>> fetchScoreText(QString url)
{
    try {
        std::optional<QByteArray> body = co_await withTimeout(scoreBody(url), kScoreDownloadLimit);
        if (body) {
            QString text = QString::fromUtf8(*body);
            if (isScoreMapText(text))
                co_return text;
            qInfo().noquote() << "[HymnScores] map not read: the answer is no score map";
        }
    } catch (...) {
        qInfo().noquote() << "[HymnScores] map not fetched:" << describeException(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::pair<QString, QString>>> fetchScorePair(QString svgUrl, QString mapUrl)
{
    try {
        // One limit covers both downloads: if the SVG takes 15 s, the map has to be complete
        // within the 5 s left.
        co_return co_await withTimeout(bothScoreBodies(svgUrl, mapUrl), kScoreDownloadLimit);
    } catch (...) {
        qInfo().noquote() << "[HymnScores] score not fetched:" << describeException(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace lectorio
