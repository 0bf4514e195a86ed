#pragma once

// "Browse topics": eleven built-in topics, each a rail of its three
// heaviest verses; a tapped verse closes the page as the route's result.

#include "features/analyze/application/browse_topic_groups.h"
#include "features/analyze/presentation/widgets/analyze_sub_page.h"

namespace lectorio {

class HeavyVerseCard;

class AnalyzeBrowseTopicsScreen final : public AnalyzeSubPage {
    Q_OBJECT
public:
    explicit AnalyzeBrowseTopicsScreen(Router &router, QWidget *parent = nullptr);

    // One rail per group, in order, each with its cards.
    [[nodiscard]] QStringList railTitles() const;
    [[nodiscard]] QList<QList<HeavyVerseCard *>> railCards() const { return _cards; }

private:
    [[nodiscard]] QWidget *topicRail(const BrowseTopicGroup &group);

    QList<QWidget *> _rails;
    QList<QList<HeavyVerseCard *>> _cards;
};

} // namespace lectorio
