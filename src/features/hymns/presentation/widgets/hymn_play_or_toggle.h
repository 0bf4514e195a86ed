#pragma once

// A tap on a hymn: pause or resume the current one, else start it, else
// open its sheet reader, else say that it has no audio.

#include "models/hymns/hymn.h"
#include "services/hymns/playback/recording_refusal.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace lectorio {

class HymnAudioPlaybackStore;
class Router;

// Loads the hymn's score; opens its reader (pushed, or in place of the
// current page) when there is something to read. True when it did.
QCoro::Task<bool> openHymnReaderInstead(QPointer<Router> router, QString hymnId, bool replace = false,
                                        std::optional<QString> title = std::nullopt,
                                        std::optional<RecordingBlock> audioMissing = std::nullopt);
// The floating message saying why, for 4 s.
void showHymnAudioUnavailable(QWidget *context, const RecordingRefusal &why);

// Callers need not wait for it.
QCoro::Task<> playOrToggleHymn(QPointer<QWidget> context, QPointer<Router> router, Hymn hymn,
                               QPointer<HymnAudioPlaybackStore> player, QStringList traditions);

} // namespace lectorio
