/*
 * Lays out a node's card as one column: relation line, kind header, the content from addContent(),
 * footnote and action. The card's navigation goes through the router it was given. setAction()
 * only creates the button, and the constructor places it after the footnote, so it has to be
 * called during addContent() to get its place in the column.
 */
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"

#include "features/topic_orbit/presentation/widgets/orbit_card_frame.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "shared/navigation/router.h"
#include "shared/widgets/text/kit_text.h"

#include <QVBoxLayout>

namespace lectorio {

OrbitNodeCard::OrbitNodeCard(OrbitNodeCardOptions options, OrbitCardServices services, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _router(services.router), _study(services.study),
      _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(16, 14, 16, 16);
    _column->setSpacing(8);
    if (_options.relation)
        _column->addWidget(new OrbitRelationLine(*_options.relation, this));
    _column->addWidget(
        orbitKindHeader(orbitNodeColor(_options.node), orbitNodeKindLabel(_options.node.kind), this));
    addContent();
    if (_options.footnote)
        _column->addWidget(orbitCardMeta(*_options.footnote, this));
    // Left alignment keeps the button at its own width instead of stretching it across the card.
    if (_action)
        _column->addWidget(_action, 0, Qt::AlignLeft);
    // As tall as its wrapped lines need: a cap at the one-line size hint would clip them.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void OrbitNodeCard::paintEvent(QPaintEvent *) { paintOrbitCard(*this, 1.0); }

QStringList OrbitNodeCard::texts() const
{
    QStringList shown;
    // Searches nested children as well. isVisibleTo() asks whether a text would show if the card
    // did, so this also works before the card is on screen.
    for (const KitText *text : findChildren<KitText *>())
        if (text->isVisibleTo(this) && !text->text().isEmpty())
            shown.append(text->text());
    return shown;
}

void OrbitNodeCard::setAction(const QString &label, std::function<void()> run)
{
    _action = new OrbitCardAction(label, std::move(run), this);
}

void OrbitNodeCard::pushNamed(const QString &name, const QHash<QString, QString> &parameters,
                              const QList<QPair<QString, QString>> &query)
{
    // A name the router cannot turn into a location leads nowhere and leaves the current page in
    // place.
    if (const std::optional<QString> location = _router.namedLocation(name, parameters, query))
        _router.push(*location);
}

} // namespace lectorio
