#pragma once

// Activity on the Insights page: its sections by the people who looked at
// them, and where the page was opened.

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

struct InsightsUsage;
struct InsightsOpens;

// "Book scope 4 · Chapter scope 9 — Genesis 3".
[[nodiscard]] QString adminInsightsOpensLine(const QList<InsightsOpens> &scopes, const QList<InsightsOpens> &books);
// "12 views · 3 touched · 2m".
[[nodiscard]] QString adminInsightsDetail(qint64 views, qint64 touchedPeople, qint64 avgSeconds);
// The summary under the title; words never made singular.
[[nodiscard]] QString adminInsightsSummary(const InsightsUsage &usage);

class AdminInsightsCard final : public QWidget {
    Q_OBJECT
public:
    AdminInsightsCard(const InsightsUsage &usage, const QString &windowLabel, QWidget *parent = nullptr);
};

} // namespace lectorio
