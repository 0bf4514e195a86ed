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
    if (numbered()) {
        _strong = LexiconExplorerService::normalizeStrong(*_strong);
        _column->setContentsMargins(12, 12, 12, 12);
        MemoCell<RootFamilyIndexPtr> &families = _services.providers->rootFamilyIndex();
        // The family index arriving adds the third tab.
        connect(&families, &MemoCellSignals::changed, this, &WordRenderingsMapCard::rebuild);
        families.prime();
    }
    rebuild();
}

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

RenderingsTab WordRenderingsMapCard::shownTab() const
{
    return *_stored == RenderingsTab::family && !family() ? RenderingsTab::renderings : *_stored;
}

void WordRenderingsMapCard::chooseTab(RenderingsTab tab)
{
    *_stored = tab;
    rebuild();
}

QStringList WordRenderingsMapCard::tabLabels() const
{
    QStringList labels{QStringLiteral("Renderings"), QStringLiteral("Connections")};
    if (family())
        labels << QStringLiteral("Root family");
    return labels;
}

void WordRenderingsMapCard::rebuild()
{
    for (QWidget *old : {static_cast<QWidget *>(_tabs), _body})
        hideAndDeleteLater(old);
    _tabs = nullptr;
    if (!numbered()) {
        _body = WordRenderingsGraph::fromWordStudy(_result, _services.router);
        _body->setParent(this);
        _column->addWidget(_body);
        _body->show();
        return;
    }
    const std::optional<RootFamily> found = family();
    const RenderingsTab shown = shownTab();
    QList<SegmentedTabOption> options{
        {.value = int(RenderingsTab::renderings), .label = QStringLiteral("Renderings"), .icon = std::nullopt,
         .semanticLabel = QStringLiteral("Top Renderings tab")},
        {.value = int(RenderingsTab::connections), .label = QStringLiteral("Connections"), .icon = std::nullopt,
         .semanticLabel = QStringLiteral("Connections tab")},
    };
    if (found)
        options.append({.value = int(RenderingsTab::family), .label = QStringLiteral("Root family"),
                        .icon = std::nullopt, .semanticLabel = QStringLiteral("Root family tab")});
    _tabs = new SegmentedTabs(
        options, int(shown), [this](const QVariant &value) { chooseTab(RenderingsTab(value.toInt())); }, this);
    _column->addWidget(_tabs);
    switch (shown) {
    case RenderingsTab::renderings:
        _body = WordRenderingsGraph::fromWordStudy(_result, _services.router, QStringLiteral("Top Renderings"), false);
        break;
    case RenderingsTab::connections:
        _body = new LexemeConnectionsTab(_services, _strong);
        break;
    case RenderingsTab::family:
        _body = new RootFamilyTab(*found, *_strong, kFamilyMapHeight, _services);
        break;
    }
    _body->setParent(this);
    _column->addWidget(_body);
    _body->setContentsMargins(0, 12, 0, 0);
    _tabs->show();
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
