#pragma once

// Which recording plays a chapter: the downloaded chapter files first, else
// a catalogue stream that answers a probe, else the outside service's stream.

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleListenSources final {
public:
    // Local paths or addresses for a track starting at the chapter; with
    // `queueFollowing` every downloaded chapter after it up to the first
    // missing one. A streamed chapter is always alone. Empty when none is found.
    static QCoro::Task<QStringList> resolve(QString bookId, int chapter, QString translation, bool queueFollowing);

    // Failures of the catalogue, the probe or the outside service count as no address.
    static QCoro::Task<std::optional<QString>> _streamUrl(QString bookId, int chapter, QString translation);
};

} // namespace lectorio
