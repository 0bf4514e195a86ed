#pragma once

// The hub's rows of the analyses the user ran (recent) or saved, built from
// the activity store's entries, and the small values its shelves, cards and
// history share.

#include "features/analyze/application/analyze_enums.h"
#include "models/analysis/analysis_activity_entry.h"
#include "models/study/reference_link.h"
#include "services/analysis/passage_ref.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace lectorio {

// A theme (or dimension) and its whole-percent weight; the name may be empty.
struct ThemeShare final {
    QString name;
    AnalyzeHue hue = AnalyzeHue::sky;
    int percent = 0;
};

struct AnalysisPair final {
    PassageRef a;
    PassageRef b;
    AnalyzeLinkType type = AnalyzeLinkType::thematic;
    // The line under the pair on cards; empty for pairs from the history.
    QString hook;
    QList<ThemeShare> themes;
    // The study data's link type a pair from the history was weighed under.
    std::optional<ReferenceType> linkType;

    // "Isa 6:1–5 ⋯ John 12:41": both shortened labels around " ⋯ " (U+22EF).
    [[nodiscard]] QString title() const;
    // The link type's own label ("Echo"), else the hub type's.
    [[nodiscard]] QString typeLabel() const;
    // The link type to weigh the pair under again.
    [[nodiscard]] ReferenceType referenceType() const;
};

struct ThemeIndexEntry final {
    QString name;
    AnalyzeHue hue = AnalyzeHue::sky;
    // How many of the indexed pairs carry the theme.
    int count = 0;
};

struct RecentVerse final {
    PassageRef passage;
    // "Interpretive Analysis" or "Topic Analysis".
    QString kindLabel;
    QString when;
    QList<ThemeShare> themes;
};

struct RecentAnalysis final {
    AnalysisPair pair;
    QString when;
};

struct RecentCluster final {
    // At least two.
    QList<PassageRef> passages;
    QString when;
    // At most three.
    QList<AnalyzeHue> hues;

    // The shortened labels joined with " + ".
    [[nodiscard]] QString title() const;
};

// Rows in the order of the entries; `saved` dates them "Saved Mar 5", else
// relative to `now`'s local date ("Today", "Yesterday", "3 days ago", "Mar 5").
[[nodiscard]] QList<RecentVerse> activityVerses(const QList<AnalysisActivityEntry> &entries, bool saved,
                                                const QDateTime &now = QDateTime::currentDateTime());
[[nodiscard]] QList<RecentAnalysis> activityPairs(const QList<AnalysisActivityEntry> &entries, bool saved,
                                                  const QDateTime &now = QDateTime::currentDateTime());
[[nodiscard]] QList<RecentCluster> activityClusters(const QList<AnalysisActivityEntry> &entries, bool saved,
                                                    const QDateTime &now = QDateTime::currentDateTime());

} // namespace lectorio
