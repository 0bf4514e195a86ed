#pragma once

// The Analyze hub's own enums with their fixed values, labels and colours.

#include <QString>

#include <array>

namespace lectorio {

// What a query analyses: one passage, a pair, a cluster.
enum class AnalyzeMode { verseWeight, reference, synthesis };

// Which single-passage analysis runs.
enum class WeightKind { interpretive, topic };

// The hub's five link types between passages, beside the study data's 23
// kinds of ReferenceType; the launchers translate one into the other.
enum class AnalyzeLinkType { samePerson, typology, quotation, prophecy, thematic };

// The four tints of the hub's cards, chips, rows and theme shares.
enum class AnalyzeHue { amber, periwinkle, sky, teal };

// The kind of a featured analysis.
enum class FeaturedAnalysisKind { verse, reference, multiReference };

// Which part of the contextual sections a page shows; `all` is the default.
enum class AnalyzeSectionsPart { all, discovery, history };

inline constexpr std::array<AnalyzeLinkType, 5> kAnalyzeLinkTypes{AnalyzeLinkType::samePerson,
                                                                  AnalyzeLinkType::typology, AnalyzeLinkType::quotation,
                                                                  AnalyzeLinkType::prophecy, AnalyzeLinkType::thematic};

// "Same Person", "Typology", "Quotation", "Prophecy", "Thematic".
[[nodiscard]] QString analyzeLinkTypeLabel(AnalyzeLinkType type);

// Opaque ARGB: amber F6CF8E, periwinkle B3AEF2, sky A9CEF7, teal A8DCC9.
[[nodiscard]] quint32 analyzeHueArgb(AnalyzeHue hue);
// Text on a hue chip.
inline constexpr quint32 kAnalyzeHueTextArgb = 0xFF2B3446;

} // namespace lectorio
