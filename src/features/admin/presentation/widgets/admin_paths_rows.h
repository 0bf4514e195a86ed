#pragma once

// The paths card's row groups: the two walks, accuracy by difficulty or
// question kind, what gets played, how far people get and day two.

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

struct PathsModeUsage;
struct PathsAccuracyRow;
struct PathsScopeUsage;
struct PathsQuickPlayRow;
struct PathsReach;
struct PathsRetention;

// "3 people · 4.2s".
[[nodiscard]] QString adminPathsModeDetail(const PathsModeUsage &mode);
// "68% right · 12 people".
[[nodiscard]] QString adminPathsAccuracyDetail(const PathsAccuracyRow &row);
[[nodiscard]] QString adminPathsReachLine(const PathsReach &reach);
[[nodiscard]] QString adminPathsReachNote(const PathsReach &reach);

[[nodiscard]] QWidget *adminPathsModeRows(const QList<PathsModeUsage> &modes);
[[nodiscard]] QWidget *adminPathsAccuracyRows(const QList<PathsAccuracyRow> &rows, const QString &emptyText,
                                              const QString &note);
[[nodiscard]] QWidget *adminPathsScopeRows(const QList<PathsScopeUsage> &scopes, const QList<PathsQuickPlayRow> &quick);
[[nodiscard]] QWidget *adminPathsReachRows(const PathsReach &reach);
[[nodiscard]] QWidget *adminPathsRetentionRows(const PathsRetention &retention);

} // namespace lectorio
