/*
 * Builds a comparison of commentators out of a text digest, using fixed rules and no model. The
 * digest is split into voices; each voice gets its senses from a table of word stems, a first
 * sentence as its reading and a short quote. The most shared word then becomes the agreement, and
 * the voices' first senses become the sides of a disagreement. Lists keep the order of the digest
 * or of the table, so the same request gives the same answer.
 */
#include "consensus_kind.h"

#include "analysis_words.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace lectorio::local {
namespace {

// One commentator in the digest. The number is the one printed there, and the answer refers to
// voices by it.
struct DigestVoice {
    int number = 0;
    QString author;
    QString text;
};

QList<DigestVoice> digestVoicesOf(const QString &digest)
{
    // A header such as "[2] C. H. Spurgeon (Puritans)" gives the number 2 and the author; the last
    // bracketed part must be there but is not kept.
    static const QRegularExpression line(QStringLiteral("^\\[(\\d+)\\] (.*) \\((.*)\\)$"));
    QList<DigestVoice> voices;
    const QStringList lines = digest.split(QLatin1Char('\n'));
    // A voice is a header and the single line after it, so the loop ends one line early: a header
    // on the last line has no text and is no voice.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (const QRegularExpressionMatch match = line.match(lines.at(i)); match.hasMatch())
            voices.append({match.captured(1).toInt(), match.captured(2), lines.at(i + 1).trimmed()});
    return voices;
}

// The first non-blank segment before a sentence end followed by white space.
QStringList sentencesOf(const QString &text)
{
    // The mark must be followed by white space, so "3.16" is not cut. "Lord; my shepherd. Amen."
    // gives "Lord;", "my shepherd." and "Amen.", the last from the append after the loop.
    static const QRegularExpression end(QStringLiteral("[.;:!?\u2026](?=\\s)"));
    QStringList sentences;
    qsizetype previous = 0;
    for (auto it = end.globalMatch(text); it.hasNext();) {
        const qsizetype at = it.next().capturedEnd();
        sentences.append(text.mid(previous, at - previous).trimmed());
        previous = at;
    }
    sentences.append(text.mid(previous).trimmed());
    // Blank text leaves an empty list, which callers have to allow for.
    sentences.removeAll(QString());
    return sentences;
}

// The first eight words of the first sentence that has eight, as written.
QString quoteOf(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &sentence : sentencesOf(text)) {
        QList<QRegularExpressionMatch> words;
        for (auto it = word.globalMatch(sentence); it.hasNext() && words.size() < 8;)
            words.append(it.next());
        // The quote is cut from the sentence itself, from the first word's start to the eighth
        // word's end, so the punctuation between them stays and the quote can be found in the
        // text. Shorter sentences are passed over; if all are shorter the quote is empty.
        if (words.size() == 8)
            return sentence.mid(words.first().capturedStart(), words.last().capturedEnd() - words.first().capturedStart());
    }
    return {};
}

QStringList sensesOf(const QString &text)
{
    // The order matters: senses are reported in it, and the first one found decides a voice's
    // side. A stem matches the start of a word, so "king" also takes "kingdom". "David praises the
    // Christ" gives historical, poetic and typological, and counts as historical.
    static const QList<std::pair<const char *, QStringList>> table{
        {"literal", {"literal", "plain", "letter"}},
        {"historical", {"history", "historical", "israel", "nation", "king", "david"}},
        {"poetic", {"psalm", "song", "poet", "sing", "praise", "shepherd"}},
        {"symbolic", {"symbol", "sign", "figure", "image", "likeness"}},
        {"typological", {"type", "christ", "foreshadow", "shadow"}},
        {"allegorical", {"allegor", "spiritual", "soul"}},
        {"prophetic", {"prophe", "fulfil", "messiah", "promise"}},
    };
    static const QRegularExpression word(QStringLiteral("\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (auto it = word.globalMatch(text.toLower()); it.hasNext();)
        words.append(it.next().captured());
    QStringList senses;
    for (const auto &[key, stems] : table)
        for (const QString &stem : stems)
            if (std::any_of(words.cbegin(), words.cend(), [&stem](const QString &w) { return w.startsWith(stem); })) {
                senses.append(QString::fromLatin1(key));
                // One stem is enough; leaving the inner loop keeps a sense from being listed
                // twice.
                break;
            }
    // Never empty, which commentaryConsensusOutput relies on when it takes the first sense.
    return senses.isEmpty() ? QStringList{QStringLiteral("literal")} : senses;
}

// The longest content word of those most voices use, first met first.
QString sharedThemeOf(const QList<DigestVoice> &voices)
{
    QHash<QString, int> usedBy;
    // Words in the order first met, since a hash has no order to rely on and ties must always fall
    // the same way.
    QStringList order;
    for (const DigestVoice &voice : voices) {
        QStringList seen;
        for (const QString &word : contentWords(voice.text)) {
            const QString key = word.toLower();
            // Counts voices, not uses: a word one voice repeats ten times still adds 1.
            if (seen.contains(key))
                continue;
            seen.append(key);
            if (!usedBy.contains(key))
                order.append(key);
            ++usedBy[key];
        }
    }
    QString best;
    for (const QString &word : order)
        if (best.isEmpty() || usedBy.value(word) > usedBy.value(best)
            || (usedBy.value(word) == usedBy.value(best) && word.size() > best.size()))
            best = word;
    return best;
}

Json quotesOf(const QList<int> &numbers, const QHash<int, QString> &quotes)
{
    Json list = Json::array();
    for (int number : numbers)
        if (!quotes.value(number).isEmpty())
            list.push_back({{"voice", number}, {"text", quotes.value(number).toStdString()}});
    return list;
}

QString senseLabelOf(const QString &key) { return key.left(1).toUpper() + key.mid(1); }

} // namespace

Json commentaryConsensusOutput(const Json &body)
{
    // A body that is no object, or a field that is missing or not a string, reads as empty text.
    // An empty digest has no voices and gives the empty answer below.
    const auto textIt = body.is_object() ? body.find("passage_text") : body.end();
    const QString digest =
        textIt != body.end() && textIt->is_string() ? QString::fromStdString(textIt->get<std::string>()) : QString();
    const auto refIt = body.is_object() ? body.find("passage_ref") : body.end();
    const QString reference =
        refIt != body.end() && refIt->is_string() ? QString::fromStdString(refIt->get<std::string>()) : QString();
    const QList<DigestVoice> voices = digestVoicesOf(digest);
    Json readings = Json::array();
    QHash<int, QString> quotes;
    QList<int> numbers;
    // A list of pairs, not a hash, so the sides come out in the order their senses first appear.
    QList<std::pair<QString, QList<int>>> byFirstSense;
    for (const DigestVoice &voice : voices) {
        const QStringList senses = sensesOf(voice.text);
        const QStringList sentences = sentencesOf(voice.text);
        Json senseList = Json::array();
        for (const QString &sense : senses)
            senseList.push_back(sense.toStdString());
        readings.push_back({{"id", voice.number},
                            {"senses", senseList},
                            {"reading", (sentences.isEmpty() ? QString() : sentences.first()).toStdString()}});
        // Kept by voice number; if the digest repeats a number, the later quote replaces the
        // earlier.
        quotes.insert(voice.number, quoteOf(voice.text));
        numbers.append(voice.number);
        // Only the first sense places a voice. If voices 1 and 3 start with historical and 2 with
        // poetic, the groups are historical with 1 and 3, and poetic with 2.
        auto side = std::find_if(byFirstSense.begin(), byFirstSense.end(),
                                 [&senses](const auto &group) { return group.first == senses.first(); });
        if (side == byFirstSense.end())
            byFirstSense.append({senses.first(), {voice.number}});
        else
            side->second.append(voice.number);
    }
    Json answer{{"summary", voices.isEmpty() ? std::string()
                                              : QStringLiteral("%1 commentators compared on %2.")
                                                    .arg(voices.size())
                                                    .arg(reference)
                                                    .toStdString()},
                {"voices", readings},
                {"agreements", Json::array()},
                {"disagreements", Json::array()}};
    if (voices.isEmpty())
        return answer;
    const QString theme = sharedThemeOf(voices);
    Json voiceNumbers = Json::array();
    for (int number : numbers)
        voiceNumbers.push_back(number);
    // One agreement that lists all voices; the general sentence stands in when no theme word was
    // found.
    answer["agreements"].push_back(
        {{"point", (theme.isEmpty() ? QStringLiteral("They comment on the same words of the passage.")
                                    : QStringLiteral("Each of them dwells on %1.").arg(theme))
                       .toStdString()},
         {"voices", voiceNumbers},
         {"quotes", quotesOf(numbers, quotes)}});
    // It takes two different first senses to disagree; otherwise the list stays empty. The groups
    // above would ask "Is the passage historical or poetic?".
    if (byFirstSense.size() > 1) {
        QStringList labels;
        Json sides = Json::array();
        for (const auto &[sense, members] : byFirstSense) {
            labels.append(senseLabelOf(sense).toLower());
            Json sideVoices = Json::array();
            for (int number : members)
                sideVoices.push_back(number);
            sides.push_back({{"view", QStringLiteral("A %1 reading.").arg(sense).toStdString()},
                             {"voices", sideVoices},
                             {"quotes", quotesOf(members, quotes)}});
        }
        answer["disagreements"].push_back(
            {{"question", QStringLiteral("Is the passage %1?").arg(labels.join(QStringLiteral(" or "))).toStdString()},
             {"sides", sides}});
    }
    return answer;
}

} // namespace lectorio::local
