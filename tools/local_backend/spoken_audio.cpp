/*
 * Turns a list of texts into one MP3 with a time span for each text by running espeak-ng, soxi and
 * sox as child processes, and keeps the results on disk. cachedRecording answers from the kept
 * files when they fit the texts asked for; otherwise it has speakInOrder make the recording in a
 * work folder, then writes the MP3 and its spans. Each of these steps blocks the calling thread,
 * and a program or write that fails ends the call with a std::runtime_error. trimSpokenCache works
 * apart from them, on nothing but the files' sizes and times.
 */
#include "spoken_audio.h"

#include "http_message.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lectorio::local {
namespace {

constexpr int kProgramTimeoutMs = 120'000;

// Arguments go to the program as a list, so no shell splits or expands them. Standard output is
// the result, and standard error only shows up in the exception's message.
QByteArray run(const QString &program, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw std::runtime_error(program.toStdString() + " could not be started (is it installed?)");
    if (!input.isEmpty())
        process.write(input);
    // A program that reads its standard input to the end, as espeak-ng does here, needs the end of
    // input to finish. The channel is closed even when there was no input.
    process.closeWriteChannel();
    // The exit code means something only after a normal exit, so a crash is tested first. A
    // program still running at the timeout is killed when `process` is destroyed.
    if (!process.waitForFinished(kProgramTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

} // namespace

qint64 measuredDurationMs(const QString &path)
{
    bool ok = false;
    // soxi prints seconds as a decimal number and a line break: "2.345\n" is trimmed, read as
    // 2.345 and rounded to 2345 ms.
    const double seconds = QString::fromLatin1(run(QStringLiteral("soxi"), {QStringLiteral("-D"), path})).trimmed().toDouble(&ok);
    if (!ok)
        throw std::runtime_error("sox could not measure " + path.toStdString());
    return std::llround(seconds * 1000.0);
}

SpokenRecording speakInOrder(const QStringList &texts, const QString &workFolder)
{
    if (texts.isEmpty())
        throw std::runtime_error("nothing to speak");
    if (!QDir().mkpath(workFolder))
        throw std::runtime_error("cannot make " + workFolder.toStdString());
    const QDir work(workFolder);
    SpokenRecording recording;
    QStringList joined;
    qint64 at = 0;
    // `at` is the running end of the speech so far. Parts of 1200 ms and 800 ms give the spans {0,
    // 1200} and {1200, 2000}, so the spans touch and follow the order of the texts.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString wav = work.filePath(QStringLiteral("part-%1.wav").arg(i));
        // simplified() turns line breaks and runs of spaces into single spaces, so a text reaches
        // espeak-ng as one line, ended by the added line break.
        run(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en"), QStringLiteral("--stdin"),
                                          QStringLiteral("-w"), wav},
            texts[i].simplified().toUtf8() + '\n');
        const qint64 length = measuredDurationMs(wav);
        recording.spans.push_back({at, at + length});
        at += length;
        joined.push_back(wav);
    }
    const QString mp3 = work.filePath(QStringLiteral("joined.mp3"));
    // sox joins its inputs in the order given and takes the last name as the output; -C stands
    // right before that name because it is an option of the output.
    run(QStringLiteral("sox"), joined + QStringList{QStringLiteral("-C"), QStringLiteral("64"), mp3});
    QFile file(mp3);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + mp3.toStdString());
    recording.mp3 = file.readAll();
    // Measured anew rather than taken from `at`, since encoding can change the length a little;
    // the last span's end need not equal durationMs.
    recording.durationMs = measuredDurationMs(mp3);
    for (const QString &path : joined)
        QFile::remove(path);
    file.close();
    QFile::remove(mp3);
    return recording;
}

SpokenRecording cachedRecording(const QString &folder, const QString &stem, const QStringList &texts)
{
    const QDir dir(folder);
    QFile mp3(dir.filePath(stem + QStringLiteral(".mp3")));
    QFile spans(dir.filePath(stem + QStringLiteral(".spans.json")));
    if (mp3.open(QIODevice::ReadOnly) && spans.open(QIODevice::ReadOnly)) {
        // With exceptions turned off, damaged JSON gives a discarded value, which is no object, so
        // the chapter is spoken again instead of failing.
        const Json kept = Json::parse(spans.readAll().toStdString(), nullptr, false);
        if (kept.is_object() && kept.value("spans", Json()).is_array()) {
            SpokenRecording recording;
            recording.mp3 = mp3.readAll();
            recording.durationMs = kept.value("durationMs", qint64(0));
            for (const Json &span : kept["spans"])
                recording.spans.push_back({span.at(0).get<qint64>(), span.at(1).get<qint64>()});
            // The kept spans count only when there is one for each text: 30 spans for 31 texts
            // fall through to a new recording.
            if (recording.spans.size() == texts.size())
                return recording;
        }
    }
    mp3.close();
    spans.close();
    SpokenRecording recording = speakInOrder(texts, dir.filePath(stem + QStringLiteral(".work")));
    QDir(dir.filePath(stem + QStringLiteral(".work"))).removeRecursively();
    Json kept{{"durationMs", recording.durationMs}, {"spans", Json::array()}};
    for (const SpokenSpan &span : recording.spans)
        kept["spans"].push_back(Json::array({span.startMs, span.endMs}));
    // The spans last, so a recording is kept only with them.
    for (const auto &[path, bytes] : {std::pair{mp3.fileName(), recording.mp3},
                                      std::pair{spans.fileName(), QByteArray::fromStdString(kept.dump())}}) {
        // QSaveFile writes to a temporary file and renames it on commit, so a reader finds the
        // former file or the whole new one. Without a commit the temporary file is dropped.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error("cannot write " + path.toStdString());
    }
    return recording;
}

} // namespace lectorio::local

namespace lectorio::local {

// An entry is an MP3 together with its spans file, and its age is the MP3's modification time, so
// reading a recording does not make it younger. With entries of 400, 500 and 300 bytes from oldest
// to newest and a cap of 1000, the total of 1200 falls to 800 after the first removal and the rest
// stay.
void trimSpokenCache(const QString &root, qint64 capBytes)
{
    struct Kept {
        QString mp3;
        qint64 bytes = 0;
        QDateTime at;
    };
    QList<Kept> kept;
    qint64 total = 0;
    for (QDirIterator it(root, {QStringLiteral("*.mp3")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo mp3(it.next());
        const QFileInfo spans(mp3.absolutePath() + u'/' + mp3.completeBaseName() + QStringLiteral(".spans.json"));
        const Kept entry{mp3.absoluteFilePath(), mp3.size() + (spans.exists() ? spans.size() : 0), mp3.lastModified()};
        total += entry.bytes;
        kept.append(entry);
    }
    // The oldest go first: a chapter asked again is spoken again.
    std::sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) { return a.at < b.at; });
    for (const Kept &entry : kept) {
        if (total <= capBytes)
            break;
        QFile::remove(entry.mp3);
        QFile::remove(entry.mp3.chopped(4) + QStringLiteral(".spans.json"));
        total -= entry.bytes;
    }
}

} // namespace lectorio::local
