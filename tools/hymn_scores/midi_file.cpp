/*
 * Turns notes timed in milliseconds into a one-track MIDI file held in memory. The notes become on
 * and off events at absolute ticks, are sorted, and only then written with the gaps between them;
 * the track is built before the file around it because its header needs its length.
 */
#include "midi_file.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <cmath>

namespace hymn_scores {
namespace {

constexpr int kTicksPerQuarter = 480;

// Seven bits a byte, the highest group first, the top bit set on each but the last. The groups
// come out lowest first, hence the reversal: 480 gives 0x60, then 0x83, written as 83 60.
void appendVariableLength(QByteArray &out, quint32 value)
{
    QByteArray reversed;
    reversed.append(char(value & 0x7F));
    while ((value >>= 7) != 0)
        reversed.append(char((value & 0x7F) | 0x80));
    std::reverse(reversed.begin(), reversed.end());
    out.append(reversed);
}

void appendBigEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

QByteArray midiBytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out.append(char(value & 0xFF));
    return out;
}

struct MidiEvent {
    quint32 tick;
    int order; // note-offs before note-ons at one tick
    QByteArray bytes;
};

} // namespace

QByteArray midiFile(const QList<MidiNote> &notes, int program, double bpm)
{
    // The tempo event is made from the same bpm, so the playing time stays as given: at 96, 625 ms
    // is 480 ticks, one quarter of 625000 microseconds.
    const double ticksPerMs = kTicksPerQuarter * bpm / 60000.0;
    const auto tickOf = [ticksPerMs](double ms) { return quint32(std::lround(ms * ticksPerMs)); };
    QList<MidiEvent> events;
    const quint32 microsPerQuarter = quint32(std::lround(60'000'000.0 / bpm));
    QByteArray tempo("\xFF\x51\x03", 3);
    appendBigEndian(tempo, microsPerQuarter, 3);
    events.push_back({0, 0, tempo});
    QSet<int> channels;
    for (const MidiNote &note : notes)
        channels.insert(note.channel);
    for (const int channel : channels)
        events.push_back({0, 0, midiBytes({0xC0 | channel, program})});
    for (const MidiNote &note : notes) {
        events.push_back({tickOf(note.startMs), 2, midiBytes({0x90 | note.channel, note.pitch, note.velocity})});
        events.push_back({tickOf(note.endMs), 1, midiBytes({0x80 | note.channel, note.pitch, 0})});
    }
    // At one tick the tempo and programs come first, then offs, then ons. An off placed after the
    // on of the same pitch would cut the new note.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent &a, const MidiEvent &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    QByteArray track;
    quint32 last = 0;
    for (const MidiEvent &event : events) {
        // The subtraction is unsigned, so it needs the sorted order.
        appendVariableLength(track, event.tick - last);
        track.append(event.bytes);
        last = event.tick;
    }
    appendVariableLength(track, kTicksPerQuarter);
    // The length is given because the last byte is zero and would end the string early.
    track.append(QByteArray("\xFF\x2F\x00", 3));

    QByteArray file("MThd");
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2);
    appendBigEndian(file, 1, 2);
    appendBigEndian(file, kTicksPerQuarter, 2);
    file.append("MTrk");
    appendBigEndian(file, quint32(track.size()), 4);
    file.append(track);
    return file;
}

} // namespace hymn_scores
