#pragma once

// Which recording plays a chapter: the downloaded chapter files first, else
// a catalogue stream that answers a probe, else the outside service's stream.

#include "services/hymns/playback/recording_refusal.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct BibleChapterSources {
    QStringList paths;
    // Why `paths` is empty: no server answered, or none had the chapter.
    RecordingBlock block = RecordingBlock::notOnServer;

    friend bool operator==(const BibleChapterSources &, const BibleChapterSources &) = default;
};

class BibleListenSources final {
public:
    // Local paths or addresses for a track starting at the chapter; with
    // `queueFollowing` every downloaded chapter after it up to the first
    // missing one. A streamed chapter is always alone.
    static QCoro::Task<BibleChapterSources> resolve(QString bookId, int chapter, QString translation,
                                                    bool queueFollowing);

    // A catalogue that cannot be read, or a probe no server answers, is told
    // apart from a chapter no server has; the outside service is tried either way.
    static QCoro::Task<BibleChapterSources> _stream(QString bookId, int chapter, QString translation);
};

} // namespace lectorio
