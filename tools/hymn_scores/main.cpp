// Makes the public-domain hymn scores: for each known tune, its engraved
// SVG, its score map, and a piano and an organ recording of every stanza
// (MIDI rendered by FluidSynth, encoded by sox at the length the map names);
// and hymnal.json, the tunes' words as one hymnal.
//
//   hymn_scores --out DIR --fluidsynth PATH --soundfont SF2 --sox PATH
//               --music-font TTF --text-font TTF

#include "hymn_tune.h"
#include "midi_file.h"
#include "sample_hymnal.h"
#include "score_engraving.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <tuple>

using namespace hymn_scores;

namespace {

struct Tools {
    QString fluidsynth;
    QString soundfont;
    QString sox;
};

// Replaces an existing file. The folder must exist already, and a short write counts as a failure.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Runs a tool to its end and throws unless it exits with 0. A program that cannot start, one that
// crashes and one that takes more than five minutes all end in the same exception; the tool's
// error output goes straight to this program's.
void run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(300'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + " failed: " + arguments.join(' ')).toStdString());
}

// Lists the notes pass by pass, the melody before the bass, so they are not in time order;
// midiFile() sorts them. The melody is louder, 92 against 72, and has its own channel.
QList<MidiNote> performance(const HymnTune &tune, const PassTiming &timing)
{
    QList<MidiNote> notes;
    for (int pass = 0; pass < timing.passes; ++pass) {
        const double offset = timing.passStartMs(pass);
        for (const auto &[voice, channel, velocity] :
             {std::tuple{&tune.melody, 0, 92}, std::tuple{&tune.bass, 1, 72}}) {
            // Both voices start again from the pass's offset. With a beat of 625 ms, a two-beat
            // note at beat 0 sounds from 0 to 1210 and the next starts at 1250, so a note must
            // last longer than 40 ms.
            double beat = 0;
            for (const TuneNote &note : *voice) {
                // Each note lets go just before the next, so repeated notes sound twice.
                notes.push_back({offset + beat * timing.beatMs, offset + (beat + note.beats) * timing.beatMs - 40,
                                 note.pitch, channel, velocity});
                beat += note.beats;
            }
        }
    }
    return notes;
}

void recording(const Tools &tools, const QList<MidiNote> &notes, const HymnTune &tune, const PassTiming &timing,
               int program, const QString &mp3Path)
{
    // The MIDI and WAV files live in a folder that is deleted when this goes out of scope, also
    // when a step throws.
    QTemporaryDir work;
    const QString midi = work.filePath("performance.mid");
    const QString wav = work.filePath("performance.wav");
    writeFile(midi, midiFile(notes, program, tune.bpm));
    // -ni turns off MIDI input and the shell, which would otherwise wait for commands; -F renders
    // to the file instead of playing.
    run(tools.fluidsynth, {"-ni", "-q", "-g", "0.7", "-r", "44100", "-F", wav, tools.soundfont, midi});
    const QString seconds = QString::number(double(timing.audioMs) / 1000.0, 'f', 3);
    // The effects run in this order: five seconds of silence are added before the cut, so a
    // rendering that ends up to that much early still reaches the full length, and the fade then
    // covers the last 1.5 seconds of it.
    run(tools.sox, {wav, "-C", "128", mp3Path, "pad", "0", "5", "trim", "0", seconds, "fade", "t", "0", seconds, "1.5"});
}

void make(const HymnTune &tune, const QString &folder, const Tools &tools, const QString &music, const QString &text)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    // One timing serves the engraving and both recordings, so they work from the same passes and
    // beats.
    const PassTiming timing = PassTiming::of(tune);
    const EngravedScore score = engrave(tune, timing, music, text);
    writeFile(folder + "/score.svg", score.svg);
    writeFile(folder + "/score.map.json", QByteArray::fromStdString(score.map.dump()));
    const QList<MidiNote> notes = performance(tune, timing);
    // Programs count from 0: 0 is the grand piano, 19 the church organ.
    recording(tools, notes, tune, timing, 0, folder + "/piano.mp3");
    recording(tools, notes, tune, timing, 19, folder + "/organ.mp3");
    std::printf("[hymn_scores] %s: %d passes, %lld ms\n", qPrintable(tune.id), timing.passes,
                static_cast<long long>(timing.audioMs));
}

QString familyOf(const QString &fontPath)
{
    // A font that fails to load has the id -1, which yields no families and so ends in the
    // exception.
    const int id = QFontDatabase::addApplicationFont(fontPath);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw std::runtime_error("cannot load font " + fontPath.toStdString());
    return families.front();
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application is built, which picks its platform then; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption out("out", "output folder", "dir");
    const QCommandLineOption fluidsynth("fluidsynth", "fluidsynth", "path");
    const QCommandLineOption soundfont("soundfont", "General MIDI sound font", "sf2");
    const QCommandLineOption sox("sox", "sox", "path");
    const QCommandLineOption musicFont("music-font", "music font", "ttf");
    const QCommandLineOption textFont("text-font", "lyric font", "ttf");
    parser.addOptions({out, fluidsynth, soundfont, sox, musicFont, textFont});
    parser.process(app);
    try {
        const Tools tools{parser.value(fluidsynth), parser.value(soundfont), parser.value(sox)};
        const QString music = familyOf(parser.value(musicFont));
        const QString text = familyOf(parser.value(textFont));
        for (const HymnTune &tune : knownTunes())
            make(tune, parser.value(out) + "/" + tune.id, tools, music, text);
        // Comes last: make() has created the output folder along with the tune folders, and
        // writeFile() creates none.
        writeFile(parser.value(out) + "/hymnal.json", sampleHymnal(knownTunes()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "[hymn_scores] %s\n", error.what());
        return 1;
    }
    return 0;
}
