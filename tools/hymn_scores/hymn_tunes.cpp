#include "hymn_tune.h"

#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace hymn_scores {
namespace {

// "G4:2 F#4 Bb3" → pitches with beats (1 when no ":" is given).
QList<TuneNote> notes(const QString &text)
{
    static const QHash<QChar, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    static const QRegularExpression note(QStringLiteral(R"(^([A-G])([#b]?)(-?\d)(?::([\d.]+))?$)"));
    QList<TuneNote> out;
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto match = note.match(token);
        if (!match.hasMatch())
            throw std::invalid_argument("bad note " + token.toStdString());
        int pitch = steps.value(match.captured(1).front()) + (match.captured(3).toInt() + 1) * 12;
        if (match.captured(2) == QLatin1String("#"))
            ++pitch;
        else if (match.captured(2) == QLatin1String("b"))
            --pitch;
        out.push_back({pitch, match.captured(4).isEmpty() ? 1.0 : match.captured(4).toDouble()});
    }
    return out;
}

QStringList syllables(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

HymnTune oldHundredth()
{
    HymnTune tune;
    tune.id = QStringLiteral("old-hundredth");
    tune.title = QStringLiteral("All People That on Earth Do Dwell");
    tune.credit = QStringLiteral("William Kethe, 1561 · OLD HUNDREDTH, Genevan Psalter, 1551");
    tune.keyFifths = 1;
    tune.beatsPerBar = 4;
    tune.bpm = 96;
    tune.barsPerSystem = 3;
    // Each line: a half note, six quarters, a whole note.
    tune.melody = notes(QStringLiteral("G4:2 G4 F#4 E4 D4 G4 A4 B4:4 "
                                       "B4:2 B4 B4 A4 G4 C5 B4 A4:4 "
                                       "G4:2 A4 B4 A4 G4 E4 F#4 G4:4 "
                                       "D5:2 B4 G4 A4 C5 B4 A4 G4:4"));
    tune.bass = notes(QStringLiteral("G2:2 E3 D3 C3 B2 E3 D3 G2:4 "
                                     "G3:2 E3 G3 D3 E3 A2 G2 D3:4 "
                                     "E3:2 F#3 G3 D3 E3 C3 D3 G2:4 "
                                     "B2:2 E3 E3 F#3 A2 G2 D3 G2:4"));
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

} // namespace

QList<HymnTune> knownTunes() { return {oldHundredth()}; }

} // namespace hymn_scores
