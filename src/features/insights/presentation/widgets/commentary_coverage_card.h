#pragma once

// "Commentary Coverage": when a book's hosted commentators wrote (bars by
// century, always the whole book) and who they are (the book's roster).

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lectorio {

class BookCommentatorRoster;
class CommentaryCenturyBars;
class InsightsCard;
class InsightsProviders;
class MemoCellSignals;
class Router;

class CommentaryCoverageCard final : public QWidget {
    Q_OBJECT
public:
    CommentaryCoverageCard(InsightsProviders &providers, Router *router, QString bookId, QString bookName,
                           QString scopeLabel, QWidget *parent = nullptr);

    // The bars and roster describe the whole book whatever the scope.
    void setScopeLabel(const QString &scopeLabel, const QString &bookName);

    [[nodiscard]] InsightsCard *card() const { return _card; }
    // None until the index has loaded with commentary.
    [[nodiscard]] CommentaryCenturyBars *bars() const;
    [[nodiscard]] BookCommentatorRoster *roster() const;

private:
    void _show();

    InsightsProviders &_providers;
    Router *_router;
    QString _bookId;
    QString _bookName;
    InsightsCard *_card;
};

} // namespace lectorio
