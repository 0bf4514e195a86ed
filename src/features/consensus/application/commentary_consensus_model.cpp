/*
 * Builds the text sent for a comparison and reads the reply back into values. buildConsensusDigest
 * turns voices into plain text through consensusVoiceText, drops those left without any and
 * numbers the rest from 1. That numbering binds the two halves: fromJson and parseConsensusQuotes
 * accept a voice number only from 1 to n, so n must be the size of the voices list of the digest
 * that was sent. Reading drops unusable items one by one instead of refusing the reply, so a
 * half-streamed answer can be read too.
 */
#include "features/consensus/application/commentary_consensus_model.h"

#include "utils/edge_space.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace lectorio {
namespace {

QString consensusTrimmedText(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
}

// A number from 1 to n, truncated; none otherwise.
std::optional<int> consensusVoiceNumber(const Json &value, int n)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    // Written as a negation so that NaN fails it too, and done before the conversion so that int()
    // sees a number in range. With n = 5, 2.9 gives 2, while 0.9 and 5.5 are refused, not cut to 0
    // and 5.
    if (!(number >= 1 && number <= n))
        return std::nullopt;
    return int(std::trunc(number));
}

QList<int> consensusVoiceNumbers(const Json &object, int n)
{
    QList<int> numbers;
    const auto it = object.find("voices");
    if (it == object.end() || !it->is_array())
        return numbers;
    for (const Json &item : *it)
        if (const std::optional<int> number = consensusVoiceNumber(item, n); number && !numbers.contains(*number))
            numbers.append(*number);
    return numbers;
}

const Json &consensusArray(const Json &object, const char *key)
{
    // Static because a reference is returned; a local array would be gone before the caller's loop
    // began.
    static const Json empty = Json::array();
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : empty;
}

QString consensusCleanEntryText(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString cleaned = text;
    // Tags become a blank, not nothing, so that words parted only by a line-break tag stay two
    // words. The next step then folds the extra blanks this leaves.
    cleaned.replace(tag, QStringLiteral(" "));
    cleaned.replace(blanks, QStringLiteral(" "));
    return cleaned.trimmed();
}

} // namespace

const QList<ConsensusSense> &consensusSenses()
{
    // Keys must be lower case: fromJson lowers each sense it reads before looking it up among
    // them.
    static const QList<ConsensusSense> senses{
        {QStringLiteral("literal"), QStringLiteral("Literal")},
        {QStringLiteral("historical"), QStringLiteral("Historical")},
        {QStringLiteral("poetic"), QStringLiteral("Poetic")},
        {QStringLiteral("symbolic"), QStringLiteral("Symbolic")},
        {QStringLiteral("typological"), QStringLiteral("Typological")},
        {QStringLiteral("allegorical"), QStringLiteral("Allegorical")},
        {QStringLiteral("prophetic"), QStringLiteral("Prophetic")},
    };
    return senses;
}

QString consensusSenseLabel(const QString &key)
{
    for (const ConsensusSense &sense : consensusSenses())
        if (sense.key == key)
            return sense.label;
    return key;
}

// These labels are part of the digest text, so changing one changes the SHA-1 key of the digests
// that use it, and answers stored under the old key are no longer found.
QString consensusCategoryLabel(CommentaryCategory category)
{
    switch (category) {
    case CommentaryCategory::puritans:
        return QStringLiteral("Puritans");
    case CommentaryCategory::westernTheology:
        return QStringLiteral("Western Theology");
    case CommentaryCategory::byzantineTheology:
        return QStringLiteral("Byzantine Theology");
    case CommentaryCategory::earlyFathers:
        return QStringLiteral("Early Fathers");
    case CommentaryCategory::externalWitnesses:
        break;
    }
    return QStringLiteral("External Witnesses");
}

QString consensusVoiceText(const CommentaryVoice &voice)
{
    const bool variants = voice.hasTranslationVariants();
    QStringList texts;
    for (const CommentaryEntry &entry : voice.entries) {
        const QString title = withoutLeadingSpace(entry.work.value_or(QString()));
        if (title.startsWith(QStringLiteral("Introduction to ")))
            continue;
        if (variants && title.startsWith(QStringLiteral("Original")))
            continue;
        const QString cleaned = consensusCleanEntryText(entry.text);
        // An entry of nothing but tags would otherwise add a separator with no text beside it.
        // When no entry is left the result is empty, which buildConsensusDigest takes as a voice
        // to leave out.
        if (!cleaned.isEmpty())
            texts.append(cleaned);
    }
    return texts.join(QStringLiteral(" \u2026 "));
}

ConsensusDigest buildConsensusDigest(const QString &reference, const QList<CommentaryVoice> &voices)
{
    QList<CommentaryVoice> kept;
    QStringList texts;
    for (const CommentaryVoice &voice : voices)
        if (QString text = consensusVoiceText(voice); !text.isEmpty()) {
            kept.append(voice);
            texts.append(std::move(text));
        }
    const QString header = QStringLiteral("VERSE: ") + reference + QStringLiteral("\nCOMMENTATORS:\n");
    const qsizetype budget = kConsensusDigestBudget - header.size();
    // For "John 3:16" the header takes 31 units and leaves 7,569, room for 21 voices at 350 each;
    // of thirty voices the last nine are dropped. The lower bound of 0 covers a reference so long
    // that the budget turns negative.
    const qsizetype n = std::clamp<qsizetype>(budget / kConsensusUnitsPerVoice, 0, kept.size());
    if (n == 0)
        return {header, {}};
    kept = kept.mid(0, n);
    QStringList lines;
    qsizetype lineUnits = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const CommentaryVoice &voice = kept.at(k);
        QStringList descriptors;
        if (voice.period && !voice.period->isEmpty())
            descriptors.append(*voice.period);
        descriptors.append(consensusCategoryLabel(voice.category));
        // The number is filled in first, then both texts in a single call, so a percent mark and
        // digit inside the author's name are not taken for a placeholder.
        lines.append(QStringLiteral("[%1] %2 (%3)\n").arg(k + 1).arg(voice.author, descriptors.join(QStringLiteral("; "))));
        // The 2 is the blank line the last loop puts after the voice's text.
        lineUnits += lines.last().size() + 2;
    }
    // Rounding down keeps the shares within what the lines leave. With 21 voices whose lines sum
    // to 882 units, (7,569 - 882) / 21 gives 318 each; what a short text leaves over is not passed
    // on.
    const qsizetype allowance = (budget - lineUnits) / n;
    QString text = header;
    for (qsizetype k = 0; k < n; ++k) {
        QString voiceText = texts.at(k);
        // One unit of the share is kept for the ellipsis: at 318 the text is cut to 317. The max
        // matters because left() returns the whole string for a negative count.
        if (voiceText.size() > allowance)
            voiceText = withoutTrailingSpace(voiceText.left(std::max<qsizetype>(allowance - 1, 0))) + QChar(0x2026);
        text += lines.at(k) + voiceText + QStringLiteral("\n\n");
    }
    return {withoutTrailingSpace(text), kept};
}

ConsensusQuotes parseConsensusQuotes(const Json &value, int n)
{
    ConsensusQuotes quotes;
    if (!value.is_array())
        return quotes;
    for (const Json &item : value) {
        if (!item.is_object() || !item.contains("voice"))
            continue;
        const std::optional<int> voice = consensusVoiceNumber(item.at("voice"), n);
        const QString text = consensusTrimmedText(item, "text");
        // A skipped item does not claim its voice: a blank quote for voice 2 followed by "grace"
        // for voice 2 still gives "grace".
        if (voice && !text.isEmpty() && !quotes.contains(*voice))
            quotes.insert(*voice, text);
    }
    return quotes;
}

CommentaryConsensus CommentaryConsensus::fromJson(const Json &object, int n)
{
    CommentaryConsensus consensus;
    if (!object.is_object())
        return consensus;
    static const QSet<QString> senseKeys = [] {
        QSet<QString> keys;
        for (const ConsensusSense &sense : consensusSenses())
            keys.insert(sense.key);
        return keys;
    }();
    consensus.summary = consensusTrimmedText(object, "summary");
    for (const Json &item : consensusArray(object, "voices")) {
        if (!item.is_object() || !item.contains("id"))
            continue;
        const std::optional<int> id = consensusVoiceNumber(item.at("id"), n);
        // The first reading of a voice wins. Numbers are compared after truncation, so ids 2 and
        // 2.7 are the same voice.
        if (!id || std::any_of(consensus.voices.cbegin(), consensus.voices.cend(),
                               [&id](const ConsensusVoiceReading &taken) { return taken.id == *id; }))
            continue;
        ConsensusVoiceReading reading{*id, {}, consensusTrimmedText(item, "reading")};
        for (const Json &sense : consensusArray(item, "senses")) {
            if (!sense.is_string())
                continue;
            const QString key = QString::fromStdString(sense.get<std::string>()).trimmed().toLower();
            // Keeping a key once per reading makes senseCounts count readings, not mentions.
            if (senseKeys.contains(key) && !reading.senses.contains(key))
                reading.senses.append(key);
        }
        consensus.voices.append(std::move(reading));
    }
    for (const Json &item : consensusArray(object, "agreements")) {
        if (!item.is_object())
            continue;
        // value() throws on anything but an object, hence the check above. An agreement needs a
        // point but may stay without voices or quotes.
        ConsensusAgreement agreement{consensusTrimmedText(item, "point"), consensusVoiceNumbers(item, n),
                                     parseConsensusQuotes(item.value("quotes", Json()), n)};
        if (!agreement.point.isEmpty())
            consensus.agreements.append(std::move(agreement));
    }
    for (const Json &item : consensusArray(object, "disagreements")) {
        if (!item.is_object())
            continue;
        ConsensusDisagreement disagreement{consensusTrimmedText(item, "question"), {}};
        // Without a question the sides are dropped as well, while a question whose sides are all
        // unusable is kept with an empty list.
        if (disagreement.question.isEmpty())
            continue;
        for (const Json &side : consensusArray(item, "sides")) {
            if (!side.is_object())
                continue;
            ConsensusSide parsed{consensusTrimmedText(side, "view"), consensusVoiceNumbers(side, n),
                                 parseConsensusQuotes(side.value("quotes", Json()), n)};
            if (!parsed.view.isEmpty())
                disagreement.sides.append(std::move(parsed));
        }
        consensus.disagreements.append(std::move(disagreement));
    }
    return consensus;
}

QList<std::pair<QString, int>> CommentaryConsensus::senseCounts() const
{
    QList<std::pair<QString, int>> counts;
    for (const ConsensusSense &sense : consensusSenses()) {
        int count = 0;
        for (const ConsensusVoiceReading &reading : voices)
            count += reading.senses.contains(sense.key) ? 1 : 0;
        counts.append({sense.key, count});
    }
    return counts;
}

// Listed voice numbers do not count, only quotes; refreshUncited relies on this to decide whether
// to ask again.
bool CommentaryConsensus::citesGrounds() const
{
    for (const ConsensusAgreement &agreement : agreements)
        if (!agreement.quotes.isEmpty())
            return true;
    for (const ConsensusDisagreement &disagreement : disagreements)
        for (const ConsensusSide &side : disagreement.sides)
            if (!side.quotes.isEmpty())
                return true;
    return false;
}

} // namespace lectorio
