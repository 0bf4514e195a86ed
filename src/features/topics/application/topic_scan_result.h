#pragma once

#include "utils/json.h"

#include <QList>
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
};

// A matched letter or hymn.
struct TopicScanContentMatch {
    QString id;
    std::optional<TopicScanAttestation> attestation;
    std::optional<QString> note;

    [[nodiscard]] static TopicScanContentMatch fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;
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

    // Throws JsonError without a text "topicId" or on an unreadable element.
    [[nodiscard]] static TopicScanResult fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;
};

} // namespace lectorio
