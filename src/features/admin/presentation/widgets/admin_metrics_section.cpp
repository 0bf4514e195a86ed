/*
 * Lays out the metrics report as a column of cards, each added only when its part of the report
 * has something to show. An error replaces the whole column with one line. With providers, the
 * onboarding, devotional and paths blocks become sections that can fetch their own reports;
 * without them, plain cards built from the snapshot stand in their place. The column's layout is
 * also the record of what is shown, since blockNames() reads the object names back from it.
 */
#include "features/admin/presentation/widgets/admin_metrics_section.h"

#include "features/admin/application/admin_billing_format.h"
#include "features/admin/application/admin_metrics_models.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_devotional_card.h"
#include "features/admin/presentation/widgets/admin_feature_cards.h"
#include "features/admin/presentation/widgets/admin_insights_card.h"
#include "features/admin/presentation/widgets/admin_kind_row.h"
#include "features/admin/presentation/widgets/admin_paths_card.h"
#include "features/admin/presentation/widgets/admin_onboarding_card.h"
#include "features/admin/presentation/widgets/admin_users_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kBlockGap = 12;

// A short account id in figures of equal width, its request count at the right.
class AdminTopUserLine final : public QWidget {
public:
    // Both texts are fixed at construction and painted rather than put in labels, so no layout
    // supplies a height and the row sets its own.
    explicit AdminTopUserLine(const TopUserUsage &user) : _ref(user.ref), _requests(QString::number(user.requests))
    {
        setObjectName(QStringLiteral("adminTopUserLine"));
        setFixedHeight(22);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QFont font = kitFont(13);
        drawEqualWidthFigures(painter, QRectF(rect()), _ref, font, AppColors::text());
        const QFont bold = kitFont(13, 700);
        const double advance = equalWidthFiguresAdvance(_requests, bold);
        // Starting at width() minus the count's advance makes it end on the right edge: in a row
        // 300 wide, a count 24 wide starts at 276.
        drawEqualWidthFigures(painter, QRectF(width() - advance, 0, advance, height()), _requests, bold,
                              AppColors::text());
    }

private:
    QString _ref;
    QString _requests;
};

// The name set here is what blockNames() later reports for these cards.
QWidget *namedCard(const QString &name, AdminCard *card)
{
    card->setObjectName(name);
    return card;
}

QWidget *requestKindCard(const AdminMetrics &metrics)
{
    auto *card = new AdminCard;
    QVBoxLayout *column = card->column();
    column->addLayout(adminCardTitleRow(QStringLiteral("Most-used requests"),
                                        QStringLiteral("%1 total").arg(metrics.totalRequests())));
    column->addSpacing(4);
    column->setSpacing(10);
    // The first kind sets the full scale, so the longest bar belongs to the first row only if the
    // list arrives busiest first. An empty list skips the loop and never calls first().
    for (const KindUsage &kind : metrics.kinds)
        column->addWidget(new AdminKindRow(kind, metrics.kinds.first().requests));
    return namedCard(QStringLiteral("adminRequestKindCard"), card);
}

QWidget *heaviestAccountsCard(const AdminMetrics &metrics)
{
    auto *card = new AdminCard;
    QVBoxLayout *column = card->column();
    column->addLayout(adminCardTitleRow(QStringLiteral("Heaviest accounts")));
    column->addWidget(
        adminMutedText(QStringLiteral("Short account ids — enough to see if one account is most of the load.")));
    for (const TopUserUsage &user : metrics.topUsers)
        column->addWidget(new AdminTopUserLine(user));
    return namedCard(QStringLiteral("adminHeaviestAccountsCard"), card);
}

} // namespace

AdminMetricsSection::AdminMetricsSection(const AdminMetrics &metrics, qint64 hours, AdminProviders *providers,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminMetricsSection"));
    auto *column = flushColumn(this, kBlockGap);
    // The error stands alone: returning here keeps the cards out, so blockNames() then gives only
    // "adminMetricsError".
    if (metrics.error) {
        auto *line = new KitText(QStringLiteral("Metrics unavailable: ") + *metrics.error,
                                 {.font = kitFont(13), .colour = &AppColors::warning});
        line->setObjectName(QStringLiteral("adminMetricsError"));
        column->addWidget(line);
        return;
    }
    const QString w = formatWindowLabel(hours);
    if (metrics.users)
        column->addWidget(new AdminUsersCard(metrics, hours));
    if (!metrics.kinds.isEmpty())
        column->addWidget(requestKindCard(metrics));
    // The section keeps a pointer to the providers in its callbacks, so they must outlive this
    // widget. The plain card gets a null provider and therefore shows no switch.
    if (metrics.onboarding)
        column->addWidget(providers ? adminOnboardingSection(*metrics.onboarding, hours, *providers)
                                    : new AdminOnboardingCard(*metrics.onboarding, w, nullptr));
    if (metrics.devotional)
        column->addWidget(providers ? adminDevotionalSection(*metrics.devotional, hours, *providers)
                                    : new AdminDevotionalCard(*metrics.devotional, hours, nullptr));
    // A paths report with neither users nor opens is treated like an absent one, so no section is
    // built for it even when providers are given.
    if (metrics.paths && (metrics.paths->users != 0 || metrics.paths->opens != 0))
        column->addWidget(providers ? adminPathsSection(*metrics.paths, hours, *providers)
                                    : new AdminPathsCard(*metrics.paths, hours, nullptr));
    // One features report feeds two cards, so both appear or neither does.
    if (metrics.features && !metrics.features->isEmpty()) {
        column->addWidget(new AdminFeaturesCard(*metrics.features, w));
        column->addWidget(new AdminQuizzesCard(*metrics.features, w));
    }
    if (metrics.bible && !metrics.bible->isEmpty())
        column->addWidget(new AdminBibleCard(*metrics.bible, w));
    if (metrics.insights && !metrics.insights->isEmpty())
        column->addWidget(new AdminInsightsCard(*metrics.insights, w));
    if (!metrics.topUsers.isEmpty())
        column->addWidget(heaviestAccountsCard(metrics));
}

QStringList AdminMetricsSection::blockNames() const
{
    QStringList names;
    // widget() is null for layout items that are spacers or nested layouts, which have no object
    // name to report.
    for (int i = 0; i < layout()->count(); ++i)
        if (QWidget *block = layout()->itemAt(i)->widget())
            names << block->objectName();
    return names;
}

} // namespace lectorio
