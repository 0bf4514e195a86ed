#pragma once

// Choosing a sermon recording on disk: the system's file dialog, one audio
// file, read whole.

#include "features/journal/application/journal_audio_service.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

// None when nothing was chosen; a file that cannot be read gives no bytes.
[[nodiscard]] std::optional<PickedAudio> pickJournalAudioFile(QPointer<QWidget> context);

// Tests answer instead of the dialog; empty restores it.
void setJournalAudioPickerForTesting(std::function<std::optional<QString>()> choosePath);

} // namespace lectorio
