#pragma once

// "Ask about this hymn": gathers what the app knows of the playing hymn and
// opens the study assistant with a first question about its history.

#include "services/hymns/playback/hymn_track.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Completes when the assistant sheet closes; opens none when the caller left meanwhile.
QCoro::Task<> askAssistantAboutHymn(QPointer<QWidget> caller, HymnTrack track);

} // namespace lectorio
