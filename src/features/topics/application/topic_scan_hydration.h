#pragma once

// The catalogue rows of an AI topic scan's letter and hymn matches, as the
// summaries the topic associations list, each with its match's attestation.

#include "features/topics/application/topic_scan_result.h"
#include "models/topics/topic_summaries.h"
#include "utils/json.h"

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace lectorio {

class TopicScanHydration final {
public:
    TopicScanHydration() = delete;

    // Empty without matches or a configured backend; a failure logs and
    // gives an empty list.
    static QCoro::Task<QList<TopicLetterSummary>> letters(QList<TopicScanContentMatch> matches);
    static QCoro::Task<QList<TopicHymnSummary>> hymns(QList<TopicScanContentMatch> matches);

    // The rows whose id is one of ids, read 100 ids a request.
    static QCoro::Task<Json> _fetchByIds(QString table, QString columns, QStringList ids);
};

} // namespace lectorio
