#pragma once

// "/councils": the councils of the index as cards under a picture header,
// with the reception pills; a card opens the council's dossier, and the
// list is built again on return so its offline counts are fresh.

#include "features/councils/application/council_index.h"
#include "features/councils/application/council_labels.h"
#include "utils/memo_cell.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace lectorio {

class CouncilCard;
class CouncilsFilterPills;
class CouncilsHero;
class Router;

class CouncilsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 760;

    CouncilsScreen(Router &router, MemoCell<CouncilIndex> &index, QWidget *parent = nullptr);

    // The clearance of one side: the inset minus the room beside the centred column.
    [[nodiscard]] static double _sideClearance(double windowWidth, double inset);

    [[nodiscard]] CouncilStanceFilter filter() const { return _filter; }
    [[nodiscard]] bool isLoading() const { return !_index->value(); }
    [[nodiscard]] CouncilsHero *hero() const { return _hero; }
    [[nodiscard]] CouncilsFilterPills *pills() const { return _pills; }
    [[nodiscard]] const QList<CouncilCard *> &cards() const { return _cards; }
    // The empty state's text, else empty.
    [[nodiscard]] QString emptyText() const { return _emptyText; }
    [[nodiscard]] QScrollArea *body() const { return _scroll; }
    void choose(CouncilStanceFilter filter);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    [[nodiscard]] QWidget *_body(const CouncilIndex &index);
    [[nodiscard]] QWidget *_card(const Council &council);
    [[nodiscard]] QWidget *_empty(const CouncilIndex &index);
    [[nodiscard]] QWidget *_sourceNote(const CouncilIndex &index);

    QPointer<Router> _router;
    QPointer<MemoCell<CouncilIndex>> _index;
    QScrollArea *_scroll;
    CouncilStanceFilter _filter = CouncilStanceFilter::all;
    CouncilsHero *_hero = nullptr;
    CouncilsFilterPills *_pills = nullptr;
    QList<CouncilCard *> _cards;
    QString _emptyText;
    bool _awaitingReturn = false;
    int _builtClearance = -1;
};

} // namespace lectorio
