/*
 * Keeps an edition card in step with its scope: a new scope or a change in a watched cell leads to
 * the subclass's _show(), which rebuilds the body. The constructor only puts up a loading body,
 * since the pure virtual _show() cannot be called from there. Router and store sit in QPointers
 * and may turn null during the card's life.
 */
#include "features/insights/presentation/widgets/edition_card_frame.h"

#include "services/bible/reader/translation_store.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

// _card takes its label from the member because the parameter has already been moved from, so
// _scopeLabel must stay declared before _card.
EditionCardFrame::EditionCardFrame(InsightsProviders &providers, Router *router, TranslationStore *translations,
                                   InsightsScope scope, QString scopeLabel, const QString &title, QWidget *parent)
    : QWidget(parent), _router(router), _translations(translations), _scope(std::move(scope)),
      _scopeLabel(std::move(scopeLabel)), _watch(providers, this, [this] { _show(); }),
      _card(new InsightsCard(title, _scopeLabel, new InsightsCardLoading))
{
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
}

void EditionCardFrame::setScope(const InsightsScope &scope, const QString &scopeLabel)
{
    if (scope == _scope && scopeLabel == _scopeLabel)
        return;
    _scope = scope;
    _scopeLabel = scopeLabel;
    _show();
}

bool EditionCardFrame::showBookScope(const QString &caption, const QString &note)
{
    // Stops in both scopes, so a chapter body must ask for its cells after this call or it will
    // not follow them.
    _watch.stop();
    if (!_scope.isWholeBook())
        return false;
    _card->setScopeLabel(QStringLiteral("chapter scope"));
    _card->setCaption(caption);
    _card->setHint(std::nullopt);
    _card->setBody(new InsightsCardNote(note));
    return true;
}

void EditionCardFrame::frameChapter(const QString &caption, const QString &hint)
{
    _card->setScopeLabel(_scopeLabel);
    _card->setCaption(caption);
    _card->setHint(hint);
}

Router *EditionCardFrame::router() const { return _router; }

QString EditionCardFrame::translationId() const { return _translations ? _translations->translationId() : QString(); }

std::function<void(const QString &)> EditionCardFrame::editionOpener() const
{
    // Copies the QPointer instead of capturing this, so the function may outlive the card and does
    // nothing once the router is gone.
    return [router = _router](const QString &id) {
        if (router)
            router->push(QStringLiteral("/edition/") + id);
    };
}

} // namespace lectorio
