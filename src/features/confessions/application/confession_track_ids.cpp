/*
 * Builds the player's track id of a confession narration and takes it apart again, with one prefix
 * and one suffix constant used in both directions. What the builder adds, the parser strips.
 */
#include "features/confessions/application/confession_track_ids.h"

namespace lectorio {
namespace {

const QString kConfessionTrackPrefix = QStringLiteral("confession:");
const QString kModernTrackSuffix = QStringLiteral("::modern");

} // namespace

QString confessionTrackId(const QString &documentId, bool modern)
{
    return kConfessionTrackPrefix + documentId + (modern ? kModernTrackSuffix : QString());
}

bool isConfessionTrack(const std::optional<QString> &trackId, const QString &documentId)
{
    if (!trackId)
        return false;
    const QString plain = confessionTrackId(documentId);
    return *trackId == plain || *trackId == plain + kModernTrackSuffix;
}

QString confessionDocIdFromTrackId(const QString &trackId)
{
    // "confession:nicene-creed::modern" gives "nicene-creed". Prefix and suffix are tested
    // separately, so text with neither comes back unchanged.
    QString id = trackId;
    if (id.startsWith(kConfessionTrackPrefix))
        id.remove(0, kConfessionTrackPrefix.size());
    if (id.endsWith(kModernTrackSuffix))
        id.chop(kModernTrackSuffix.size());
    return id;
}

// Looks at the ending alone; the prefix isn't checked.
bool isModernConfessionTrack(const QString &trackId) { return trackId.endsWith(kModernTrackSuffix); }

} // namespace lectorio
