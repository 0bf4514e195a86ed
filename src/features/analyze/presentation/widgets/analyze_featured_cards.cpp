/*
 * Assembles each card's content from top to bottom in a plain widget, then hands it with the
 * kicker and the tap action to a shell that fills the card. The data is read only during
 * construction and not kept, so another day's verse needs a new card. Just the shell remains
 * reachable afterwards.
 */
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"

#include "features/analyze/application/analyze_hub_texts.h"
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"
#include "features/analyze/presentation/widgets/analyze_featured_shell.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// Both cards show the hook through this, so they share its limit of two lines.
KitText *featuredHook(const QString &hook)
{
    return new KitText(hook, {.font = kitFont(12.5), .colour = [] { return AppColors::textSecondary(); },
                              .maxLines = 2, .lineHeight = 1.45});
}

QVBoxLayout *featuredColumn(QWidget *content)
{
    auto *column = flushColumn(content, 0);
    return column;
}

} // namespace

AnalyzeFeaturedCard::AnalyzeFeaturedCard(const FeaturedVerse &verse, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    QVBoxLayout *column = featuredColumn(content);
    const QList<PassageRef> passages = verse.allPassages();
    column->addWidget(new AnalyzeFeaturedPills(passages));
    column->addSpacing(9);
    column->addWidget(featuredHook(verse.hook));
    column->addSpacing(10);
    // The theme bar needs a single passage with a distribution. Two passages get the ready line
    // with their count even if a distribution is present, and so does a single passage without
    // one, which would leave the bar blank.
    if (verse.isMultiPassage() || verse.distribution.isEmpty())
        column->addWidget(new AnalyzeFeaturedReadyLine(featuredReadyText(passages.size())));
    else
        column->addWidget(new AnalyzeThemeBar(verse.distribution, 6));
    column->addSpacing(10);
    column->addWidget(new AnalyzeFeaturedGoButton(featuredGoIcon(verse.kind), featuredGoLabel(verse)));
    // The shell takes the finished content in its constructor, so it comes last.
    _shell = new AnalyzeFeaturedShell(featuredKicker(verse.kindLabel), std::move(onTap), content);
    auto *outer = flushColumn(this);
    outer->addWidget(_shell);
}

// Follows the same order as the other card, but with a single pill, and with chips and ready line
// both present. The ready line is given the total number of topics, while the chips may stand for
// only some of them.
AnalyzeTopicFeaturedCard::AnalyzeTopicFeaturedCard(const FeaturedTopicVerse &topicVerse, std::function<void()> onTap,
                                                   QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    QVBoxLayout *column = featuredColumn(content);
    column->addWidget(new AnalyzeFeaturedPills({topicVerse.ref}));
    column->addSpacing(9);
    column->addWidget(featuredHook(topicVerse.hook));
    column->addSpacing(10);
    column->addWidget(new AnalyzeTopicChips(topicVerse));
    column->addSpacing(10);
    column->addWidget(new AnalyzeFeaturedReadyLine(topicReadyText(topicVerse.totalTopics)));
    column->addSpacing(10);
    column->addWidget(new AnalyzeFeaturedGoButton(kPriceTagIcon, QStringLiteral("See what this verse is about")));
    _shell = new AnalyzeFeaturedShell(QStringLiteral("TODAY · TOPIC ANALYSIS"), std::move(onTap), content);
    auto *outer = flushColumn(this);
    outer->addWidget(_shell);
}

} // namespace lectorio
