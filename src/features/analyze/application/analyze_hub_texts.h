#pragma once

// The words of the hub's controls, mode sections and featured cards, worked
// out from the query and the picks of the day.

#include "features/analyze/application/analyze_enums.h"
#include "features/analyze/application/featured_topic.h"
#include "features/analyze/application/featured_verse.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct AnalyzeHueChip final {
    QString label;
    AnalyzeHue hue = AnalyzeHue::sky;
};

// "VERSE ANALYSIS", "REFERENCE ANALYSIS", "SYNTHESIS".
[[nodiscard]] QString analyzeModeLineLabel(AnalyzeMode mode);
// "1 PASSAGE", "2 PASSAGES".
[[nodiscard]] QString analyzePassageCountText(qsizetype count);
// "Generate Analysis", "Analyze Reference", "Run Synthesis".
[[nodiscard]] QString analyzeCtaText(AnalyzeMode mode);
// A pair of scales, two opposed arrows, a sparkle.
[[nodiscard]] QString analyzeCtaIcon(AnalyzeMode mode);
// "Interpretive Analysis", "Topic Analysis".
[[nodiscard]] QString weightKindLabel(WeightKind kind);

// "A cross-reference graph anchored on …": all three texts, every text
// outside two to six.
[[nodiscard]] QString synthesisDescription(const std::optional<QString> &anchorLabel, qsizetype count);
// "How A and B connect — …", passage A and passage B in place of missing labels.
[[nodiscard]] QString referenceDescription(const std::optional<QString> &labelA, const std::optional<QString> &labelB);
// "Key phrases of … tinted by their sense of Scripture:".
[[nodiscard]] QString verseWeightDescription(const std::optional<QString> &anchorLabel);
// The three chips of what a reference analysis of that type looks at.
[[nodiscard]] QList<AnalyzeHueChip> referenceTypeChips(AnalyzeLinkType type);

// "TODAY · " and the kind label in capitals.
[[nodiscard]] QString featuredKicker(const QString &kindLabel);
// "Passage picked for you · nothing to set up", "4 passages picked for you · …".
[[nodiscard]] QString featuredReadyText(qsizetype passageCount);
// "Analyze this verse", "See how they connect", "Compare all 4 passages".
[[nodiscard]] QString featuredGoLabel(const FeaturedVerse &verse);
[[nodiscard]] QString featuredGoIcon(FeaturedAnalysisKind kind);
// "1 topic grounded in this verse · nothing to set up", "8 topics …".
[[nodiscard]] QString topicReadyText(int totalTopics);
// The chips shown (the first four) and the count of the "+N more" chip (0: none).
[[nodiscard]] QList<AnalyzeFeaturedTopic> shownTopicChips(const FeaturedTopicVerse &topicVerse);
[[nodiscard]] int moreTopicCount(const FeaturedTopicVerse &topicVerse);

// The icon names the hub uses for its kinds of analysis.
inline const QString kScalesIcon = QStringLiteral("balance");
inline const QString kOpposedArrowsIcon = QStringLiteral("compare_arrows");
inline const QString kSparkleIcon = QStringLiteral("auto_awesome");
inline const QString kPriceTagIcon = QStringLiteral("sell_outlined");

} // namespace lectorio
