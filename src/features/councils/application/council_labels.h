#pragma once

// The texts of the councils views, apart from the widgets that show them.

#include "features/councils/application/council_offline_pack_service.h"
#include "models/councils/council.h"

#include <QList>
#include <QString>

#include <optional>
#include <set>

namespace lectorio {

enum class CouncilStanceFilter { all, full, partial, rejected };

// "Received", "In part" or "Not received".
[[nodiscard]] QString councilStanceWord(CouncilReceptionStance stance);
// "All", or the stance word of the filter.
[[nodiscard]] QString councilFilterLabel(CouncilStanceFilter filter);
// The stance a filter keeps; none for all.
[[nodiscard]] std::optional<CouncilReceptionStance> councilFilterStance(CouncilStanceFilter filter);

struct CouncilFilterPill {
    CouncilStanceFilter filter;
    QString text;
};
// The pills over the councils list; none when fewer than three filters apply.
[[nodiscard]] QList<CouncilFilterPill> councilFilterPills(const std::set<CouncilReceptionStance> &stances, int councilCount);

// "<n> documents" for every n.
[[nodiscard]] QString councilDocumentCount(int count);
// "<n> documents · <k> offline · <p> not yet ingested", the zero parts left out.
[[nodiscard]] QString councilDossierSummary(const Council &council, int offline);
// What the dossier's save button reads.
[[nodiscard]] QString councilDownloadLabel(const CouncilOfflineStatus &status, bool busy, std::optional<double> progress,
                                           bool online);
// The note shown instead of the button when nothing can be saved.
[[nodiscard]] QString councilNothingToSaveText(int pending);
// "deity-of-christ" → "Deity Of Christ".
[[nodiscard]] QString councilTopicLabel(const QString &topicId);

} // namespace lectorio
