/*
 * Shows the root family of one word as a card on the word-study page. The constructor follows the
 * root family provider, and make() reads that provider's value and builds the card from it, or
 * returns null when there is no family. Below the family tab stands a reading panel, added only if
 * the family has an anchor.
 */
#include "features/lexicon/presentation/widgets/lexeme_family_section.h"

#include "features/lexicon/application/lexeme_insight_digests.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/lexeme_page_card.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

LexemeMapServices lexemeMapServices(const LexemePageServices &services)
{
    return {.providers = services.providers, .router = services.router, .readingPreferences = services.readingPreferences};
}

// The number is normalised once here, so the tab and its object name use the same form.
LexemeRootFamilySection::LexemeRootFamilySection(LexemePageServices services, QString strong, QWidget *parent)
    : LexemeLiveSection(std::move(services), parent), _strong(LexiconExplorerService::normalizeStrong(strong))
{
    setObjectName(QStringLiteral("LexemeRootFamilySection"));
    follow(providers().rootFamily());
}

QWidget *LexemeRootFamilySection::make()
{
    const std::optional<std::optional<RootFamily>> family = lexiconSectionValue(providers().rootFamily());
    // Either level can be empty, the section's value or the family inside it, and both mean no
    // card.
    if (!family || !*family)
        return nullptr;
    const RootFamily value = **family;
    auto *content = new QWidget;
    auto *column = flushColumn(content, 14);
    auto *tab = new RootFamilyTab(value, _strong, kMapHeight, lexemeMapServices(_services), content);
    tab->setObjectName(QStringLiteral("root-family-") + _strong);
    column->addWidget(tab);
    // The key comes from the family's anchor and not from _strong, so it is the same for every
    // word with that anchor. The callback holds its own copy of the family and does not depend on
    // this call's locals.
    if (const std::optional<QString> anchor = rootFamilyAnchor(value))
        if (QWidget *reading = keptPanel(QStringLiteral("root-family-insight-") + *anchor, [this, value] {
                return makeRootFamilyInsightPanel(value, _services.verseActions);
            }))
            column->addWidget(reading);
    return new LexemePageCard(LexemePageCardInputs{QStringLiteral("Root family"), std::nullopt, false, false, {}},
                              content);
}

} // namespace lectorio
