#pragma once

// A hand-typed public-domain hymn tune: melody and bass as pitches with
// lengths in beats, and one syllable per melody note for every stanza.

#include <QList>
#include <QString>
#include <QStringList>

namespace hymn_scores {

struct TuneNote {
    int pitch = 60; // MIDI note number
    double beats = 1;
};

struct HymnTune {
    QString id;
    QString title;
    QString credit;
    // Sharps above 0, flats below.
    int keyFifths = 0;
    int beatsPerBar = 4;
    // Beats before the first bar line.
    double pickupBeats = 0;
    double bpm = 80;
    int barsPerSystem = 4;
    QList<TuneNote> melody;
    QList<TuneNote> bass;
    // A syllable ending in "-" goes on within its word; "_" holds the one before.
    QList<QStringList> stanzas;
    // Sung syllables of each line of the first stanza, as hymnals give a hymn's metre.
    QList<int> meter;
};

// The tunes the tool knows, by id.
[[nodiscard]] QList<HymnTune> knownTunes();

} // namespace hymn_scores
