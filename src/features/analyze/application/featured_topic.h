#pragma once

// The topic analysis of the day: the verse of the analysis of the day and the
// topics that confessions and the corpus of historical writings attest for it.

#include "services/analysis/passage_ref.h"

#include <QList>
#include <QString>

namespace lectorio {

// One topic of the topic analysis of the day.
struct AnalyzeFeaturedTopic final {
    QString id;
    QString name;
    // Opaque ARGB.
    quint32 colorValue = 0xFF7D9BF0;
    // A confessional source attests it for the verse; the card shows a badge.
    bool isConfessional = false;
};

struct FeaturedTopicVerse final {
    PassageRef ref;
    // The featured verse's hook (its text, or the curated line).
    QString hook;
    // The first six topics, strongest attestation first.
    QList<AnalyzeFeaturedTopic> topics;
    // How many resolved in all (at least the length of `topics`).
    int totalTopics = 0;
};

} // namespace lectorio
