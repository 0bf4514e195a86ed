#include "score_engraving.h"

#include <QBuffer>
#include <QFont>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <optional>

namespace hymn_scores {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kSpace = 24;         // staff space in score units
constexpr double kWidth = 2400;
constexpr double kMargin = 80;
constexpr double kHeadWidth = 1.3 * kSpace;
constexpr double kLine = 0.1 * kSpace;
constexpr double kTitleHeight = 7 * kSpace;
constexpr double kSystemGap = 3 * kSpace;
constexpr double kRowHeight = 2.0 * kSpace;

enum class Clef { Treble, Bass };

// Diatonic step of a pitch (C4 = 28), spelt with the key's accidentals.
int diatonicStep(int pitch, int keyFifths)
{
    static const int sharpLetters[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    static const int flatLetters[12] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
    const int pitchClass = ((pitch % 12) + 12) % 12;
    const int octave = pitch / 12 - 1;
    return (keyFifths < 0 ? flatLetters : sharpLetters)[pitchClass] + octave * 7;
}

// Steps above the staff's bottom line (E4 in treble, G2 in bass).
int staffPosition(int pitch, int keyFifths, Clef clef)
{
    return diatonicStep(pitch, keyFifths) - (clef == Clef::Treble ? 30 : 18);
}

struct Staff {
    double top = 0;
    Clef clef = Clef::Treble;
    [[nodiscard]] double bottom() const { return top + 4 * kSpace; }
    [[nodiscard]] double yOf(int position) const { return bottom() - position * kSpace / 2; }
};

struct Placed {
    double beat = 0;
    TuneNote note;
    Clef clef = Clef::Treble;
    int melodyIndex = -1;
};

class Engraver {
public:
    Engraver(const HymnTune &tune, const PassTiming &timing, const QString &music, const QString &text)
        : _tune(tune), _timing(timing), _music(music), _text(text)
    {
        _music.setPixelSize(int(4 * kSpace));
        _text.setPixelSize(int(1.45 * kSpace));
        _title = QFont(text);
        _title.setPixelSize(int(2.2 * kSpace));
        _credit = QFont(text);
        _credit.setPixelSize(int(1.2 * kSpace));
        _totalBeats = 0;
        for (const TuneNote &note : tune.melody)
            _totalBeats += note.beats;
        _systemBeats = tune.beatsPerBar * tune.barsPerSystem;
        // The first system also holds the pickup; the others start on a bar line.
        _systems = std::max(1, int(std::ceil((_totalBeats - tune.pickupBeats) / _systemBeats - 1e-9)));
        _systemHeight = 3 * kSpace + 4 * kSpace + 2.2 * kSpace + tune.stanzas.size() * kRowHeight + 1.5 * kSpace +
                        4 * kSpace + 2 * kSpace;
        _height = kTitleHeight + _systems * (_systemHeight + kSystemGap);
    }

    EngravedScore run()
    {
        QByteArray svg;
        QBuffer buffer(&svg);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(int(kWidth), int(_height)));
        generator.setViewBox(QRectF(0, 0, kWidth, _height));
        generator.setTitle(_tune.title);
        generator.setDescription(_tune.credit);
        Json systems = Json::array();
        Json cursor = Json::array();
        {
            QPainter painter(&generator);
            painter.setRenderHint(QPainter::Antialiasing);
            _painter = &painter;
            drawTitle();
            for (int s = 0; s < _systems; ++s)
                systems.push_back(drawSystem(s, cursor));
        }
        EngravedScore score;
        score.svg = svg;
        score.map = mapJson(std::move(systems), std::move(cursor));
        return score;
    }

private:
    void fillText(const QPointF &at, const QFont &font, const QString &text, Qt::Alignment align = Qt::AlignLeft)
    {
        QPainterPath path;
        path.addText(QPointF(0, 0), font, text);
        const QRectF bounds = path.boundingRect();
        double dx = at.x();
        if (align & Qt::AlignHCenter)
            dx -= bounds.width() / 2 + bounds.left();
        else if (align & Qt::AlignRight)
            dx -= bounds.right();
        _painter->fillPath(path.translated(dx, at.y()), Qt::black);
    }

    void drawTitle()
    {
        fillText({kWidth / 2, 3 * kSpace}, _title, _tune.title, Qt::AlignHCenter);
        fillText({kWidth / 2, 5 * kSpace}, _credit, _tune.credit, Qt::AlignHCenter);
    }

    void line(double x1, double y1, double x2, double y2, double width = kLine)
    {
        _painter->setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
        _painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    void drawStaff(const Staff &staff, double left, double right)
    {
        for (int i = 0; i < 5; ++i)
            line(left, staff.top + i * kSpace, right, staff.top + i * kSpace);
        const bool treble = staff.clef == Clef::Treble;
        // The G clef curls round its line (second from bottom), the F clef's dots sit round the fourth.
        const char32_t clef = treble ? U'\U0001D11E' : U'\U0001D122';
        fillText({left + 0.5 * kSpace, staff.yOf(treble ? 2 : 6)}, _music, QString::fromUcs4(&clef, 1));
        static const int sharpsTreble[7] = {8, 5, 9, 6, 3, 7, 4};
        static const int flatsTreble[7] = {4, 7, 3, 6, 2, 5, 1};
        const int count = std::abs(_tune.keyFifths);
        for (int i = 0; i < count; ++i) {
            const int position = (_tune.keyFifths > 0 ? sharpsTreble : flatsTreble)[i] - (treble ? 0 : 2);
            const QString glyph = _tune.keyFifths > 0 ? QStringLiteral("\u266F") : QStringLiteral("\u266D");
            fillText({left + 4.2 * kSpace + i * 1.1 * kSpace, staff.yOf(position) + 0.5 * kSpace}, _accidental(), glyph);
        }
    }

    [[nodiscard]] QFont _accidental() const
    {
        QFont font = _music;
        font.setPixelSize(int(2.6 * kSpace));
        return font;
    }

    double contentLeft() const { return kMargin + 4.6 * kSpace + std::abs(_tune.keyFifths) * 1.1 * kSpace; }
    double systemStart(int index) const { return index == 0 ? 0 : _tune.pickupBeats + index * _systemBeats; }
    double systemEnd(int index) const
    {
        return std::min(_tune.pickupBeats + (index + 1) * _systemBeats, _totalBeats);
    }
    double beatWidth(int index) const
    {
        const double span = _systemBeats + (index == 0 ? _tune.pickupBeats : 0);
        return (kWidth - kMargin - 1.5 * kSpace - contentLeft()) / span;
    }
    // A space clear of the bar line or key signature before the beat.
    double noteX(int index, double beatInSystem) const
    {
        return contentLeft() + beatInSystem * beatWidth(index) + 1.0 * kSpace;
    }

    // Bar lines after the pickup and every full bar, and one closing the tune.
    QList<double> barBeats() const
    {
        QList<double> beats;
        for (double beat = _tune.pickupBeats > 0 ? _tune.pickupBeats : _tune.beatsPerBar; beat < _totalBeats - 1e-9;
             beat += _tune.beatsPerBar)
            beats.push_back(beat);
        beats.push_back(_totalBeats);
        return beats;
    }

    // The sign a note needs beside the key: +1 sharp, -1 flat, 0 natural, none when the key gives it.
    std::optional<int> accidentalOf(int pitch) const
    {
        static const int naturalPitch[7] = {0, 2, 4, 5, 7, 9, 11};
        static const int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
        static const int flatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
        const int letter = ((diatonicStep(pitch, _tune.keyFifths) % 7) + 7) % 7;
        int keyAlteration = 0;
        for (int i = 0; i < std::abs(_tune.keyFifths); ++i)
            if ((_tune.keyFifths > 0 ? sharpOrder : flatOrder)[i] == letter)
                keyAlteration = _tune.keyFifths > 0 ? 1 : -1;
        int alteration = (((pitch % 12) + 12) % 12) - naturalPitch[letter];
        alteration = alteration > 6 ? alteration - 12 : alteration < -6 ? alteration + 12 : alteration;
        if (alteration == keyAlteration)
            return std::nullopt;
        return alteration;
    }

    // Draws a head with its stem and ledger lines; gives its centre.
    QPointF drawNote(const Staff &staff, double x, const TuneNote &note)
    {
        const int position = staffPosition(note.pitch, _tune.keyFifths, staff.clef);
        const double y = staff.yOf(position);
        for (int ledger = -2; ledger >= position; ledger -= 2)
            line(x - 0.4 * kSpace, staff.yOf(ledger), x + kHeadWidth + 0.4 * kSpace, staff.yOf(ledger));
        for (int ledger = 10; ledger <= position; ledger += 2)
            line(x - 0.4 * kSpace, staff.yOf(ledger), x + kHeadWidth + 0.4 * kSpace, staff.yOf(ledger));
        const QRectF head(x, y - 0.5 * kSpace, kHeadWidth, kSpace);
        if (const std::optional<int> sign = accidentalOf(note.pitch)) {
            const QString glyph = *sign > 0 ? QStringLiteral("\u266F") : *sign < 0 ? QStringLiteral("\u266D")
                                                                                  : QStringLiteral("\u266E");
            fillText({x - 1.2 * kSpace, y + 0.5 * kSpace}, _accidental(), glyph);
        }
        const bool dotted = std::abs(note.beats - 0.75) < 1e-9 || std::abs(note.beats - 1.5) < 1e-9 ||
                            std::abs(note.beats - 3) < 1e-9;
        if (dotted) {
            // A dot on a line moves up into the space above.
            const double dotY = position % 2 == 0 ? y - 0.5 * kSpace : y;
            _painter->setPen(Qt::NoPen);
            _painter->setBrush(Qt::black);
            _painter->drawEllipse(QPointF(head.right() + 0.5 * kSpace, dotY), 0.2 * kSpace, 0.2 * kSpace);
        }
        if (note.beats >= 2) {
            _painter->setPen(QPen(Qt::black, 0.18 * kSpace));
            _painter->setBrush(Qt::NoBrush);
        } else {
            _painter->setPen(Qt::NoPen);
            _painter->setBrush(Qt::black);
        }
        _painter->drawEllipse(head);
        if (note.beats < 4) {
            const bool up = position < 4;
            const double stemX = up ? head.right() - 0.06 * kSpace : head.left() + 0.06 * kSpace;
            const double tipY = up ? y - 3.5 * kSpace : y + 3.5 * kSpace;
            line(stemX, y, stemX, tipY, 0.12 * kSpace);
            if (note.beats < 1 - 1e-9) {
                // An eighth's flag curls from the stem's tip towards the head.
                const double toward = up ? 1 : -1;
                QPainterPath flag(QPointF(stemX, tipY));
                flag.cubicTo(QPointF(stemX + 0.2 * kSpace, tipY + toward * 1.0 * kSpace),
                             QPointF(stemX + 1.3 * kSpace, tipY + toward * 1.4 * kSpace),
                             QPointF(stemX + 0.9 * kSpace, tipY + toward * 2.6 * kSpace));
                _painter->setPen(QPen(Qt::black, 0.22 * kSpace, Qt::SolidLine, Qt::RoundCap));
                _painter->setBrush(Qt::NoBrush);
                _painter->drawPath(flag);
            }
        }
        return head.center();
    }

    Json drawSystem(int index, Json &cursor)
    {
        const double top = kTitleHeight + index * (_systemHeight + kSystemGap);
        const Staff treble{top + 3 * kSpace, Clef::Treble};
        const double rowsTop = treble.bottom() + 2.2 * kSpace;
        const Staff bass{rowsTop + _tune.stanzas.size() * kRowHeight + 1.5 * kSpace, Clef::Bass};
        const double left = kMargin;
        const double right = kWidth - kMargin;
        drawStaff(treble, left, right);
        drawStaff(bass, left, right);
        line(left, treble.top, left, bass.bottom(), 0.16 * kSpace);

        const double startBeat = systemStart(index);
        const double endBeat = systemEnd(index);
        for (const double barBeat : barBeats()) {
            if (barBeat <= startBeat + 1e-9 || barBeat > endBeat + 1e-9)
                continue;
            const double x = contentLeft() + (barBeat - startBeat) * beatWidth(index);
            const bool last = barBeat >= _totalBeats - 1e-9;
            for (const Staff *staff : {&treble, &bass})
                line(x, staff->top, x, staff->bottom(), last ? 0.5 * kSpace : 0.12 * kSpace);
        }

        // Columns of this system: every onset of either voice, left to right.
        QMap<double, Json> heads;
        const auto place = [&](const QList<TuneNote> &voice, const Staff &staff, bool melody) {
            double beat = 0;
            for (qsizetype i = 0; i < voice.size(); ++i) {
                const TuneNote &note = voice[i];
                if (beat >= startBeat - 1e-9 && beat < endBeat - 1e-9) {
                    // A note with its own accidental stands further right to keep the sign off the bar line.
                    const double x = noteX(index, beat - startBeat) + (accidentalOf(note.pitch) ? 0.8 * kSpace : 0);
                    const QPointF centre = drawNote(staff, x, note);
                    heads[beat].push_back(Json::array({x, centre.y()}));
                    if (melody)
                        drawSyllables(i, x + kHeadWidth / 2, rowsTop);
                }
                beat += note.beats;
            }
        };
        place(_tune.melody, treble, true);
        place(_tune.bass, bass, false);
        for (auto it = heads.cbegin(); it != heads.cend(); ++it) {
            double minX = it->front()[0].get<double>();
            for (const Json &head : *it)
                minX = std::min(minX, head[0].get<double>());
            cursor.push_back(Json{{"f", it.key() / _totalBeats}, {"x", minX}, {"sys", index}, {"n", *it}});
        }

        Json rows = Json::array();
        for (int stanza = 0; stanza < _tune.stanzas.size(); ++stanza) {
            const double rowTop = rowsTop + stanza * kRowHeight;
            // Left of the widest first syllable, which is centred on the first column. The verse
            // numbers are not engraved: the score's cursor layer writes them there in its accent.
            const double textX = contentLeft() - 1.6 * kSpace;
            rows.push_back(Json{{"y", rowTop}, {"h", kRowHeight}, {"x", textX}, {"n", stanza + 1}});
        }
        return Json{{"y", top}, {"h", _systemHeight}, {"x", left}, {"w", right - left}, {"rows", rows}};
    }

    void drawSyllables(qsizetype melodyIndex, double centreX, double rowsTop)
    {
        for (int stanza = 0; stanza < _tune.stanzas.size(); ++stanza) {
            const QStringList &syllables = _tune.stanzas[stanza];
            if (melodyIndex < syllables.size() && syllables[melodyIndex] != QLatin1String("_"))
                fillText({centreX, rowsTop + stanza * kRowHeight + 1.4 * kSpace}, _text, syllables[melodyIndex],
                         Qt::AlignHCenter);
        }
    }

    Json mapJson(Json systems, Json cursor) const
    {
        Json notes = Json::array();
        const auto addVoice = [&](const QList<TuneNote> &voice, int voiceIndex) {
            double beat = 0;
            for (const TuneNote &note : voice) {
                notes.push_back(Json::array({std::lround(beat * _timing.beatMs),
                                             std::lround((beat + note.beats) * _timing.beatMs), note.pitch, voiceIndex}));
                beat += note.beats;
            }
        };
        addVoice(_tune.melody, 0);
        addVoice(_tune.bass, 1);
        Json syl = Json::array();
        for (const QStringList &stanza : _tune.stanzas) {
            Json verse = Json::array();
            for (qsizetype i = 0; i < stanza.size(); ++i) {
                QString text = stanza[i];
                if (text == QLatin1String("_"))
                    continue;
                if (text.endsWith(QLatin1Char('-')))
                    text.chop(1);
                verse.push_back(Json::array({i, text.toStdString()}));
            }
            syl.push_back(verse);
        }
        Json passStarts = Json::array();
        for (int pass = 0; pass < _timing.passes; ++pass)
            passStarts.push_back(std::lround(_timing.passStartMs(pass)));
        return Json{{"format", "hymn-scoremap-v1"},
                    {"w", kWidth},
                    {"h", _height},
                    {"durationMs", std::lround(_timing.passMs)},
                    {"noteFraction", 1.0},
                    {"passMs", std::lround(_timing.passMs)},
                    {"passStarts", passStarts},
                    {"timedFor", Json::array({_timing.audioMs})},
                    {"bpm", _tune.bpm},
                    {"space", kSpace},
                    {"verseCount", _tune.stanzas.size()},
                    {"audioPasses", _timing.passes},
                    {"roll", Json{{"notes", notes}, {"syl", syl}}},
                    {"systems", std::move(systems)},
                    {"cursor", std::move(cursor)}};
    }

    const HymnTune &_tune;
    PassTiming _timing;
    QFont _music;
    QFont _text;
    QFont _title;
    QFont _credit;
    QPainter *_painter = nullptr;
    double _totalBeats = 0;
    double _systemBeats = 0;
    int _systems = 0;
    double _systemHeight = 0;
    double _height = 0;
};

} // namespace

PassTiming PassTiming::of(const HymnTune &tune)
{
    PassTiming timing;
    timing.beatMs = 60000.0 / tune.bpm;
    double beats = 0;
    for (const TuneNote &note : tune.melody)
        beats += note.beats;
    timing.passMs = beats * timing.beatMs;
    timing.gapMs = 2 * timing.beatMs;
    timing.passes = int(tune.stanzas.size());
    // The last pass rings on for two seconds.
    timing.audioMs = std::lround(timing.passStartMs(timing.passes - 1) + timing.passMs + 2000);
    return timing;
}

EngravedScore engrave(const HymnTune &tune, const PassTiming &timing, const QString &musicFontFamily,
                      const QString &textFontFamily)
{
    return Engraver(tune, timing, musicFontFamily, textFontFamily).run();
}

} // namespace hymn_scores
