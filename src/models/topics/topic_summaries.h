#pragma once

// A letter or hymn tagged with a topic, as the topic screens list it.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct TopicLetterSummary {
    QString id;
    QString title;
    std::optional<QString> shortTitle;
    QString author;
    std::optional<int> yearWritten;
    QString tradition;
    // How the topic is attested for the letter, as stored ("word", "definition").
    std::optional<QString> attestationKind;

    // A catalogue row with "attestation_kind". Throws JsonError without a text
    // "id" or on a value of the wrong kind.
    [[nodiscard]] static TopicLetterSummary fromJson(const Json &row);
    [[nodiscard]] std::optional<QString> formattedYear() const;

    friend bool operator==(const TopicLetterSummary &, const TopicLetterSummary &) = default;
};

struct TopicHymnSummary {
    QString id;
    QString title;
    std::optional<QString> firstLine;
    std::optional<QString> author;
    std::optional<QString> hymnalShortCode;
    std::optional<QString> hymnalTradition;
    QString kind = QStringLiteral("hymn");
    std::optional<QString> attestationKind;

    [[nodiscard]] static TopicHymnSummary fromJson(const Json &row);

    friend bool operator==(const TopicHymnSummary &, const TopicHymnSummary &) = default;
};

// By year (undated last), then title in code-unit order.
void sortTopicLetters(QList<TopicLetterSummary> &letters);
// By title in code-unit order.
void sortTopicHymns(QList<TopicHymnSummary> &hymns);

} // namespace lectorio
