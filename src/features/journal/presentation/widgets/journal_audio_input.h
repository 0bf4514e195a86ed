#pragma once

// Where an uploaded sermon's audio comes from: the system's audio file
// picker, or a test's own source in its place.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

struct PickedJournalAudio {
    QString fileName;
    QByteArray bytes;
};

class JournalAudioInput {
public:
    virtual ~JournalAudioInput() = default;

    // None when cancelled or the file cannot be read; a file too large to
    // send fails with a StateError that says so.
    virtual QCoro::Task<std::optional<PickedJournalAudio>> pickAudioFile(QPointer<QWidget> context);

    // The system's picker unless a test set its own (null restores it).
    [[nodiscard]] static JournalAudioInput &current();
    static void setCurrentForTesting(JournalAudioInput *input);
};

} // namespace lectorio
