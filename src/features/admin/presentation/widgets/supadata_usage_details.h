#pragma once

// The transcript vendor's plan: share of the limit used with its reset, the
// used and maximum credits, a footnote and "Change plan".

#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

struct SupadataUsage {
    QString planName;
    qint64 used = 0;
    qint64 limit = 0;
    double fraction = 0;
    QString footnote;
    std::optional<QString> resetText;
};

// "41.00% of your limit used".
[[nodiscard]] QString supadataShareText(double fraction);

class SupadataUsageDetails final : public QWidget {
    Q_OBJECT
public:
    // Where "Change plan" leads: the vendor's own dashboard.
    static constexpr const char *kPlanAddress = "https://dash.supadata.ai/";

    explicit SupadataUsageDetails(const SupadataUsage &usage, QWidget *parent = nullptr);
    [[nodiscard]] QColor barColour() const;
    [[nodiscard]] QWidget *changePlanButton() const { return _changePlan; }

private:
    double _fraction;
    QWidget *_changePlan;
};

} // namespace lectorio
