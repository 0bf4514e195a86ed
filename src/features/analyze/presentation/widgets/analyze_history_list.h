#pragma once

// The user's analyses as rows: a title, an upper-case kicker with the date
// line, and the hue squares of the analysis. The hub shows a "Saved" and a
// "Recent" list, each headed by a link to "My Analyses".

#include "features/analyze/application/analysis_activity_history.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLayout;

namespace lectorio {

class AnalyzeSectionHeader;

struct AnalyzeRecentEntry final {
    QString title;
    QString kicker;
    QString when;
    QList<AnalyzeHue> hues;
};

// The row contents of each kind of history item.
[[nodiscard]] AnalyzeRecentEntry analyzeRecentEntry(const RecentVerse &verse);
[[nodiscard]] AnalyzeRecentEntry analyzeRecentEntry(const RecentAnalysis &pair);
[[nodiscard]] AnalyzeRecentEntry analyzeRecentEntry(const RecentCluster &cluster);

// A history card with, below it, the 10 px gap and room for its resting
// shadow, which the next row covers.
class AnalyzeRecentRow final : public QWidget {
    Q_OBJECT
public:
    AnalyzeRecentRow(AnalyzeRecentEntry entry, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const AnalyzeRecentEntry &entry() const { return _entry; }

private:
    AnalyzeRecentEntry _entry;
};

// The gap below a listed card, and the room past it that its pressable's
// resting shadow (offset 7, blur 16) needs to fade out.
inline constexpr int kAnalyzeRowGap = 10;
inline constexpr int kAnalyzeRowShadowRoom = 26;

// The column listed cards go into: each row holds its gap and shadow room
// below its card and reaches into the next, so that the shadow falls into the
// gap instead of being cut at the row's edge.
[[nodiscard]] QLayout *analyzeCardListLayout();

class AnalyzeRecentList final : public QWidget {
    Q_OBJECT
public:
    // No entries: nothing is shown, not even the header.
    AnalyzeRecentList(QList<AnalyzeRecentEntry> entries, std::function<void(int index)> onTapIndex,
                      std::function<void()> onSeeAll, const QString &title, QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeSectionHeader *header() const { return _header; }
    [[nodiscard]] QList<AnalyzeRecentRow *> rows() const { return _rows; }

private:
    AnalyzeSectionHeader *_header = nullptr;
    QList<AnalyzeRecentRow *> _rows;
};

class AnalyzeHistoryList final : public QWidget {
    Q_OBJECT
public:
    // Rows of the verses, then the pairs, then the clusters, each tap calling
    // the action of its kind; `onSeeAll` is the "My Analyses" link.
    AnalyzeHistoryList(const QString &title, const QList<RecentVerse> &verses, const QList<RecentAnalysis> &pairs,
                       const QList<RecentCluster> &clusters, std::function<void(const RecentVerse &)> onVerse,
                       std::function<void(const RecentAnalysis &)> onPair,
                       std::function<void(const RecentCluster &)> onCluster, std::function<void()> onSeeAll,
                       QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeRecentList *list() const { return _list; }

private:
    AnalyzeRecentList *_list;
};

} // namespace lectorio
