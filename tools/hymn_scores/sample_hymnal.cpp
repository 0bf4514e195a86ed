/*
 * Writes the tunes' words as one JSON hymnal. lineNotes() finds from the first stanza and the
 * metre how many notes each line takes, and stanzaLines() cuts every stanza by those counts, since
 * stanzas share the tune's notes but not always the number of sung syllables. Words that do not
 * fit throw, so no partial hymnal is returned.
 */
#include "sample_hymnal.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace hymn_scores {

// A hold counts as a note but not as a syllable, so amazingGrace() with its metre of 8, 6, 8, 6
// gives 9, 7, 9, 7.
QList<int> lineNotes(const HymnTune &tune)
{
    QList<int> notes;
    int note = 0;
    int sung = 0;
    for (const QString &syllable : tune.stanzas.value(0)) {
        ++note;
        if (syllable == QLatin1String("_"))
            continue;
        // The size test comes first, as it guards the index into the metre. A line cannot close on
        // a syllable ending in "-": the count then runs past the metre and the check after the
        // loop throws.
        if (notes.size() < tune.meter.size() && ++sung == tune.meter[notes.size()] && !syllable.endsWith(QLatin1Char('-'))) {
            notes.push_back(note);
            note = 0;
            sung = 0;
        }
    }
    if (notes.size() != tune.meter.size() || note != 0)
        throw std::invalid_argument(tune.id.toStdString() + ": the first stanza does not fit the metre");
    return notes;
}

QStringList stanzaLines(const QStringList &syllables, const QList<int> &notes)
{
    QStringList lines;
    qsizetype at = 0;
    for (const int count : notes) {
        QStringList words;
        QString word;
        for (const QString &syllable : syllables.mid(at, count)) {
            if (syllable == QLatin1String("_"))
                continue;
            // Pieces collect until one has no hyphen, across holds too: "might-", "_", "y!"
            // becomes "mighty!".
            if (syllable.endsWith(QLatin1Char('-'))) {
                word += syllable.chopped(1);
                continue;
            }
            words.push_back(word + syllable);
            word.clear();
        }
        at += count;
        if (!word.isEmpty())
            throw std::invalid_argument("a line ends inside a word: " + syllables.join(QLatin1Char(' ')).toStdString());
        lines.push_back(words.join(QLatin1Char(' ')));
    }
    // mid() stops at the end of a short stanza, so too few syllables show up here as well as too
    // many.
    if (at != syllables.size())
        throw std::invalid_argument("a stanza does not fit its tune's lines: " + syllables.join(QLatin1Char(' ')).toStdString());
    return lines;
}

QByteArray sampleHymnal(const QList<HymnTune> &tunes)
{
    nlohmann::ordered_json hymns = nlohmann::ordered_json::array();
    int number = 0;
    for (const HymnTune &tune : tunes) {
        const QList<int> notes = lineNotes(tune);
        // "Words, year · TUNE, composer, year"
        const QStringList credit = tune.credit.split(QStringLiteral(" · "));
        QStringList stanzas;
        for (const QStringList &stanza : tune.stanzas)
            stanzas.push_back(stanzaLines(stanza, notes).join(QLatin1Char('\n')));
        // The second part of the credit up to its first comma, such as OLD HUNDREDTH; a credit
        // without the dot gives an empty name.
        const QString tuneName = credit.value(1).section(QLatin1Char(','), 0, 0);
        hymns.push_back({{"id", tune.id.toStdString()},
                         {"title", tune.title.toStdString()},
                         {"first_line", stanzaLines(tune.stanzas.value(0), notes).value(0).toStdString()},
                         {"author", credit.value(0).toStdString()},
                         {"kind", "hymn"},
                         {"lyrics", stanzas.join(QStringLiteral("\n\n")).toStdString()},
                         {"hymnal_short_code", kSampleHymnalCode},
                         {"hymnal_name", "Sample Hymns"},
                         {"hymnal_tradition", "unknown"},
                         {"hymn_number", std::to_string(++number)},
                         {"tune_short_code", tune.id.toStdString()},
                         {"tune_name", tuneName.toStdString()}});
    }
    const nlohmann::ordered_json hymnal{
        {"meta", {{"id", "sample"}, {"name", "Sample Hymns"}, {"shortCode", kSampleHymnalCode}}},
        {"hymns", std::move(hymns)}};
    return QByteArray::fromStdString(hymnal.dump(2));
}

} // namespace hymn_scores
