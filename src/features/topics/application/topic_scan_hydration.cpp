/*
 * Turns scan matches into catalogue summaries: it reads the rows for the matched ids in chunks,
 * adds each match's attestation to its row, decodes and sorts. Letters and hymns share one
 * template and differ in table, columns, summary type and sort function.
 */
#include "features/topics/application/topic_scan_hydration.h"

#include "services/topics/topic_backend_reads.h"

#include <QHash>

#include <optional>

namespace lectorio {
namespace {

constexpr qsizetype kHydrationChunkIds = 100;

// The id column is needed here and in the hymn list: it is what links a fetched row back to its
// match's attestation.
const QString kLetterCatalogueColumns =
    QStringLiteral("id,title,short_title,author,author_dates,recipient,year_written,tradition,subcategory");
const QString kHymnCatalogueColumns =
    QStringLiteral("id,title,first_line,author,hymnal_short_code,hymnal_tradition,hymnal_year,kind");

// The catalogue rows of the matches, each with its match's attestation, in
// the order sortSummaries gives; none when the read fails.
template <typename Summary>
QCoro::Task<QList<Summary>> hydrateTopicMatches(QList<TopicScanContentMatch> matches, QString table, QString columns,
                                                const char *failureLog, void (*sortSummaries)(QList<Summary> &))
{
    QList<Summary> out;
    if (matches.isEmpty() || !topicBackendConfigured())
        co_return out;
    QStringList ids;
    QHash<QString, Json> attestations;
    for (const TopicScanContentMatch &match : std::as_const(matches)) {
        ids.append(match.id);
        attestations.insert(match.id, topicScanAttestationJson(match.attestation));
    }
    // Reading and decoding share one try, so a single row that fails to decode empties the whole
    // list rather than leaving it partly filled.
    try {
        QCoro::Task<Json> fetch = TopicScanHydration::_fetchByIds(table, columns, ids);
        const Json rows = co_await std::move(fetch);
        for (const Json &fetched : rows) {
            Json row = fetched;
            // Added before decoding, so fromJson finds the attestation as if it were a column of
            // the table.
            row["attestation_kind"] = attestations.value(json::requireString(fetched, "id"));
            out.push_back(Summary::fromJson(row));
        }
    } catch (const std::exception &error) {
        qWarning("%s%s", failureLog, error.what());
        co_return QList<Summary>{};
    }
    // Rows arrive chunk by chunk in the server's order, not in match order. A match whose id has
    // no row is simply absent.
    sortSummaries(out);
    co_return out;
}

} // namespace

QCoro::Task<QList<TopicLetterSummary>> TopicScanHydration::letters(QList<TopicScanContentMatch> matches)
{
    // The log prefix is passed as a bare pointer into a coroutine; a string literal lasts for the
    // whole program, so it is still valid after a suspension.
    return hydrateTopicMatches<TopicLetterSummary>(std::move(matches), QStringLiteral("letters_catalog"),
                                                   kLetterCatalogueColumns, "TopicScanHydration: letters failed: ",
                                                   sortTopicLetters);
}

QCoro::Task<QList<TopicHymnSummary>> TopicScanHydration::hymns(QList<TopicScanContentMatch> matches)
{
    return hydrateTopicMatches<TopicHymnSummary>(std::move(matches), QStringLiteral("hymn_catalog"),
                                                 kHymnCatalogueColumns, "TopicScanHydration: hymns failed: ",
                                                 sortTopicHymns);
}

QCoro::Task<Json> TopicScanHydration::_fetchByIds(QString table, QString columns, QStringList ids)
{
    Json all = Json::array();
    // 250 ids make requests of 100, 100 and 50, as mid shortens the last chunk; no ids make no
    // request. The chunks run one after another, and a throw in one discards the rows already
    // read.
    for (qsizetype start = 0; start < ids.size(); start += kHydrationChunkIds) {
        QCoro::Task<Json> read =
            topicTable(table).select(columns).in(QStringLiteral("id"), ids.mid(start, kHydrationChunkIds)).execute();
        const Json rows = co_await std::move(read);
        for (const Json &row : rows)
            all.push_back(row);
    }
    co_return all;
}

} // namespace lectorio
