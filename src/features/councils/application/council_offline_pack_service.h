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

class CouncilOfflinePackService final {
public:
    using Progress = std::function<void(double fraction)>;

    [[nodiscard]] static CouncilOfflinePackService &instance();

    [[nodiscard]] CouncilOfflineStatus statusFor(const Council &council) const;
    [[nodiscard]] bool isDocumentOffline(const CouncilDocument &document) const;
    // Saves every available document not yet offline, one after another.
    QCoro::Task<CouncilOfflineStatus> download(Council council, Progress onProgress);
    // Removes the offline copy of every available document; never throws.
    QCoro::Task<> remove(Council council);

private:
    CouncilOfflinePackService() = default;
    // Never throws: what did not arrive shows in the status afterwards.
    static QCoro::Task<> _downloadDocument(CouncilDocument document, qint64 nowMs);
};

} // namespace lectorio
