/*
 * Splits a sermon transcript into blocks of readable length and answers which part of a block is
 * spoken at a given second. A timed transcript is preferred: its marked lines become pieces with a
 * start second. If it yields nothing usable, the plain transcript is cut into sentences without
 * times. Both kinds go through the same packer, which joins pieces into blocks and records where
 * each timed piece lies in the block's text.
 */
#include "features/journal/domain/journal_transcript.h"

#include "utils/ecma_white_space.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

constexpr qsizetype kTranscriptBlockUnits = 420;
constexpr qsizetype kIncipitUnits = 44;
constexpr qsizetype kIncipitMinCut = 28;

// A line of a timed transcript, or a sentence of a plain one, which has no second.
struct TranscriptPiece {
    std::optional<qint64> sec;
    QString text;
};

// Adds pieces to blocks of at most 420 units plus a joining space; a longer
// piece is a block of its own.
class TranscriptPacker {
public:
    void add(const TranscriptPiece &piece)
    {
        // The joining space isn't counted: 200 and 220 units still share a block, which then has
        // 421. An empty block takes any piece, so a long one is never split.
        if (!_block.text.isEmpty() && _block.text.size() + piece.text.size() > kTranscriptBlockUnits)
            close();
        if (!_block.text.isEmpty())
            _block.text += QLatin1Char(' ');
        // Taken after the space is added, so a segment covers just its own words: "Hello" and
        // "world" give 0 to 5 and 6 to 11.
        const qsizetype start = _block.text.size();
        _block.text += piece.text;
        if (piece.sec) {
            // The block starts at the second of its first timed piece; without timed pieces it has
            // no start.
            if (_block.segments.isEmpty())
                _block.startSec = piece.sec;
            _block.segments.append({*piece.sec, start, _block.text.size()});
        }
    }

    QList<JournalTranscriptBlock> finish()
    {
        // The last block is still open at this point and would be lost without this call.
        close();
        return std::move(_blocks);
    }

private:
    void close()
    {
        if (!_block.text.isEmpty())
            _blocks.append(std::move(_block));
        // Resets the moved-from block so that the next piece starts with no text, segments or
        // start second.
        _block = {};
    }

    JournalTranscriptBlock _block;
    QList<JournalTranscriptBlock> _blocks;
};

const QRegularExpression &transcriptMarker()
{
    static const QRegularExpression pattern(QStringLiteral("^\\[(\\d+):(\\d{2})(?::(\\d{2}))?\\]") + ecmaWhiteSpaceClass()
                                            + QStringLiteral("*([^\\n\\r\\x{2028}\\x{2029}]*)$"));
    return pattern;
}

// The line's start second, or none when its marker does not read.
std::optional<qint64> markerSeconds(const QRegularExpressionMatch &match)
{
    bool ok = false;
    const qint64 first = match.capturedView(1).toLongLong(&ok);
    // At most 12 digits are accepted, which keeps the multiplication by 3600 below well within 64
    // bits.
    if (!ok || match.capturedView(1).size() > 12)
        return std::nullopt;
    const qint64 second = match.capturedView(2).toLongLong();
    // A third number makes the first one hours: [1:02:03] is 3723. With two numbers the first is
    // minutes and may exceed 59: [75:30] is 4530.
    if (match.hasCaptured(3) && !match.capturedView(3).isEmpty())
        return first * 3600 + second * 60 + match.capturedView(3).toLongLong();
    return first * 60 + second;
}

QList<JournalTranscriptBlock> timedTranscriptBlocks(const std::optional<QString> &timed)
{
    if (!timed || timed->trimmed().isEmpty())
        return {};
    QList<TranscriptPiece> pieces;
    int unmarked = 0;
    for (QStringView rawLine : QStringView(*timed).split(QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch match = transcriptMarker().match(line);
        const std::optional<qint64> sec = match.hasMatch() ? markerSeconds(match) : std::nullopt;
        if (!sec) {
            ++unmarked;
            continue;
        }
        const QString text = match.captured(4).trimmed();
        if (!text.isEmpty())
            pieces.append({sec, text});
    }
    // A text with more unmarked than usable lines isn't treated as timed: three of each passes,
    // three against four doesn't. Marked lines without words count on neither side.
    if (pieces.isEmpty() || unmarked > pieces.size())
        return {};
    TranscriptPacker packer;
    for (const TranscriptPiece &piece : std::as_const(pieces))
        packer.add(piece);
    return packer.finish();
}

bool endsSentence(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'); }

QList<JournalTranscriptBlock> plainTranscriptBlocks(const std::optional<QString> &transcript)
{
    // Collapses each run of white space to one space and trims the ends, so the loop need only
    // look for a single space after a sentence mark.
    const QString text = transcript.value_or(QString()).simplified();
    if (text.isEmpty())
        return {};
    TranscriptPacker packer;
    qsizetype sentenceStart = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        // Needing the space keeps "3.5" whole. In "Go. Now" the space at 3 ends the piece "Go."
        // and the next one starts at 4.
        if (text[i] == QLatin1Char(' ') && endsSentence(text[i - 1])) {
            packer.add({std::nullopt, text.mid(sentenceStart, i - sentenceStart)});
            sentenceStart = i + 1;
        }
    }
    // The rest after the last split; it is never empty, because the simplified text doesn't end in
    // a space.
    packer.add({std::nullopt, text.mid(sentenceStart)});
    return packer.finish();
}

} // namespace

std::optional<JournalTranscriptSegment> JournalTranscriptBlock::segmentAt(qint64 positionSec) const
{
    std::optional<JournalTranscriptSegment> spoken;
    // Relies on segments in ascending order of seconds, as it stops at the first later one. A
    // position before the first segment gives none, and one past the last gives the last.
    for (const JournalTranscriptSegment &segment : segments) {
        if (segment.sec > positionSec)
            break;
        spoken = segment;
    }
    return spoken;
}

QString JournalTranscriptBlock::incipit() const
{
    const QString words = text.simplified();
    if (words.size() <= kIncipitUnits)
        return words;
    QString head = words.left(kIncipitUnits);
    const qsizetype space = head.lastIndexOf(QLatin1Char(' '));
    // Cuts at a word boundary only if more than 28 units remain; otherwise the head keeps its 44
    // units, even when that splits a word.
    if (space > kIncipitMinCut)
        head.truncate(space);
    return head.trimmed() + QChar(0x2026);
}

QString JournalTranscriptBlock::timestampLabel() const
{
    if (!startSec)
        return {};
    const qint64 total = *startSec;
    const qint64 hours = total / 3600;
    const qint64 minutes = (total % 3600) / 60;
    const qint64 seconds = total % 60;
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // Hours appear only when needed: 62 gives "1:02" and 3723 gives "1:02:03".
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QList<JournalTranscriptBlock> buildJournalTranscriptBlocks(const std::optional<QString> &transcript,
                                                           const std::optional<QString> &timedTranscript)
{
    QList<JournalTranscriptBlock> timed = timedTranscriptBlocks(timedTranscript);
    // The plain transcript is used only when the timed one gives no blocks; the two are never
    // mixed.
    if (!timed.isEmpty())
        return timed;
    return plainTranscriptBlocks(transcript);
}

} // namespace lectorio
