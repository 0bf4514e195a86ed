#pragma once

// A council's documents offline: each saved through the feature that owns
// it, letters among the saved letters and confession texts among the
// installed confessions. Keeps nothing: every status is read afresh.

#include "models/councils/council.h"

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

struct CouncilOfflineStatus {
    int available = 0;
    int offline = 0;
    int pending = 0;

    friend bool operator==(const CouncilOfflineStatus &, const CouncilOfflineStatus &) = default;
};

// How a save of a council's documents ended: the status afterwards, and what a user is told when
// not every document is offline (how many are, and why the first of the others did not come).
struct CouncilSaveOutcome {
    CouncilOfflineStatus status;
    QString failure;
};

class CouncilOfflinePackService final {
public:
    using Progress = std::function<void(double fraction)>;

    [[nodiscard]] static CouncilOfflinePackService &instance();

    [[nodiscard]] CouncilOfflineStatus statusFor(const Council &council) const;
    [[nodiscard]] bool isDocumentOffline(const CouncilDocument &document) const;
    // Saves every available document not yet offline, one after another; never throws.
    QCoro::Task<CouncilSaveOutcome> download(Council council, Progress onProgress);
    // Removes the offline copy of every available document; never throws.
    QCoro::Task<> remove(Council council);

private:
    CouncilOfflinePackService() = default;
    // Never throws: what a user is told when the document did not arrive, else empty.
    static QCoro::Task<QString> _downloadDocument(CouncilDocument document, qint64 nowMs);
};

} // namespace lectorio
