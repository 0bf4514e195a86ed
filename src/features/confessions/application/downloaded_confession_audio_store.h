#pragma once

#include "models/confessions/downloaded_confession_audio.h"

#include "services/library/keyed_record_list.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Which confession documents have their whole narration on the device, kept
// device-wide under "downloaded_confession_audio_v1" in the order of first download.
class DownloadedConfessionAudioStore final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static DownloadedConfessionAudioStore &instance();

    static const QString kKey;

    // Loads once; an unreadable element is skipped and kept aside.
    QCoro::Task<> initialize();
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    [[nodiscard]] bool isDownloaded(const QString &documentId) const { return _records.contains(documentId); }
    [[nodiscard]] std::optional<DownloadedConfessionAudio> byId(const QString &documentId) const { return _records.byId(documentId); }
    [[nodiscard]] const QList<DownloadedConfessionAudio> &records() const { return _records.records(); }

    // Each waits for the load first.
    QCoro::Task<> put(DownloadedConfessionAudio record);
    // Writes and notifies only when a record was removed.
    QCoro::Task<> remove(QString documentId);
    QCoro::Task<> clear();

    void resetForTesting();

Q_SIGNALS:
    void changed();

private:
    DownloadedConfessionAudioStore() = default;
    QCoro::Task<> _persist();

    KeyedRecordList<DownloadedConfessionAudio> _records;
    bool _loaded = false;
};

} // namespace lectorio
