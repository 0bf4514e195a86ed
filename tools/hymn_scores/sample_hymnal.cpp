#include "sample_hymnal.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace hymn_scores {

namespace {
constexpr int kShortestLine = 6;
} // namespace

QStringList stanzaLines(const QStringList &syllables)
{
    QStringList lines;
    QStringList words;
    QString word;
    int sung = 0;
    const auto endLine = [&] {
        lines.push_back(words.join(QLatin1Char(' ')));
        words.clear();
        sung = 0;
    };
    for (const QString &syllable : syllables) {
        if (syllable == QLatin1String("_"))
            continue;
        // A hymn's lines begin with a capital.
        const auto letter = std::find_if(syllable.cbegin(), syllable.cend(), [](QChar c) { return c.isLetter(); });
        if (word.isEmpty() && sung >= kShortestLine && letter != syllable.cend() && letter->isUpper())
            endLine();
        ++sung;
        if (syllable.endsWith(QLatin1Char('-'))) {
            word += syllable.chopped(1);
            continue;
        }
        words.push_back(word + syllable);
        word.clear();
        if (sung >= kShortestLine && QStringLiteral(",;:.!?").contains(syllable.back()))
            endLine();
    }
    if (!word.isEmpty())
        words.push_back(word);
    if (!words.isEmpty())
        endLine();
    return lines;
}

QByteArray sampleHymnal(const QList<HymnTune> &tunes)
{
    nlohmann::ordered_json hymns = nlohmann::ordered_json::array();
    int number = 0;
    for (const HymnTune &tune : tunes) {
        // "Words, year · TUNE, composer, year"
        const QStringList credit = tune.credit.split(QStringLiteral(" · "));
        QStringList stanzas;
        for (const QStringList &stanza : tune.stanzas)
            stanzas.push_back(stanzaLines(stanza).join(QLatin1Char('\n')));
        const QString tuneName = credit.value(1).section(QLatin1Char(','), 0, 0);
        hymns.push_back({{"id", tune.id.toStdString()},
                         {"title", tune.title.toStdString()},
                         {"first_line", stanzaLines(tune.stanzas.value(0)).value(0).toStdString()},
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
