#pragma once

// "Commentary Coverage": when a book's hosted commentators wrote (bars by
// century, always the whole book) and who reads with whom in the scope (the
// affinity strips, or the book's roster when they form too few rows).

#include "features/insights/application/insights_scope.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lectorio {

class BookCommentatorRoster;
class CommentaryAffinityMatrix;
class CommentaryCenturyBars;
class InsightsCard;
class InsightsProviders;
class MemoCellSignals;
class Router;

class CommentaryCoverageCard final : public QWidget {
    Q_OBJECT
public:
    CommentaryCoverageCard(InsightsProviders &providers, Router *router, QString bookId, QString bookName,
                           InsightsScope scope, QString scopeLabel, QWidget *parent = nullptr);

    // The bars and roster describe the whole book whatever the scope; the strips follow it.
    void setScope(const InsightsScope &scope, const QString &scopeLabel, const QString &bookName);

    [[nodiscard]] InsightsCard *card() const { return _card; }
    // None until the index has loaded with commentary.
    [[nodiscard]] CommentaryCenturyBars *bars() const;
    [[nodiscard]] BookCommentatorRoster *roster() const;
    [[nodiscard]] CommentaryAffinityMatrix *matrix() const;

private:
    void _watchAffinity();
    void _show();

    InsightsProviders &_providers;
    Router *_router;
    QString _bookId;
    QString _bookName;
    InsightsScope _scope;
    InsightsCard *_card;
    QMetaObject::Connection _affinityWatch;
    // The strips' paging outlives a change of scope.
    bool _matrixShowsAll = false;
};

} // namespace lectorio
