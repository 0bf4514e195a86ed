#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio::local {

// One spoken text's place in the recording, in milliseconds from its start.
struct SpokenSpan {
    qint64 startMs = 0;
    qint64 endMs = 0;
};

struct SpokenRecording {
    QByteArray mp3;
    QList<SpokenSpan> spans; // one per text, in order
    qint64 durationMs = 0;   // of the encoded file, as sox measures it
};

// Speaks each text with espeak-ng, one after another, and joins them into one
// MP3 with sox; each text's span comes from the length of its own speech.
// The texts go to espeak-ng on its standard input, never on a command line.
// Throws std::runtime_error when a program is missing or fails.
SpokenRecording speakInOrder(const QStringList &texts, const QString &workFolder);

// speakInOrder's recording kept as <folder>/<stem>.mp3 with its spans beside
// it (<stem>.spans.json): made on the first call, read from disk after. Two
// calls for one stem must not run at once (SpeechQueue keeps them apart).
SpokenRecording cachedRecording(const QString &folder, const QString &stem, const QStringList &texts);

// The disk the spoken recordings under `root` may use: the least recently
// made go until they fit in `capBytes`.
inline constexpr qint64 kSpokenCacheCapBytes = 1024LL * 1024 * 1024;
void trimSpokenCache(const QString &root, qint64 capBytes = kSpokenCacheCapBytes);

// The length of an audio file in milliseconds, as sox reads it.
qint64 measuredDurationMs(const QString &path);

} // namespace lectorio::local
