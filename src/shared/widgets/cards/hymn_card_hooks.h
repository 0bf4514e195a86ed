#pragma once

// The hymns feature's picker, list card, leading picture and playing, for
// the lower features that show hymns (a topic's hymns tab, the verse sheet's
// Hymns tab), handed in by the composition root. While one is empty its
// callers go without it: a topic's hymn is a row that navigates, the verse
// sheet lists no catalogue rows, and "Add" or a tap does nothing.

#include "models/hymns/hymn.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class ConnectivityStore;
class HymnAudioPlaybackStore;
class Router;

// What a hymn card plays through and navigates with.
struct HymnCardServices {
    HymnAudioPlaybackStore &player;
    ConnectivityStore &connectivity;
    QPointer<Router> router;
};

struct HymnCardHooks {
    // The hymn library's picker under the subtitle; none when cancelled.
    std::function<QCoro::Task<std::optional<Hymn>>(QPointer<Router> router, QString subtitle)> pickHymn;
    // A hymn's list card; the caller wraps it in the tap that plays it.
    std::function<QWidget *(const Hymn &hymn, const QStringList &traditions, const QStringList &topicIds,
                            const HymnCardServices &services)>
        listCard;
    // The author's portrait or the tradition's picture, a square of the size.
    std::function<QWidget *(const std::optional<QString> &author, const QStringList &traditions, double size)>
        leadingThumb;
    // Pauses, resumes or starts the hymn, else opens its reader.
    std::function<QCoro::Task<>(QPointer<QWidget> context, QPointer<Router> router, Hymn hymn,
                                QPointer<HymnAudioPlaybackStore> player, QStringList traditions)>
        play;
};
void setHymnCardHooks(HymnCardHooks hooks);
[[nodiscard]] const HymnCardHooks &hymnCardHooks();

} // namespace lectorio
