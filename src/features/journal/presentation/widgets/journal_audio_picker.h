#pragma once

// Choosing a sermon recording on disk: the system's file dialog, one audio
// file, read whole unless it is larger than any sermon.

#include "features/journal/application/journal_audio_service.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// A two-hour sermon at 192 kbit/s is about 170 MB; a larger file is not
// read into memory.
inline constexpr qint64 kMaxPickedAudioBytes = 200LL * 1024 * 1024;
inline const QString kJournalAudioTooLarge =
    QStringLiteral("That file is larger than 200 MB \u2014 choose a shorter recording.");

// None when nothing was chosen; a file that cannot be read, is no regular
// file or is larger than kMaxPickedAudioBytes gives no bytes, and why. Read
// off the window's thread.
[[nodiscard]] QCoro::Task<std::optional<PickedAudio>> pickJournalAudioFile(QPointer<QWidget> context);

// Tests answer instead of the dialog; empty restores it.
void setJournalAudioPickerForTesting(std::function<std::optional<QString>()> choosePath);

} // namespace lectorio
