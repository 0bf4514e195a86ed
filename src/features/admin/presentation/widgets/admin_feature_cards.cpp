/*
 * Builds two admin cards from a FeatureUsage: one lists screens by people, the other follows the
 * quizzes from the offer to a finished round. Both constructors fill the column from
 * adminCardColumn and, without activity, stop after one line saying so. Neither card keeps the
 * data, so new figures need a new card. Bars measure people, while the detail text beside them
 * counts events, with an average time where one is available.
 */
#include "features/admin/presentation/widgets/admin_feature_cards.h"

#include "features/admin/application/admin_bible_labels.h"
#include "features/admin/application/admin_feature_usage.h"
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// qsizetype like QList::size(), so that std::min below takes both without a cast.
constexpr qsizetype kShownScreens = 14;

const QString kFeaturesNote = QStringLiteral(
    "Bar = people (an account, or an install when signed out) · detail = opens and average active time per person. "
    "Guests are included; the clock pauses while the app is backgrounded.");

const QString kQuizzesNote = QStringLiteral(
    "Bars = people (an account, or an install when signed out); the detail is the count. \"Tapped\" is every press of "
    "a Test-your-knowledge card or button, whatever followed; \"reached\" is the quiz screen opening, with its average "
    "active time per person; \"finished\" is a round played to its summary. Builds before this card counted only "
    "screen opens, so reached can exceed tapped for a while.");

KitText *featureSummaryLine(const QString &text)
{
    return new KitText(text, {.font = kitFont(12), .colour = &AppColors::textSecondary});
}

KitText *featureNote(const QString &text)
{
    return new KitText(text, {.font = kitFont(10.5), .colour = &AppColors::textMuted, .lineHeight = 1.35});
}

// Ties the separator to the time: when adminSecondsText gives an empty text, opens stands alone
// with no dangling dot.
QString opensWithTime(const QString &opens, qint64 avgSeconds)
{
    const QString time = adminSecondsText(avgSeconds);
    return time.isEmpty() ? opens : opens + QStringLiteral(" · ") + time;
}

} // namespace

QString adminFeatureDetail(qint64 opens, qint64 avgSeconds)
{
    return opensWithTime(adminCounted(opens, QStringLiteral("open"), QStringLiteral("opens")), avgSeconds);
}

// Adds up events over the quizzes, not people, so repeated taps and rounds by one person count
// again. The opens are spelled out here because "quiz" stands between the number and its noun.
QString adminQuizSummary(const QList<QuizUsage> &quizzes)
{
    qint64 taps = 0;
    qint64 opens = 0;
    qint64 rounds = 0;
    for (const QuizUsage &quiz : quizzes) {
        taps += quiz.taps;
        opens += quiz.reachedOpens;
        rounds += quiz.rounds;
    }
    return QStringLiteral("%1 · %2 quiz %3 · %4 finished")
        .arg(_times(taps, QStringLiteral("tap")))
        .arg(opens)
        .arg(opens == 1 ? QStringLiteral("open") : QStringLiteral("opens"))
        .arg(_times(rounds, QStringLiteral("round")));
}

AdminFeaturesCard::AdminFeaturesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminFeaturesCard"));
    QVBoxLayout *column = adminCardColumn(this, QStringLiteral("Feature usage"), windowLabel);
    // Has to come before screens.first() below, which must not be called on an empty list.
    if (usage.screens.isEmpty()) {
        column->addWidget(featureSummaryLine(QStringLiteral(
            "No screen activity recorded yet — rows appear once readers are on a build that reports it.")));
        return;
    }
    column->addWidget(featureSummaryLine(QStringLiteral("%1 people · %2 screens · %3 days with activity")
                                             .arg(usage.people)
                                             .arg(usage.screenCount)
                                             .arg(usage.days)));
    column->addSpacing(6);
    column->addWidget(adminSectionLabel(QStringLiteral("SCREENS BY PEOPLE")));
    // Takes the first screen as the longest bar, so screens must arrive sorted by people, largest
    // first. A later screen with more people would be held to a full bar by adminFunnelRatio and
    // look equal to the first.
    const qint64 top = usage.screens.first().people;
    // first(n) needs n within the list's size, hence the min. With 20 screens, 14 rows are drawn
    // and the line after them reads "+ 6 more screens"; with 14 or fewer that line is left out.
    for (const ScreenUsage &screen : usage.screens.first(std::min(usage.screens.size(), kShownScreens)))
        column->addWidget(new AdminFunnelRow(readableLabel(screen.screen), screen.people, top, false, nullptr,
                                             adminFeatureDetail(screen.opens, screen.avgSeconds)));
    if (const qsizetype more = usage.screens.size() - kShownScreens; more > 0)
        column->addWidget(adminMutedText(QStringLiteral("+ %1 more screens").arg(more), 11.5));
    column->addWidget(featureNote(kFeaturesNote));
}

AdminQuizzesCard::AdminQuizzesCard(const FeatureUsage &usage, const QString &windowLabel, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdminQuizzesCard"));
    QVBoxLayout *column = adminCardColumn(this, QStringLiteral("Test your knowledge"), windowLabel);
    const QList<QuizUsage> quizzes = quizUsageFrom(usage);
    // One base for the three stages of the quizzes together, so bars compare across quizzes as
    // well as within one. The tapped count alone would not do, because reached can be larger: 5
    // tapped, 8 reached and 2 finished give top 8, with reached as the full bar.
    qint64 top = 0;
    for (const QuizUsage &quiz : quizzes)
        top = std::max({top, quiz.tapPeople, quiz.reachedPeople, quiz.finishedPeople});
    // Looks at the people counts and not at the list's length: quizzes listed with zero people in
    // the three stages count as no activity too.
    const bool active = std::any_of(quizzes.begin(), quizzes.end(), [](const QuizUsage &quiz) {
        return quiz.tapPeople != 0 || quiz.reachedPeople != 0 || quiz.finishedPeople != 0;
    });
    if (!active) {
        column->addWidget(featureSummaryLine(QStringLiteral(
            "No quiz activity recorded yet — rows appear once readers are on a build that reports it.")));
        return;
    }
    column->addWidget(featureSummaryLine(adminQuizSummary(quizzes)));
    // Once one quiz is active, the others keep their three rows even at zero, so the card's layout
    // does not depend on which quizzes were played.
    for (const QuizUsage &quiz : quizzes) {
        column->addSpacing(6);
        column->addWidget(adminSectionLabel(quiz.label.toUpper()));
        column->addWidget(new AdminFunnelRow(QStringLiteral("Tapped the offer"), quiz.tapPeople, top, false, nullptr,
                                             _times(quiz.taps, QStringLiteral("tap"))));
        // Reached and finished are indented as the stages that follow the tap. This row alone
        // carries a time, the average spent on the quiz screen.
        column->addWidget(new AdminFunnelRow(QStringLiteral("Reached the quiz"), quiz.reachedPeople, top, true, nullptr,
                                             opensWithTime(_times(quiz.reachedOpens, QStringLiteral("open")),
                                                           quiz.reachedAvgSeconds)));
        column->addWidget(new AdminFunnelRow(QStringLiteral("Finished a round"), quiz.finishedPeople, top, true,
                                             nullptr, _times(quiz.rounds, QStringLiteral("round"))));
    }
    column->addWidget(featureNote(kQuizzesNote));
}

} // namespace lectorio
