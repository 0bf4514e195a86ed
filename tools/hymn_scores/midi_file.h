#pragma once

// A format-0 Standard MIDI File of timed notes on a few channels.

#include <QByteArray>
#include <QList>

namespace hymn_scores {

struct MidiNote {
    double startMs = 0;
    double endMs = 0;
    int pitch = 60;
    int channel = 0;
    int velocity = 80;
};

// Every channel used plays `program` (General MIDI, from 0).
[[nodiscard]] QByteArray midiFile(const QList<MidiNote> &notes, int program, double bpm);

} // namespace hymn_scores
