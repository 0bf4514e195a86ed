/*
 * Builds the set of hymn tunes the tool works from and refuses to hand out one whose parts do not
 * line up. Each tune is typed as text: notes() turns pitch tokens into numbers and beats,
 * syllables() splits a stanza at its spaces, and a builder function fills one HymnTune from both.
 * knownTunes() passes every built tune through checked(), so a caller gets either the full list or
 * an exception. No tune is cached: each call parses and checks the text again. The metre is not
 * tested here; lineNotes() does that when the hymnal is written.
 */
#include "hymn_tune.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>
#include <string>

namespace hymn_scores {
namespace {

// "G4:2 F#4 Bb3" → pitches with beats (1 when no ":" is given).
QList<TuneNote> notes(const QString &text)
{
    // Semitones above C within one octave; the single steps from E to F and from B to C are why
    // the letters cannot simply be counted.
    static const QHash<QChar, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // Letter, optional accidental, octave and optional length. The anchors make the whole token
    // match, so a slip such as "H4" or "G4:" is refused instead of being read in part.
    static const QRegularExpression note(QStringLiteral(R"(^([A-G])([#b]?)(-?\d)(?::([\d.]+))?$)"));
    QList<TuneNote> out;
    // Empty parts are dropped, so the space that ends a row of the text, or a doubled one, gives
    // no empty token.
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto match = note.match(token);
        if (!match.hasMatch())
            throw std::invalid_argument("bad note " + token.toStdString());
        // Octave -1 starts at 0, hence the plus one: C4 is 0 + 5 * 12 = 60 and G4 is 67. The
        // accidental is applied afterwards, so Bb3 is 11 + 48 - 1 = 58, and Cb4 would be 59, below
        // C4 although it is written in octave 4.
        int pitch = steps.value(match.captured(1).front()) + (match.captured(3).toInt() + 1) * 12;
        if (match.captured(2) == QLatin1String("#"))
            ++pitch;
        else if (match.captured(2) == QLatin1String("b"))
            --pitch;
        // The length group is empty for a bare pitch, which then lasts one beat: "F#4" gives 66
        // and 1, "G4:2" gives 67 and 2.
        out.push_back({pitch, match.captured(4).isEmpty() ? 1.0 : match.captured(4).toDouble()});
    }
    return out;
}

// The marks stay in the text: a syllable with its "-" and a lone "_" are tokens like the others,
// and each must stand for exactly one melody note.
QStringList syllables(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Four lines of eight notes, with a syllable on every note, so no stanza needs a "_"; the pickup
// keeps its default of 0.
HymnTune oldHundredth()
{
    HymnTune tune;
    tune.id = QStringLiteral("old-hundredth");
    tune.title = QStringLiteral("All People That on Earth Do Dwell");
    tune.credit = QStringLiteral("William Kethe, 1561 · OLD HUNDREDTH, Genevan Psalter, 1551");
    tune.keyFifths = 1;
    tune.beatsPerBar = 4;
    tune.bpm = 96;
    // A line is 2 + 6 + 4 = 12 beats, three bars of four, so a system of this length holds one
    // sung line.
    tune.barsPerSystem = 3;
    tune.meter = {8, 8, 8, 8};
    // Each line: a half note, six quarters, a whole note.
    tune.melody = notes(QStringLiteral("G4:2 G4 F#4 E4 D4 G4 A4 B4:4 "
                                       "B4:2 B4 B4 A4 G4 C5 B4 A4:4 "
                                       "G4:2 A4 B4 A4 G4 E4 F#4 G4:4 "
                                       "D5:2 B4 G4 A4 C5 B4 A4 G4:4"));
    // Each row adds up to 12 beats like the melody's. checked() compares only the totals, 48
    // against 48, so the rows are what shows where a slip sits.
    tune.bass = notes(QStringLiteral("G2:2 E3 D3 C3 B2 E3 D3 G2:4 "
                                     "G3:2 E3 G3 D3 E3 A2 G2 D3:4 "
                                     "E3:2 F#3 G3 D3 E3 C3 D3 G2:4 "
                                     "B2:2 E3 E3 F#3 A2 G2 D3 G2:4"));
    // Every stanza needs 32 tokens. The hyphen belongs to the token before the space: "peo- ple"
    // is two notes and one word, which stanzaLines() joins again.
    tune.stanzas = {
        syllables(QStringLiteral("All peo- ple that on earth do dwell, Sing to the Lord with cheer- ful voice; "
                                 "Him serve with fear, his praise forth tell; Come ye be- fore him and re- joice.")),
        syllables(QStringLiteral("The Lord, ye know, is God in- deed; With- out our aid he did us make; "
                                 "We are his folk, he doth us feed, And for his sheep he doth us take.")),
        syllables(QStringLiteral("O en- ter then his gates with praise, Ap- proach with joy his courts un- to; "
                                 "Praise, laud, and bless his name al- ways, For it is seem- ly so to do.")),
        syllables(QStringLiteral("For why? the Lord our God is good, His mer- cy is for ev- er sure; "
                                 "His truth at all times firm- ly stood, And shall from age to age en- dure.")),
    };
    return tune;
}

// 28 notes in 32 beats: a line of 8 notes takes 9 beats, one of 6 takes 7.
HymnTune ourHelp()
{
    HymnTune tune;
    tune.id = QStringLiteral("our-help");
    tune.title = QStringLiteral("O God, Our Help in Ages Past");
    tune.credit = QStringLiteral("Isaac Watts, 1719 · ST. ANNE, William Croft, 1708");
    tune.keyFifths = 0;
    tune.beatsPerBar = 4;
    // One beat before the first bar line leaves 31: seven full bars of four and a last one of
    // three, which the pickup completes.
    tune.pickupBeats = 1;
    tune.bpm = 84;
    tune.barsPerSystem = 4;
    tune.meter = {8, 6, 8, 6};
    tune.melody = notes(QStringLiteral("G4 E4 A4 G4 C5 C5 B4 C5:2 "
                                       "E4 A4 G4 G4 F#4 G4:2 "
                                       "G4 C5 G4 A4 F4 E4 D4 E4:2 "
                                       "F4 E4 A4 G4 D4 C4:2"));
    // These rows do not break where the melody's do: they hold 9, 8, 8 and 7 beats against 9, 7, 9
    // and 7, and the E3 closing the second row sounds under the first note of the third sung line.
    // Only the total of 32 is compared.
    tune.bass = notes(QStringLiteral("C3 C3:2 E3:2 F3 G3 C3:2 "
                                     "C3 F3 C3 E3 D3 G2:2 E3 "
                                     "A2 E3 F3 D3 C3 B2 A2:2 "
                                     "D3 C3 F3 E3 G2 C3:2"));
    tune.stanzas = {
        syllables(QStringLiteral("O God, our help in a- ges past, Our hope for years to come, "
                                 "Our shel- ter from the storm- y blast, And our e- ter- nal home.")),
        syllables(QStringLiteral("Un- der the sha- dow of thy throne Thy saints have dwelt se- cure; "
                                 "Suf- fi- cient is thine arm a- lone, And our de- fence is sure.")),
        syllables(QStringLiteral("Be- fore the hills in or- der stood, Or earth re- ceived her frame, "
                                 "From ev- er- last- ing thou art God, To end- less years the same.")),
        syllables(QStringLiteral("O God, our help in a- ges past, Our hope for years to come, "
                                 "Be thou our guard while trou- bles last, And our e- ter- nal home.")),
    };
    return tune;
}

// 28 sung syllables on 32 notes: each line has a pair of half-beat notes on a single syllable, so
// the lines take 9, 7, 9 and 7 notes.
HymnTune amazingGrace()
{
    HymnTune tune;
    tune.id = QStringLiteral("amazing-grace");
    tune.title = QStringLiteral("Amazing Grace");
    tune.credit = QStringLiteral("John Newton, 1779 · NEW BRITAIN, American folk melody, 1829");
    tune.keyFifths = 1;
    tune.beatsPerBar = 3;
    // 46 beats in all: this one, then 15 full bars of three. Unlike in ourHelp(), the last bar is
    // full and the pickup is not taken out of it.
    tune.pickupBeats = 1;
    tune.bpm = 92;
    tune.barsPerSystem = 4;
    tune.meter = {8, 6, 8, 6};
    // D5:5 is longer than a bar: it fills one bar and two beats of the next, and the B4 after it
    // takes the last beat, leading into the third sung line.
    tune.melody = notes(QStringLiteral("D4 G4:2 B4:0.5 G4:0.5 B4:2 A4 G4:2 E4 D4:2 D4 G4:2 B4:0.5 G4:0.5 B4:2 A4 D5:5 "
                                       "B4 D5:2 B4:0.5 G4:0.5 B4:2 A4 G4:2 E4 D4:2 D4 G4:2 B4:0.5 G4:0.5 B4:2 A4 G4:3"));
    // Rows of 24 and 22 beats, as in the melody, but with far fewer notes. The voices must share a
    // length, not a count; syllables are counted against the melody alone.
    tune.bass = notes(QStringLiteral("D3 G2:3 G2:3 C3:3 G2:3 B2:3 G2:2 D3 D3:5 "
                                     "G2 G2:3 G2:2 D3 C3:3 G2:2 B2 E3:3 D3:3 G2:3"));
    // "_" holds the syllable before it over the next note.
    tune.stanzas = {
        syllables(QStringLiteral("A- maz- ing _ grace! how sweet the sound, That saved a _ wretch like me! "
                                 "I once was _ lost, but now am found, Was blind, but _ now I see.")),
        syllables(QStringLiteral("'Twas grace that _ taught my heart to fear, And grace my _ fears re- lieved; "
                                 "How pre- cious _ did that grace ap- pear The hour I _ first be- lieved!")),
        syllables(QStringLiteral("Through ma- ny _ dan- gers, toils and snares, I have al- _ rea- dy come; "
                                 "'Tis grace hath _ brought me safe thus far, And grace will _ lead me home.")),
        syllables(QStringLiteral("The Lord has _ prom- ised good to me, His word my _ hope se- cures; "
                                 "He will my _ shield and por- tion be, As long as _ life en- dures.")),
    };
    return tune;
}

// Each line fills four bars of four, so the 48 notes make 64 beats and a system holds one line.
// The notes to a line vary: 12, 13, 13 and 10.
HymnTune holyHolyHoly()
{
    HymnTune tune;
    tune.id = QStringLiteral("holy-holy-holy");
    tune.title = QStringLiteral("Holy, Holy, Holy");
    tune.credit = QStringLiteral("Reginald Heber, 1826 · NICAEA, John B. Dykes, 1861");
    tune.keyFifths = 2;
    tune.beatsPerBar = 4;
    tune.bpm = 100;
    tune.barsPerSystem = 4;
    // Counted on the first stanza without its holds: its first line has 12 notes but 11 syllables,
    // since "Lord" is held over a second note. Other stanzas may sing more, such as 12 in the
    // second's first line; only their token count is checked.
    tune.meter = {11, 12, 12, 10};
    tune.melody = notes(QStringLiteral("D4 D4 F#4 F#4 A4:2 A4:2 B4 B4 B4 B4 A4:2 F#4:2 "
                                       "A4 A4 A4 A4 D5 D5 D5 C#5 B4 A4 B4 C#5 A4:4 "
                                       "D4 D4 F#4 F#4 A4:2 A4:2 B4 B4 B4 B4 A4 A4 F#4:2 "
                                       "A4:2 D5 D5 C#5:2 B4:2 A4 G4 F#4 E4 D4:4"));
    tune.bass = notes(QStringLiteral("D3:4 F#3:2 D3:2 G3:2 G2:2 D3:2 D3:2 "
                                     "A2:4 D3:2 F#3 A2 G2:2 A2:2 D3:4 "
                                     "D3:4 F#3:2 D3:2 G3:2 E3:2 D3:2 D3:2 "
                                     "F#3:2 B2:2 A2:2 G2:2 A2:2 A2:2 D3:4"));
    // Lines a stanza sings with fewer syllables hold one over the next note ("_").
    tune.stanzas = {
        syllables(QStringLiteral("Ho- ly, ho- ly, ho- ly! Lord _ God Al- might- y! "
                                 "Ear- ly in the morn- ing _ our song shall rise to thee; "
                                 "Ho- ly, ho- ly, ho- ly! mer- ci- ful and might- _ y! "
                                 "God in three Per- sons, bless- ed Trin- i- ty!")),
        syllables(QStringLiteral("Ho- ly, ho- ly, ho- ly! all the saints a- dore thee, "
                                 "Cast- ing down their gold- en crowns a- round the glass- y sea; "
                                 "Cher- u- bim and ser- a- phim fall- ing down be- fore thee, "
                                 "Which wert, and art, and ev- er- more shalt be.")),
        syllables(QStringLiteral("Ho- ly, ho- ly, ho- ly! though the dark- ness hide thee, "
                                 "Though the eye of sin- ful man thy glo- ry may not see; "
                                 "On- ly thou art ho- ly; there is none be- side _ thee, "
                                 "Per- fect in power, in love, and pu- ri- ty.")),
        syllables(QStringLiteral("Ho- ly, ho- ly, ho- ly! Lord _ God Al- might- y! "
                                 "All thy works shall praise thy name, in earth, and sky, and sea; "
                                 "Ho- ly, ho- ly, ho- ly! mer- ci- ful and might- _ y! "
                                 "God in three Per- sons, bless- ed Trin- i- ty!")),
    };
    return tune;
}

// Every line is 8 notes in 9 beats, the length of a three-bar system, and begins on the last beat
// of a bar.
HymnTune olivesBrow()
{
    HymnTune tune;
    // The id becomes the tune's folder name as well as its id in hymnal.json, so it must be unique
    // and usable in a path.
    tune.id = QStringLiteral("tis_midnight-olive_brow");
    tune.title = QStringLiteral("'Tis Midnight, and on Olive's Brow");
    tune.credit = QStringLiteral("William B. Tappan, 1822 · OLIVE'S BROW, William B. Bradbury, 1853");
    // Three flats, but notes() knows no key: each flat is typed out, and the plain A4 in the
    // second line is a natural, a semitone above the key's Ab.
    tune.keyFifths = -3;
    tune.beatsPerBar = 3;
    // 36 beats less this one is 35: eleven full bars of three and a last one of two, which the
    // pickup completes.
    tune.pickupBeats = 1;
    tune.bpm = 84;
    tune.barsPerSystem = 3;
    tune.meter = {8, 8, 8, 8};
    tune.melody = notes(QStringLiteral("Bb4 Eb5 D5 C5 Bb4 C5 Ab4 G4:2 "
                                       "G4 Ab4 Bb4 C5 D5 C5 A4 Bb4:2 "
                                       "Bb4 Eb5 Eb5 D5 C5 Bb4 Ab4 G4:2 "
                                       "Bb4 Ab4 G4 F4 G4 Ab4 F4 Eb4:2"));
    // Rows of 10, 9, 9 and 8 beats; the G2 closing the first already sounds under the opening note
    // of the second sung line.
    tune.bass = notes(QStringLiteral("Eb3 Eb3:3 Eb3:2 F3 Eb3:2 G2 "
                                     "Ab2:3 Bb2 C3 F3 Bb2:2 D3 "
                                     "Eb3:2 Bb2 Ab2 G2 F2 C3:2 D3 "
                                     "F3 Eb3 D3 Eb3 C3 Bb2 Eb3:2"));
    // The number of stanzas is free, as each is checked by itself. An apostrophe is part of its
    // syllable, as in "f'ring".
    tune.stanzas = {
        syllables(QStringLiteral("'Tis mid- night, and on Ol- ive's brow The star is dimmed that late- ly shone; "
                                 "'Tis mid- night, in the gar- den now, The suf- f'ring Sav- ior prays a- lone.")),
        syllables(QStringLiteral("'Tis mid- night, and from all re- moved, The Sav- ior wres- tles lone with fears; "
                                 "E'en that dis- ci- ple whom he loved Heeds not his Mas- ter's grief and tears.")),
        syllables(QStringLiteral("'Tis mid- night, and for oth- ers' guilt The Man of Sor- rows weeps in blood; "
                                 "Yet he that hath in an- guish knelt Is not for- sak- en by his God.")),
    };
    return tune;
}

// A voice with no notes gives 0. Halves add up exactly in a double, but a length such as 0.1 would
// not, which is why checked() compares with a tolerance.
double beatsOf(const QList<TuneNote> &voice)
{
    double beats = 0;
    for (const TuneNote &note : voice)
        beats += note.beats;
    return beats;
}

// A typing slip would shift every later syllable or voice: refuse the tune.
HymnTune checked(HymnTune tune)
{
    // performance() starts both voices together in each pass, so unequal lengths would leave one
    // sounding alone at the end.
    if (std::abs(beatsOf(tune.melody) - beatsOf(tune.bass)) > 1e-9)
        throw std::invalid_argument(tune.id.toStdString() + ": melody and bass differ in length");
    // Holds count here: in amazingGrace() 28 sung syllables and 4 "_" meet 32 notes.
    for (const QStringList &stanza : tune.stanzas)
        if (stanza.size() != tune.melody.size())
            throw std::invalid_argument(tune.id.toStdString() + ": a stanza has " + std::to_string(stanza.size()) +
                                        " syllables for " + std::to_string(tune.melody.size()) + " notes");
    return tune;
}

} // namespace

// The order matters: sampleHymnal() numbers the hymns by it, so olivesBrow() is 1 and a new tune
// put first would renumber the rest. The first tune to fail its check throws, and no list is
// returned.
QList<HymnTune> knownTunes()
{
    return {checked(olivesBrow()), checked(oldHundredth()), checked(ourHelp()), checked(amazingGrace()),
            checked(holyHolyHoly())};
}

} // namespace hymn_scores
