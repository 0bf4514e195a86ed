#pragma once

// The commentator comparison's values: the seven senses of Scripture, the
// digest sent to the AI (whose hash names the cached answer) and the answer
// read tolerantly from the AI's JSON.

#include "services/commentators/commentary_voice.h"
#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace lectorio {

struct ConsensusSense {
    QString key;
    QString label;
};

// Literal, historical, poetic, symbolic, typological, allegorical, prophetic:
// the order of the rose's sectors and of the legend.
[[nodiscard]] const QList<ConsensusSense> &consensusSenses();
// The sense's label; an unknown key is its own label.
[[nodiscard]] QString consensusSenseLabel(const QString &key);

// The label written into the digest, by category value.
[[nodiscard]] QString consensusCategoryLabel(CommentaryCategory category);

// The voice's comments as one plain text: introductions (and, beside a modern
// translation, the original wording) skipped, tags and runs of white space
// as single blanks, the texts joined by " … ".
[[nodiscard]] QString consensusVoiceText(const CommentaryVoice &voice);

inline constexpr int kConsensusDigestBudget = 7600;
inline constexpr int kConsensusUnitsPerVoice = 350;

struct ConsensusDigest {
    QString text;
    // Voice k of the text and of the answer is element k - 1.
    QList<CommentaryVoice> voices;
};

// At most 7,600 UTF-16 units however many voices: the first that fit, each
// cut to an equal share.
[[nodiscard]] ConsensusDigest buildConsensusDigest(const QString &reference, const QList<CommentaryVoice> &voices);

// Voice number to the quoted words; the first quote of a voice wins.
using ConsensusQuotes = QMap<int, QString>;

struct ConsensusVoiceReading {
    int id = 0;
    QStringList senses;
    QString reading;
    friend bool operator==(const ConsensusVoiceReading &, const ConsensusVoiceReading &) = default;
};

struct ConsensusAgreement {
    QString point;
    QList<int> voices;
    ConsensusQuotes quotes;
    friend bool operator==(const ConsensusAgreement &, const ConsensusAgreement &) = default;
};

struct ConsensusSide {
    QString view;
    QList<int> voices;
    ConsensusQuotes quotes;
    friend bool operator==(const ConsensusSide &, const ConsensusSide &) = default;
};

struct ConsensusDisagreement {
    QString question;
    QList<ConsensusSide> sides;
    friend bool operator==(const ConsensusDisagreement &, const ConsensusDisagreement &) = default;
};

struct CommentaryConsensus {
    QString summary;
    QList<ConsensusVoiceReading> voices;
    QList<ConsensusAgreement> agreements;
    QList<ConsensusDisagreement> disagreements;

    // n is the digest's voice count; values of the wrong kind count as absent.
    [[nodiscard]] static CommentaryConsensus fromJson(const Json &object, int n);
    // Every sense key, in table order, with the readings that use it.
    [[nodiscard]] QList<std::pair<QString, int>> senseCounts() const;
    // Whether any agreement or side quotes a voice.
    [[nodiscard]] bool citesGrounds() const;
    friend bool operator==(const CommentaryConsensus &, const CommentaryConsensus &) = default;
};

[[nodiscard]] ConsensusQuotes parseConsensusQuotes(const Json &value, int n);

} // namespace lectorio
