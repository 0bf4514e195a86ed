#pragma once

#include "utils/json.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

// How a match attests the topic: its word occurs, or the passage fits its definition.
enum class TopicScanAttestation { word, definition };

struct TopicScanVerse {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    std::optional<TopicScanAttestation> attestation;
    std::optional<QString> note;
    std::optional<double> strength;

    [[nodiscard]] static TopicScanVerse fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;
    friend bool operator==(const TopicScanVerse &, const TopicScanVerse &) = default;
};

// A matched letter or hymn.
struct TopicScanContentMatch {
    QString id;
    std::optional<TopicScanAttestation> attestation;
    std::optional<QString> note;

    [[nodiscard]] static TopicScanContentMatch fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;
    friend bool operator==(const TopicScanContentMatch &, const TopicScanContentMatch &) = default;
};

// What one scan run covered completely: the books whose division request was
// answered, and whether every letter (or hymn) request was, there being one.
struct TopicScanCoverage {
    QSet<QString> bookIds;
    bool lettersComplete = false;
    bool hymnsComplete = false;

    friend bool operator==(const TopicScanCoverage &, const TopicScanCoverage &) = default;
};

// One AI topic scan as kept locally.
struct TopicScanResult {
    QString topicId;
    QString topicName;
    QString definition;
    QString scopeLabel;
    qint64 scannedAt = 0;
    QList<TopicScanVerse> verses;
    QList<TopicScanContentMatch> letters;
    QList<TopicScanContentMatch> hymns;

    struct Changes {
        std::optional<QString> topicId;
        std::optional<QString> topicName;
    };

    // Throws JsonError without a text "topicId" or on an unreadable element.
    [[nodiscard]] static TopicScanResult fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] qsizetype matchCount() const { return verses.size() + letters.size() + hymns.size(); }
    [[nodiscard]] bool isEmpty() const { return matchCount() == 0; }
    [[nodiscard]] TopicScanResult copyWith(const Changes &changes) const;
    friend bool operator==(const TopicScanResult &, const TopicScanResult &) = default;
};

// The stored name of an attestation, and the attestation a text names
// exactly ("word", "definition"; anything else is none).
[[nodiscard]] Json topicScanAttestationJson(std::optional<TopicScanAttestation> attestation);
[[nodiscard]] std::optional<TopicScanAttestation> topicScanAttestationNamed(const std::optional<QString> &name);

} // namespace lectorio
