/*
 * Shows a word's renderings, with tabs for its connections and root family when the word is
 * numbered. The chosen tab lives in a shared cell, and shownTab() turns it into one that can be
 * shown now, so a stored family choice survives until the index arrives. The constructor primes
 * that index, and followFamilies rebuilds the card if its arrival alters the tabs. A tap runs
 * through chooseTab, which keeps the tab strip and replaces the body.
 */
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"

#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_tab.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/layout/hide_and_delete_later.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

WordRenderingsMapCard::WordRenderingsMapCard(WordStudyResult result, std::optional<QString> strong,
                                             LexemeMapServices services, std::shared_ptr<RenderingsTab> tabChoice,
                                             QWidget *parent)
    : QWidget(parent), _result(std::move(result)), _strong(std::move(strong)), _services(services),
      _stored(tabChoice ? std::move(tabChoice) : std::make_shared<RenderingsTab>(RenderingsTab::renderings)),
      _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("WordRenderingsMapCard"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // numbered() also demands providers, so both dereferences in this block hold.
    if (numbered()) {
        // Done before the first lookup, because family() hands this text to the index as it
        // stands.
        _strong = LexiconExplorerService::normalizeStrong(*_strong);
        _column->setContentsMargins(12, 12, 12, 12);
        MemoCell<RootFamilyIndexPtr> &families = _services.providers->rootFamilyIndex();
        // The family index arriving adds the third tab.
        connect(&families, &MemoCellSignals::changed, this, &WordRenderingsMapCard::followFamilies);
        // Primed after connecting, so a change raised during the call itself is not missed.
        families.prime();
    }
    rebuild();
}

// Gives none while the index has no value, after an error, for a null index and for a word without
// a family. The result is a copy, so callers hold nothing that points into the index.
std::optional<RootFamily> WordRenderingsMapCard::family() const
{
    if (!numbered() || !_services.providers)
        return std::nullopt;
    const MemoCell<RootFamilyIndexPtr> &families = _services.providers->rootFamilyIndex();
    if (families.error() || !families.value() || !*families.value())
        return std::nullopt;
    const RootFamily *found = (*families.value())->familyFor(*_strong);
    return found ? std::optional<RootFamily>(*found) : std::nullopt;
}

// The stored choice is left untouched by the fallback. With family stored, the card shows
// renderings until the index arrives and the family tab from the rebuild after that.
RenderingsTab WordRenderingsMapCard::shownTab() const
{
    return *_stored == RenderingsTab::family && !family() ? RenderingsTab::renderings : *_stored;
}

void WordRenderingsMapCard::chooseTab(RenderingsTab tab)
{
    *_stored = tab;
    // The tabs stay where a second tap lands: only the page below them is built again.
    if (_tabs) {
        // Selects what can be shown, not what was asked for: a request for the family tab on a
        // word without a family marks renderings.
        _tabs->setSelected(int(shownTab()));
        showBody();
        return;
    }
    rebuild();
}

// A word without a family has the same two labels before and after the index loads, so its body
// stays as it is. A third label makes the strip outdated and leads to a rebuild.
void WordRenderingsMapCard::followFamilies()
{
    if (_tabs && _shownLabels == tabLabels())
        return;
    rebuild();
}

// This list is how followFamilies recognizes an outdated strip, so it has to change together with
// the options in rebuild().
QStringList WordRenderingsMapCard::tabLabels() const
{
    QStringList labels{QStringLiteral("Renderings"), QStringLiteral("Connections")};
    if (family())
        labels << QStringLiteral("Root family");
    return labels;
}

void WordRenderingsMapCard::rebuild()
{
    hideAndDeleteLater(_tabs);
    _tabs = nullptr;
    // Without a number the card is the chart alone: no strip, no margins, and paintEvent draws no
    // frame around it.
    if (!numbered()) {
        hideAndDeleteLater(_body);
        _body = WordRenderingsGraph::fromWordStudy(_result, _services.router);
        _body->setParent(this);
        _column->addWidget(_body);
        _body->show();
        return;
    }
    const RenderingsTab shown = shownTab();
    QList<SegmentedTabOption> options{
        {.value = int(RenderingsTab::renderings), .label = QStringLiteral("Renderings"), .icon = std::nullopt,
         .semanticLabel = QStringLiteral("Top Renderings tab")},
        {.value = int(RenderingsTab::connections), .label = QStringLiteral("Connections"), .icon = std::nullopt,
         .semanticLabel = QStringLiteral("Connections tab")},
    };
    if (family())
        options.append({.value = int(RenderingsTab::family), .label = QStringLiteral("Root family"),
                        .icon = std::nullopt, .semanticLabel = QStringLiteral("Root family tab")});
    _shownLabels = tabLabels();
    _tabs = new SegmentedTabs(
        options, int(shown), [this](const QVariant &value) { chooseTab(RenderingsTab(value.toInt())); }, this);
    // The previous body may still be in the layout, so the strip is inserted at the top instead of
    // appended.
    _column->insertWidget(0, _tabs);
    _tabs->show();
    showBody();
}

void WordRenderingsMapCard::showBody()
{
    hideAndDeleteLater(_body);
    switch (shownTab()) {
    case RenderingsTab::renderings:
        _body = WordRenderingsGraph::fromWordStudy(_result, _services.router, QStringLiteral("Top Renderings"), false);
        break;
    case RenderingsTab::connections:
        _body = new LexemeConnectionsTab(_services, _strong);
        break;
    case RenderingsTab::family:
        // The dereference holds because shownTab() returns family only when family() has a value.
        _body = new RootFamilyTab(*family(), *_strong, kFamilyMapHeight, _services);
        break;
    }
    // Changing a widget's parent hides it in Qt, so this has to come before the show() below.
    _body->setParent(this);
    _column->addWidget(_body);
    _body->setContentsMargins(0, 12, 0, 0);
    // Shown in the turn it replaces the last: a press meanwhile finds it.
    _body->show();
}

void WordRenderingsMapCard::paintEvent(QPaintEvent *)
{
    if (!numbered())
        return;
    QPainter painter(this);
    paintWordRenderingsCard(painter, rect());
}

} // namespace lectorio
