/*
 * Builds the list of a lexeme's connections from an orbit graph, top to bottom. LexemeConnections
 * first divides the graph; the list's constructor then adds the renderings, the row for the
 * remaining ones and two groups of word rows, skipping a group that has nothing to show. A word
 * row reads its node's info payload, if there is one, for the title and the route, and the route
 * decides whether its content is wrapped in a pressable row or placed as plain content.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_list.h"

#include "features/lexeme_analysis/presentation/widgets/lexeme_connections_rows.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

QString ConnectionWordRow::detailOf(const OrbitNode &node)
{
    // A sublabel "noun" with the lines "a", " " and "b" gives "noun · b": the first line is
    // dropped by mid(1) and the blank one by the trim test. Trimming serves only that test, and
    // kept parts stay as they were.
    QStringList parts{node.sublabel};
    if (const auto *info = orbitPayloadAs<OrbitInfoPayload>(node.payload))
        parts << info->lines.mid(1);
    QStringList kept;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            kept << part;
    return kept.join(QStringLiteral(" \u00B7 "));
}

ConnectionWordRow::ConnectionWordRow(const OrbitNode &node, const QFont &originalFont, Router *router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConnectionWordRow"));
    const auto *info = orbitPayloadAs<OrbitInfoPayload>(node.payload);
    auto *content = new QWidget;
    auto *column = flushColumn(content, 2);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new KitText(node.label, {.font = kitFont(14, 600), .wrap = false}, content), 1);
    // Without an info payload the row shows no title and can't open anything.
    if (info) {
        auto *title = new KitText(info->title, {.font = originalFont, .wrap = false}, content);
        title->setLayoutDirection(info->rtl ? Qt::RightToLeft : Qt::LeftToRight);
        top->addWidget(title);
    }
    column->addLayout(top);
    if (const QString detail = detailOf(node); !detail.isEmpty())
        column->addWidget(
            new KitText(detail, {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .maxLines = 2}, content));
    // No parent is given here because the holder goes either into the pressable row or straight
    // into this widget, as decided below.
    QWidget *dotted = connectionDotted(node, content);
    auto *outer = flushColumn(this);
    if (info && info->route) {
        _opens = true;
        // The tap handler outlives this constructor, so it takes its own copy of the route and not
        // the payload pointer.
        const QString route = *info->route;
        const QString label = (node.kind == OrbitNodeKind::collocate ? QStringLiteral("Nearby word ")
                                                                     : QStringLiteral("Word ")) +
                              node.label + QStringLiteral(". Open this word.");
        // The guarded pointer turns null when the router is destroyed, and a later tap then does
        // nothing.
        outer->addWidget(new PressableRow(
            dotted,
            [router = QPointer<Router>(router), route] {
                if (router)
                    router->push(route);
            },
            QMargins(6, 2, 6, 2), CornerRadii::all(8), label, this));
    } else {
        dotted->setParent(this);
        outer->addWidget(dotted);
    }
}

LexemeConnectionsList::LexemeConnectionsList(const OrbitGraph &graph, const QString &originalFontFamily,
                                             Router *router, QWidget *parent)
    : QWidget(parent), _connections(LexemeConnections::from(graph))
{
    setObjectName(QStringLiteral("LexemeConnectionsList"));
    auto *column = flushColumn(this, 4);
    const QFont original = applyOriginalLanguageFont(originalFontFamily, kitFont(15));
    // The heading is also needed when only the row for the remaining renderings exists.
    if (!_connections.renderings.isEmpty() || _connections.more) {
        column->addWidget(new ConnectionSectionLabel(QStringLiteral("RENDERINGS"), QStringLiteral("in your Bible"), this));
        for (const ConnectionRendering &rendering : _connections.renderings)
            column->addWidget(new ConnectionRenderingRow(rendering, router, this));
        if (_connections.more)
            column->addWidget(new ConnectionOtherRenderingsRow(*_connections.more, this));
    }
    // The empty check comes before the spacing and the heading, so an empty group leaves no gap.
    // Capturing by reference works because the lambda is only called inside this constructor.
    const auto words = [&](const QString &label, const QString &hint, const QList<OrbitNode> &nodes) {
        if (nodes.isEmpty())
            return;
        column->addSpacing(8);
        column->addWidget(new ConnectionSectionLabel(label, hint, this));
        for (const OrbitNode &node : nodes)
            column->addWidget(new ConnectionWordRow(node, original, router, this));
    };
    words(QStringLiteral("SAME ENGLISH NAME"), QStringLiteral("other originals your Bible renders this way"),
          _connections.related);
    words(QStringLiteral("NEARBY WORDS"), QStringLiteral("keep it company"), _connections.nearby);
}

} // namespace lectorio
