/*
 * Tells MP3 audio from other answers and finds files that were cut short, without decoding any
 * sound. looksLikeMp3() judges the first bytes only, while mp3EndsOnWholeFrame() skips a leading
 * tag and steps from frame header to frame header to the end of the file. requireMp3Answer() joins
 * the two as the check on a finished download and throws when the answer fails it.
 */
#include "services/audio/mp3_answer.h"

#include "services/downloads/binary_download_client.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <array>
#include <optional>
#include <stdexcept>

namespace lectorio {
namespace {

constexpr qint64 kId3HeaderBytes = 10;
constexpr qint64 kId3v1Bytes = 128;

// Kilobits per second by bitrate index 1 to 14; index 0 (free) and 15 are
// no frame this check can measure.
constexpr std::array<int, 14> kMpeg1Layer1{32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
constexpr std::array<int, 14> kMpeg1Layer2{32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr std::array<int, 14> kMpeg1Layer3{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 14> kMpeg2Layer1{32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
constexpr std::array<int, 14> kMpeg2Layer23{8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

// The length of the MPEG audio frame whose header these four bytes are, or
// none when they are no header this check can measure.
std::optional<qint64> mpegFrameLength(const QByteArray &header)
{
    const auto byte = [&header](int i) { return quint8(header.at(i)); };
    // The size is tested first, as at() must not be called past the end. A frame starts with
    // eleven set bits: the whole first byte and the top three of the second.
    if (header.size() < 4 || byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (byte(1) >> 3) & 0x03; // 0: 2.5, 2: 2, 3: 1
    const int layer = (byte(1) >> 1) & 0x03;   // 1: III, 2: II, 3: I
    const int bitrateIndex = byte(2) >> 4;
    const int rateIndex = (byte(2) >> 2) & 0x03;
    const int padding = (byte(2) >> 1) & 0x01;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const bool mpeg1 = version == 3;
    constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};
    // The lower versions halve and quarter the MPEG-1 rates: index 0 is 44100 Hz in version 1,
    // 22050 in version 2 and 11025 in 2.5.
    const int rate = kMpeg1Rates.at(rateIndex) / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const std::array<int, 14> &kbps = layer == 3 ? (mpeg1 ? kMpeg1Layer1 : kMpeg2Layer1)
                                      : mpeg1    ? (layer == 2 ? kMpeg1Layer2 : kMpeg1Layer3)
                                                 : kMpeg2Layer23;
    const qint64 bitsPerSecond = qint64(kbps.at(bitrateIndex - 1)) * 1000;
    if (layer == 3)
        return (12 * bitsPerSecond / rate + padding) * 4;
    const int samplesPerEighth = layer == 1 && !mpeg1 ? 72 : 144;
    // For the bytes FF FB 90 00, MPEG-1 Layer III at 128 kbps and 44100 Hz without padding, 144 *
    // 128000 / 44100 is cut to 417 bytes.
    return samplesPerEighth * bitsPerSecond / rate + padding;
}

// The length of a leading ID3v2 tag, header and footer included.
qint64 id3v2Length(const QByteArray &header)
{
    qint64 size = 0;
    // The size holds seven bits per byte: 00 00 02 01 is 2 * 128 + 1 = 257, so the tag takes 267
    // bytes without a footer. The caller must pass all ten header bytes.
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (quint8(header.at(i)) & 0x7F);
    const bool footer = (quint8(header.at(5)) & 0x10) != 0;
    return kId3HeaderBytes + size + (footer ? kId3HeaderBytes : 0);
}

} // namespace

bool looksLikeMp3(const QByteArray &head)
{
    if (head.startsWith("ID3"))
        return true;
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0;
}

bool fileLooksLikeMp3(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && looksLikeMp3(file.read(4));
}

bool mp3EndsOnWholeFrame(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    qint64 at = 0;
    const QByteArray tag = file.read(kId3HeaderBytes);
    if (tag.startsWith("ID3")) {
        if (tag.size() < kId3HeaderBytes)
            return false;
        // Audio starts behind the tag. A tag said to reach past the end of the file means that the
        // file was cut inside it.
        at = id3v2Length(tag);
        if (at > size)
            return false;
    }
    while (at < size) {
        if (!file.seek(at))
            return false;
        const QByteArray header = file.read(4);
        // A closing ID3v1 tag has a fixed length of 128 bytes, so only its room in the file is
        // checked and the walk ends.
        if (header.startsWith("TAG"))
            return at + kId3v1Bytes <= size;
        // The first bytes of a frame header, cut before the header ends.
        if (header.size() < 4)
            return !looksLikeMp3(header) && !(header.size() == 1 && quint8(header[0]) == 0xFF);
        const std::optional<qint64> length = mpegFrameLength(header);
        // Bytes that cannot be measured end the walk with true: the check reports a cut only where
        // it can show one, and other data after the frames is let through.
        if (!length)
            return true;
        // The shortest frame that can be measured has 24 bytes, so each step moves on and the loop
        // ends.
        at += *length;
    }
    // A last frame at 1000 with length 417 leaves the position at 1417; in a file of 1300 bytes
    // that does not match, so the frame was cut.
    return at == size;
}

void requireMp3Answer(const QNetworkReply &reply, const QString &partPath)
{
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    // The declared type is tested first, so that an error page or JSON message is reported by its
    // type.
    if (type.startsWith(QLatin1String("text/")) || type.contains(QLatin1String("json")) || type.contains(QLatin1String("xml")))
        throw std::runtime_error(("not audio: " + type).toStdString());
    if (!fileLooksLikeMp3(partPath))
        throw std::runtime_error("not MP3 audio");
    // With a length the download itself saw whether all of it came.
    const bool lengthChecked =
        !reply.hasRawHeader("Content-Encoding") && BinaryDownloadClient::expectedLength(reply) > 0;
    // With a Content-Encoding, a declared length counts the encoded bytes and not those in the
    // file, so such an answer has its frames walked, as does one without a length.
    if (!lengthChecked && !mp3EndsOnWholeFrame(partPath))
        throw std::runtime_error("MP3 audio cut short");
}

} // namespace lectorio
