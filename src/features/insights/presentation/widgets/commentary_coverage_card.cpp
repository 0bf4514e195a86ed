/*
 * Puts a book's commentary into a card: the century chart on top, and below it the affinity matrix
 * or, failing that, the roster. The data sits in the providers' cells, which may be empty at
 * first; a change in one of them calls _show(), which reads them all afresh and replaces the
 * card's body. The cells for the index, the directory and the commentators are watched from
 * construction on, whereas the affinity cell depends on the scope and is exchanged by
 * _watchAffinity(). Since bodies are replaced, whatever should outlast one is kept here, as
 * _matrixShowsAll is.
 */
#include "features/insights/presentation/widgets/commentary_coverage_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"
#include "features/insights/presentation/widgets/commentary_century_bars.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

KitText *coverageHeading(const QString &text) { return new KitText(text, {.font = kitFont(12.5, 700)}); }

} // namespace

CommentaryCoverageCard::CommentaryCoverageCard(InsightsProviders &providers, Router *router, QString bookId,
                                               QString bookName, InsightsScope scope, QString scopeLabel,
                                               QWidget *parent)
    : QWidget(parent), _providers(providers), _router(router), _bookId(std::move(bookId)),
      _bookName(std::move(bookName)), _scope(std::move(scope)),
      _card(new InsightsCard(QStringLiteral("Commentary Coverage"), std::move(scopeLabel), new InsightsCardLoading,
                             QStringLiteral("Hosted commentaries only"), QStringLiteral("Tap a commentator")))
{
    setObjectName(QStringLiteral("CommentaryCoverageCard"));
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
    MemoCell<BookInsightsIndex> &index = _providers.bookInsightsIndex(_bookId);
    MemoCell<CommentatorDirectory> &directory = _providers.commentatorDirectory();
    MemoCell<QList<CommentatorNotes>> &commentators = _providers.bookCommentators(_bookId);
    // The connections are made before prime(), so a change that priming sets off already reaches
    // _show(). The call at the end of the constructor covers values that were there beforehand and
    // bring no signal.
    connect(&index, &MemoCellSignals::changed, this, [this] { _show(); });
    connect(&directory, &MemoCellSignals::changed, this, [this] { _show(); });
    connect(&commentators, &MemoCellSignals::changed, this, [this] { _show(); });
    index.prime();
    directory.prime();
    commentators.prime();
    _watchAffinity();
    _show();
}

void CommentaryCoverageCard::setScope(const InsightsScope &scope, const QString &scopeLabel, const QString &bookName)
{
    // The label is set ahead of the comparison because it may differ while scope and book name are
    // the same. Past that, an unchanged call returns without rebuilding the body.
    _card->setScopeLabel(scopeLabel);
    if (bookName == _bookName && scope == _scope)
        return;
    _bookName = bookName;
    if (scope != _scope) {
        // _watchAffinity() picks its cell by _scope, so the new scope has to be stored first. A
        // new book name alone needs no other cell, just a redraw.
        _scope = scope;
        _watchAffinity();
    }
    _show();
}

void CommentaryCoverageCard::_watchAffinity()
{
    // Without this, cells of scopes shown earlier would go on rebuilding the body. On the first
    // call the connection is still empty and disconnecting it has no effect.
    disconnect(_affinityWatch);
    MemoCell<CommentaryAffinity> &affinity = _providers.commentaryAffinity(_scope);
    _affinityWatch = connect(&affinity, &MemoCellSignals::changed, this, [this] { _show(); });
    affinity.prime();
}

// Like roster() and matrix(), this searches the current body and gives null while a note or the
// loading state is shown. The result shouldn't be held on to, as the next _show() replaces the
// body.
CommentaryCenturyBars *CommentaryCoverageCard::bars() const { return _card->body()->findChild<CommentaryCenturyBars *>(); }

BookCommentatorRoster *CommentaryCoverageCard::roster() const
{
    return _card->body()->findChild<BookCommentatorRoster *>();
}

CommentaryAffinityMatrix *CommentaryCoverageCard::matrix() const
{
    return _card->body()->findChild<CommentaryAffinityMatrix *>();
}

void CommentaryCoverageCard::_show()
{
    const MemoCell<BookInsightsIndex> &index = _providers.bookInsightsIndex(_bookId);
    // An error counts here if there is no value with it; an index that has both is still drawn.
    if (index.error() && !index.value()) {
        _card->setBody(new InsightsCardNote(QStringLiteral("Commentary index missing.")));
        return;
    }
    const MemoCell<QList<CommentatorNotes>> &commentators = _providers.bookCommentators(_bookId);
    // The commentator list is waited for until it has a value or has failed. After a failure the
    // card goes on with the authors from the index.
    if (!index.value() || (!commentators.value() && !commentators.error())) {
        _card->setBody(new InsightsCardLoading);
        return;
    }
    const BookCommentary &hosted = index.value()->commentary;
    // The installed commentaries the index lacks are dated and listed beside
    // the hosted ones; who reads with whom is known of the hosted alone, so
    // the matrix draws those.
    BookCommentary commentary = hosted;
    if (commentators.value())
        commentary.byAuthor = *commentators.value();
    // The sizes are compared, not the authors: 20 in the index and 23 in the list means that
    // installed ones have been added. The caption is set after the early returns above, so a
    // loading or missing index leaves the previous one standing.
    const bool hostedOnly = commentary.byAuthor.size() == hosted.byAuthor.size();
    _card->setCaption(hostedOnly ? QStringLiteral("Hosted commentaries only")
                                 : QStringLiteral("Hosted and installed commentaries"));
    if (commentary.byAuthor.isEmpty()) {
        _card->setBody(new InsightsCardNote(QStringLiteral("No hosted commentary covers ") + _bookName
                                            + QStringLiteral(" yet.")));
        return;
    }
    // While the directory loads, or after it failed, nobody is dated and names are read from ids.
    const std::optional<CommentatorDirectory> &loaded = _providers.commentatorDirectory().value();
    const CommentatorDirectory directory = loaded ? *loaded : CommentatorDirectory();
    auto *body = new QWidget;
    auto *column = flushColumn(body, 0);
    column->addWidget(coverageHeading(QStringLiteral("When they wrote")));
    column->addSpacing(8);
    column->addWidget(new CommentaryCenturyBars(commentary, directory));
    column->addSpacing(16);
    column->addWidget(coverageHeading(QStringLiteral("Who reads with whom")));
    column->addSpacing(6);
    // While the affinity loads, or after it failed, the roster stands in.
    const std::optional<CommentaryAffinity> &affinity = _providers.commentaryAffinity(_scope).value();
    // An affinity that has loaded but is empty is treated like a missing one, so the heading
    // always has something under it.
    if (affinity && !affinity->isEmpty()) {
        auto *matrix = new CommentaryAffinityMatrix(*affinity, directory, _bookId, _router, _matrixShowsAll);
        // The matrix is thrown away with the body at the next change, so its choice is noted here
        // and handed to its successor, which then opens with as many bands as the reader last
        // chose.
        connect(matrix, &CommentaryAffinityMatrix::showAllChanged, this, [this](bool showAll) { _matrixShowsAll = showAll; });
        column->addWidget(matrix);
    } else {
        // The roster gets the merged commentary, so unlike the matrix it lists the installed
        // authors too.
        column->addWidget(new BookCommentatorRoster(commentary, directory, _bookId, _router));
    }
    _card->setBody(body);
}

} // namespace lectorio
