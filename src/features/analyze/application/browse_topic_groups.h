#pragma once

// The eleven built-in topics of the "Browse topics" page, each with its three
// heaviest verses in display order.

#include "features/analyze/application/heavy_verse.h"

#include <QList>
#include <QString>

namespace lectorio {

struct BrowseTopicGroup final {
    QString topic;
    QList<HeavyVerse> verses;
};

// Built on first use, kept for the process.
[[nodiscard]] const QList<BrowseTopicGroup> &kBrowseTopicGroups();

} // namespace lectorio
