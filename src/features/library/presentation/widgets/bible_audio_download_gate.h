#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

inline constexpr auto kBibleAudioOfflineMessage = "You're offline — connect to the internet to download Bible audio.";

// Before any Bible-audio download: false when offline (after a snack bar),
// the user's answer on mobile data, true otherwise. Never throws; a context
// gone meanwhile means no.
QCoro::Task<bool> confirmBibleAudioDownload(QPointer<QWidget> context);

} // namespace lectorio
