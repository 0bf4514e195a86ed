#pragma once

// How far the user has learned each creed or confession: its review cards and
// how many of them stand in the top box.

#include "models/confessions/confession_document.h"

#include <QMap>
#include <QStringList>

namespace lectorio {

class ReviewStore;

struct PathsDocumentSummary final {
    QStringList cardIds;
    int learned = 0;
    int total = 0;
    friend bool operator==(const PathsDocumentSummary &, const PathsDocumentSummary &) = default;
};

// Document id to its summary, over every document whose kind is not "catechism".
[[nodiscard]] QMap<QString, PathsDocumentSummary> pathsDocumentProgress(const QList<ConfessionDocument> &catalogue,
                                                                        const ReviewStore &review);

} // namespace lectorio
