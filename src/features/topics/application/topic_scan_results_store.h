#pragma once

#include "utils/json.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The user's stored topic-scan results, per topic.
class TopicScanResultsStore final : public QObject {
    Q_OBJECT
public:
    explicit TopicScanResultsStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    // Topic id -> list of results, as stored.
    [[nodiscard]] const Json &results() const { return _results; }

    // Once (until reload): reads the per-user "topic_scan_results_v1" map,
    // an empty map when malformed, then notifies.
    QCoro::Task<> initialize();
    QCoro::Task<> reload();

Q_SIGNALS:
    void changed();

private:
    bool _loaded = false;
    Json _results = Json::object();
};

} // namespace lectorio
