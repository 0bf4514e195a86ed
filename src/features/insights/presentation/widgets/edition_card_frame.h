#pragma once

// What the Editions and Witness map cards share: the card with its title,
// the scope it follows, the cells it watches, the note of the whole-book
// scope and the way to an edition's page.

#include "features/insights/application/insights_scope.h"
#include "features/insights/presentation/widgets/edition_card_watch.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class InsightsCard;
class InsightsProviders;
class Router;
class TranslationStore;

class EditionCardFrame : public QWidget {
    Q_OBJECT
public:
    void setScope(const InsightsScope &scope, const QString &scopeLabel);

    [[nodiscard]] InsightsCard *card() const { return _card; }

protected:
    // The subclass shows its first body at the end of its own constructor.
    EditionCardFrame(InsightsProviders &providers, Router *router, TranslationStore *translations,
                     InsightsScope scope, QString scopeLabel, const QString &title, QWidget *parent);

    // Rebuilds the body from the scope and the watched cells.
    virtual void _show() = 0;

    // In book scope: the card's note, caption and the label "chapter scope"; true when shown.
    bool showBookScope(const QString &caption, const QString &note);
    // In chapter scope: the dashboard's label, the caption and the hint.
    void frameChapter(const QString &caption, const QString &hint);

    [[nodiscard]] const InsightsScope &scope() const { return _scope; }
    [[nodiscard]] EditionCardWatch &watch() { return _watch; }
    [[nodiscard]] QString translationId() const;
    [[nodiscard]] Router *router() const;
    // Pushes "/edition/<id>".
    [[nodiscard]] std::function<void(const QString &)> editionOpener() const;

private:
    QPointer<Router> _router;
    QPointer<TranslationStore> _translations;
    InsightsScope _scope;
    QString _scopeLabel;
    EditionCardWatch _watch;
    InsightsCard *_card;
};

} // namespace lectorio
