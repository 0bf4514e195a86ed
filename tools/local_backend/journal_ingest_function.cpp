/*
 * Answers "journal-ingest" calls without any model: the output is computed from a timed transcript
 * by fixed text rules. The registered handler checks the caller and the body, then either returns
 * a quiz at once or finds a transcript, by video id or by the digest of a stored recording.
 * streamedIngest wraps the output of journalIngestOutput in a list of server-sent events. The same
 * transcript therefore gives the same events on each call.
 */
#include "journal_ingest_function.h"

#include "local_backend.h"
#include "sqlite_db.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace lectorio::local {
namespace {

// A video whose stream ends before its result, for the client's fallback.
const QString kCutStreamVideo = QStringLiteral("cut-stream");
// Bytes of the summary's JSON text in one delta event; the last piece may be shorter.
constexpr int kDeltaSize = 24;
// In bytes: a recording of 1023 is refused with 422, one of 1024 is accepted.
constexpr qsizetype kShortestAudio = 1024;

// Stands in when a recording has no registered transcript, and for the cut-stream video. It names
// Romans 8:28, so its output has a main text and a reference at 6 seconds.
const QString kDefaultSermon = QStringLiteral(
    "[0:00] We know that all things work together for good to them that love God.\n"
    "[0:06] Paul writes this in Romans 8:28 to people who suffered.\n"
    "[0:12] The purpose of God is not broken by our trouble.\n"
    "[0:18] So we may trust him with the day in front of us.");

QList<JournalTranscriptLine> transcriptLines(const QString &timed)
{
    // Minutes may have any number of digits, seconds exactly two: "[1:05] Grace" becomes 65 and
    // "Grace". A line of another shape is dropped, so it reaches neither the plain transcript nor
    // the summary.
    static const QRegularExpression line(QStringLiteral("^\\[(\\d+):(\\d{2})\\]\\s*(.*)$"));
    QList<JournalTranscriptLine> lines;
    for (const QString &raw : timed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(raw.trimmed());
        if (match.hasMatch())
            lines.push_back({match.captured(1).toInt() * 60 + match.captured(2).toInt(), match.captured(3).trimmed()});
    }
    return lines;
}

std::string utf8(const QString &text) { return text.toStdString(); }

QString plainTranscript(const QList<JournalTranscriptLine> &lines)
{
    QStringList texts;
    for (const JournalTranscriptLine &line : lines)
        texts << line.text;
    return texts.join(QLatin1Char(' '));
}

// Capture 1 holds the whole reference, with a leading book number and a verse range when present,
// as in "1 Corinthians 13:4-7". The range takes a hyphen or an en dash. A book outside this list
// is not found, which affects both the summary and the quiz.
const QRegularExpression &namedReference()
{
    static const QRegularExpression reference(
        QStringLiteral("\\b((?:[1-3] )?(?:Genesis|Exodus|Psalms?|Proverbs|Isaiah|Jeremiah|Matthew|Mark|Luke|John|Acts|Romans|"
                       "Corinthians|Galatians|Ephesians|Philippians|Hebrews|James|Peter|Revelation) \\d+:\\d+(?:[-\u2013]\\d+)?)"));
    return reference;
}

// A short link carries the id as the first path segment, other links in the "v" parameter. Without
// either the result is empty.
QString youtubeVideoIdOf(const QString &link)
{
    const QUrl url(link.trimmed());
    const QString host = url.host().toLower();
    if (host.endsWith(QLatin1String("youtu.be")))
        return url.path().section(QLatin1Char('/'), 1, 1);
    return QUrlQuery(url).queryItemValue(QStringLiteral("v"));
}

// The blank line ends the event. dump() without an indent escapes line breaks inside strings, so
// an event stays on its single "data:" line.
QByteArray eventLine(const Json &event) { return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n"; }

Json errorAnswer(int status, const Json &body) { return Json{{"status", status}, {"body", body}}; }

// The phases, the transcript's report, the summary in small pieces with
// keep-alives between them, then the result (unless the stream is cut).
Json streamedIngest(const QString &source, const QString &timed, bool cut)
{
    // The deltas spell out the summary without the two transcripts, which would repeat the whole
    // text; the full output travels only in the closing result event.
    const Json output = journalIngestOutput(timed);
    Json summary = output;
    summary.erase("transcript");
    summary.erase("transcript_timed");
    const std::string text = summary.dump();
    const QString transcript = plainTranscript(transcriptLines(timed));
    Json chunks = Json::array();
    const auto add = [&chunks](const Json &event) { chunks.push_back(eventLine(event).toStdString()); };
    add({{"type", "phase"}, {"phase", "transcript"}, {"source", utf8(source)}});
    add({{"type", "transcript"},
         {"preview", utf8(transcript.left(200))},
         {"words", transcript.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()}});
    add({{"type", "phase"}, {"phase", "gate"}});
    add({{"type", "phase"}, {"phase", "summary"}});
    // A text of 100 bytes gives four pieces of 24 and one of 4. A ping follows each tenth piece,
    // so 240 bytes give ten deltas and one ping after the last.
    for (std::size_t at = 0, piece = 0; at < text.size(); at += kDeltaSize, ++piece) {
        add({{"type", "delta"}, {"text", text.substr(at, kDeltaSize)}});
        if (piece % 10 == 9)
            add({{"type", "ping"}});
    }
    // A cut stream stops after the deltas and still has status 200, so a client can notice only by
    // the absent result.
    if (!cut)
        add({{"type", "result"}, {"status", 200}, {"body", {{"output", output}}}});
    return Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 0}, {"chunks", chunks}};
}

} // namespace

Json journalIngestOutput(const QString &timedTranscript)
{
    const QList<JournalTranscriptLine> lines = transcriptLines(timedTranscript);
    const QString transcript = plainTranscript(lines);
    Json references = Json::array();
    Json named = Json::array();
    // Keeps the references in order of first mention and without repeats. The first one also
    // becomes the main text and the title, and a repeated one keeps the time and gloss of the line
    // where it first stood.
    QStringList seen;
    for (const JournalTranscriptLine &line : lines) {
        QRegularExpressionMatchIterator found = namedReference().globalMatch(line.text);
        while (found.hasNext()) {
            const QString ref = found.next().captured(1);
            if (seen.contains(ref))
                continue;
            seen << ref;
            named.push_back(utf8(ref));
            references.push_back({{"ref", utf8(ref)}, {"type", "quoted"}, {"gloss", utf8(line.text.left(80))},
                                  {"timestamp", line.seconds}});
        }
    }
    Json keyPoints = Json::array();
    // Starts at the second line and takes up to three lines of at least five words; shorter ones
    // are passed over.
    for (qsizetype i = 1; i < lines.size() && keyPoints.size() < 3; ++i)
        if (lines[i].text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 5)
            keyPoints.push_back(utf8(lines[i].text));
    Json themes = Json::array();
    // The themes come in the order of this list, not of the transcript, and match inside longer
    // words: "beloved" counts as love. The default sermon gives Love and Purpose.
    for (const char *theme : {"love", "grace", "faith", "hope", "purpose", "salvation"})
        if (transcript.contains(QLatin1String(theme), Qt::CaseInsensitive)) {
            QString word = QString::fromLatin1(theme);
            word[0] = word[0].toUpper();
            themes.push_back(utf8(word));
        }
    const QString firstWords = transcript.section(QLatin1Char(' '), 0, 4);
    // "On Romans 8:28" when a reference was found, otherwise the first five words. An empty
    // transcript leaves the title empty.
    const QString title = seen.isEmpty() ? firstWords : QStringLiteral("On ") + seen.first();
    QStringList opening;
    for (qsizetype i = 0; i < lines.size() && i < 2; ++i)
        opening << lines[i].text;
    return Json{{"title", utf8(title)},
                {"summary", utf8(opening.join(QLatin1Char(' ')))},
                {"key_points", keyPoints},
                {"scripture_references", named},
                {"themes", themes},
                {"application", utf8(lines.isEmpty() ? QString() : lines.constLast().text)},
                {"main_text", utf8(seen.isEmpty() ? QString() : seen.first())},
                {"references", references},
                {"transcript", utf8(transcript)},
                {"transcript_timed", utf8(timedTranscript.trimmed())}};
}

Json journalQuizOutput(const QString &transcript)
{
    QStringList refs;
    QRegularExpressionMatchIterator found = namedReference().globalMatch(transcript);
    while (found.hasNext())
        if (const QString ref = found.next().captured(1); !refs.contains(ref))
            refs << ref;
    const QStringList fillers{QStringLiteral("Genesis 1:1"), QStringLiteral("Psalm 23:1"), QStringLiteral("Isaiah 40:31"),
                              QStringLiteral("Matthew 5:3")};
    const QStringList words = transcript.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Json questions = Json::array();
    for (int i = 0; i < 3; ++i) {
        // Found references are used first, then the filler at the same position: with only Romans
        // 8:28 found, the second question's answer is Psalm 23:1.
        const QString answer = i < refs.size() ? refs[i] : fillers[i];
        Json options = Json::array({utf8(answer)});
        // The answer is already in first place, which is why its index below is 0. Skipping it
        // among the four fillers still leaves at least three, so there are four different options.
        for (const QString &filler : fillers)
            if (filler != answer && options.size() < 4)
                options.push_back(utf8(filler));
        // The explanation takes twelve words from word 0, 8 or 16, so neighbours overlap by four;
        // past the end of a short transcript it is empty.
        questions.push_back({{"question", utf8(QStringLiteral("Which passage belongs to the sermon's point %1?").arg(i + 1))},
                             {"options", options},
                             {"answer", 0},
                             {"explanation", utf8(words.mid(i * 8, 12).join(QLatin1Char(' ')))},
                             {"ref", utf8(answer)}});
    }
    return Json{{"questions", questions}};
}

void registerJournalIngestFunction(LocalBackend &backend)
{
    // The handler keeps a reference to the backend, which must outlive it.
    backend.setDefaultFunctionHandler(QStringLiteral("journal-ingest"), [&backend](const Json &body, const QString &userId) -> Json {
        if (userId.isEmpty())
            return errorAnswer(401, {{"error", "Sign in to use Journal AI features."}});
        // value() throws on JSON that is not an object, so this check has to precede the reads
        // below.
        if (!body.is_object())
            return errorAnswer(400, {{"error", "A JSON body is required"}});
        // The quiz works on the transcript sent in the body and returns plain JSON, before any
        // source or recording is looked at.
        if (body.value("mode", std::string()) == "quiz")
            return Json{{"status", 200},
                        {"body", {{"output", journalQuizOutput(QString::fromStdString(body.value("transcript", std::string())))}}}};
        const QString source = QString::fromStdString(body.value("source", std::string()));
        if (source == QLatin1String("youtube")) {
            const QString id = youtubeVideoIdOf(QString::fromStdString(body.value("youtube_url", std::string())));
            const std::optional<QString> timed = backend.journalTranscript(id);
            // An unknown video is an error, unlike an unknown recording, which falls back to the
            // default sermon. The cut-stream id passes even without a transcript.
            if (!timed && id != kCutStreamVideo)
                return errorAnswer(500, {{"error", "No transcript for this video"}, {"detail", utf8(id)}});
            return streamedIngest(source, timed.value_or(kDefaultSermon), id == kCutStreamVideo);
        }
        const QString path = QString::fromStdString(body.value("storage_path", std::string()));
        // Only the caller's own folder of the bucket.
        if (path.section(QLatin1Char('/'), 0, 0) != userId)
            return errorAnswer(403, {{"error", "This recording belongs to someone else"}});
        const auto rows = backend.database().query(
            QStringLiteral("SELECT data FROM storage_objects WHERE bucket = 'journal-audio' AND name = ?"), {path});
        // A row whose data is not a blob counts as not found; std::get below would throw on it.
        if (rows.isEmpty() || !std::holds_alternative<QByteArray>(rows[0][0]))
            return errorAnswer(404, {{"error", "The recording was not found"}, {"detail", utf8(path)}});
        const QByteArray audio = std::get<QByteArray>(rows[0][0]);
        if (audio.size() < kShortestAudio)
            return errorAnswer(422, {{"error", "The recording is too short to summarize."}});
        // The key is the lower-case hex digest of the bytes, so the same audio finds its
        // transcript under any path.
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(audio, QCryptographicHash::Sha256).toHex());
        return streamedIngest(source, backend.journalTranscript(digest).value_or(kDefaultSermon), false);
    });
}

} // namespace lectorio::local
