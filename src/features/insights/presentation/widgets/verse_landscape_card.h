#pragma once

// "Verses to Study": the scope's verses ranked by commentary and topic
// weight, six at first and fifteen more at a time, with a legend of their
// tags; one verse at a time opens onto what its commentators say.

#include "features/insights/application/insights_scope.h"
#include "features/insights/application/verse_landscape.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace lectorio {

class InsightsCard;
class InsightsProviders;
class Router;
class TapSurface;
class TranslationStore;
class VerseLandscapeRow;
struct Topic;

class VerseLandscapeCard final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        InsightsProviders *providers = nullptr;
        Router *router = nullptr;
        const TranslationStore *translations = nullptr;
        // The study store's topics, for the links' names and colours.
        std::function<QList<Topic>()> topics;
    };

    VerseLandscapeCard(Services services, InsightsScope scope, QString scopeLabel, QWidget *parent = nullptr);

    // Another book or chapter starts again from the first rows, all closed.
    void setScope(const InsightsScope &scope, const QString &scopeLabel);

    // "Most commented = 9 or more of 12 commentators · Hidden gem = 2 or fewer, yet 3+ topics".
    [[nodiscard]] static QString legendOf(const VerseLandscape &landscape, int visible);
    // "6 of 40 verses · 2 hidden gems further down", "All 25 verses shown".
    [[nodiscard]] static QString statusOf(const VerseLandscape &landscape, int visible);

    [[nodiscard]] InsightsCard *card() const { return _card; }
    [[nodiscard]] QList<VerseLandscapeRow *> rows() const;
    [[nodiscard]] VerseLandscapeRow *rowOf(const QString &reference) const;
    [[nodiscard]] QString legendText() const;
    [[nodiscard]] QString statusText() const;
    // The footer's buttons in order, by their texts.
    [[nodiscard]] QStringList footerButtons() const;
    [[nodiscard]] TapSurface *footerButton(const QString &text) const;
    [[nodiscard]] std::optional<QString> expandedKey() const { return _expandedKey; }

private:
    void _follow();
    void _show();
    [[nodiscard]] bool _snippetsSettled(const VerseLandscape &landscape);
    void _snippetSettled();
    [[nodiscard]] QWidget *_list(const VerseLandscape &landscape);
    [[nodiscard]] QWidget *_footer(const VerseLandscape &landscape, int visible);
    void _later(std::function<void()> change);
    [[nodiscard]] QString _translationId() const;

    Services _services;
    InsightsScope _scope;
    std::optional<int> _visibleCount;
    std::optional<QString> _expandedKey;
    bool _awaitingSnippets = false;
    // The scope and translation of the rows shown.
    std::optional<std::pair<InsightsScope, QString>> _listed;
    InsightsCard *_card;
};

} // namespace lectorio
