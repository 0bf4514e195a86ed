/*
 * Assembles the lexicon's version of the orbit map, plus the two placeholder widgets for a text
 * line and a loading ring. The map itself is an OrbitMapPanel: this code fills its options and
 * hands it a card builder, which the panel can call later with the node to show. The graph pointer
 * is shared between the panel and that builder.
 */
#include "features/lexicon/presentation/widgets/lexicon_orbit_map.h"

#include "features/topic_orbit/presentation/widgets/orbit_legend.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "shared/navigation/router.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

OrbitMapPanel *makeLexiconOrbitMap(const LexiconOrbitMapInputs &inputs, QWidget *parent)
{
    OrbitMapPanelOptions options;
    // The graph is dereferenced here, so inputs.graph must not be null.
    options.legend = new OrbitLegend(inputs.graph->kindsInOrder(), false);
    options.height = inputs.height;
    options.outlined = true;
    options.rootCard = true;
    const OrbitGraphPtr graph = inputs.graph;
    const QPointer<Router> router(inputs.router);
    const QString translation = inputs.translationId;
    const std::optional<QString> footnote = inputs.rootFootnote;
    // The builder can run long after this call returns, so it holds its own copies and nothing
    // that refers to inputs. The router is held weakly: once it is gone the builder gives no card.
    options.cardBuilder = [graph, router, translation, footnote](const OrbitCardScope &scope) -> QWidget * {
        if (!router)
            return nullptr;
        const bool isRoot = scope.node.id == graph->rootId();
        // The footnote goes to the root's card alone; for another node the field is nullopt even
        // when inputs carries a footnote.
        return new OrbitNodeCard({.node = scope.node,
                                  .translation = translation,
                                  .isRoot = isRoot,
                                  .footnote = isRoot ? footnote : std::nullopt,
                                  .relation = scope.relation},
                                 {.router = *router, .study = nullptr});
    };
    return new OrbitMapPanel(inputs.graph, std::move(options), parent);
}

QWidget *lexiconOrbitNote(const QString &text, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("LexiconOrbitNote"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 24, 0, 24);
    column->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                  holder));
    return holder;
}

QWidget *lexiconOrbitLoading(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("LexiconOrbitLoading"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 40, 0, 40);
    column->addWidget(new LoadingRing(holder, 28, 3), 0, Qt::AlignHCenter);
    return holder;
}

} // namespace lectorio
