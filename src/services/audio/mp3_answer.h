#pragma once

// What a downloaded recording must be to be kept as an ".mp3": audio, and
// whole.

#include <QByteArray>
#include <QString>

class QNetworkReply;

namespace lectorio {

// Whether bytes open as MP3 audio: an ID3 tag or an MPEG frame header.
[[nodiscard]] bool looksLikeMp3(const QByteArray &head);
// Whether a file on disk opens as MP3 audio.
[[nodiscard]] bool fileLooksLikeMp3(const QString &path);
// Whether the file's leading tag and MPEG frames, read one after another,
// all end inside it: a body cut short ends inside one. Data that is neither
// is left alone.
[[nodiscard]] bool mp3EndsOnWholeFrame(const QString &path);
// Throws when a downloaded answer is no MP3 recording: an error page, JSON,
// an empty or otherwise headless body, or (when no length was announced to
// check it by) one cut inside a frame.
void requireMp3Answer(const QNetworkReply &reply, const QString &partPath);

} // namespace lectorio
