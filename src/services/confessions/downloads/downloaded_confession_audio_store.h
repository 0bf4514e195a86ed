#pragma once

#include "models/confessions/downloaded_confession_audio.h"
#include "services/library/keyed_record_store.h"

#include <QString>

namespace lectorio {

// Which confession documents have their whole narration on the device, kept
// device-wide under "downloaded_confession_audio_v1" in the order of first download.
class DownloadedConfessionAudioStore final : public KeyedRecordStore<DownloadedConfessionAudio> {
public:
    [[nodiscard]] static DownloadedConfessionAudioStore &instance();

    static const QString kKey;

private:
    DownloadedConfessionAudioStore() : KeyedRecordStore(kKey) {}
};

} // namespace lectorio
