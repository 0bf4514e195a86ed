#include "features/insights/presentation/widgets/commentary_coverage_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/commentary_century_bars.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

KitText *coverageHeading(const QString &text) { return new KitText(text, {.font = kitFont(12.5, 700)}); }

} // namespace

CommentaryCoverageCard::CommentaryCoverageCard(InsightsProviders &providers, Router *router, QString bookId,
                                               QString bookName, QString scopeLabel, QWidget *parent)
    : QWidget(parent), _providers(providers), _router(router), _bookId(std::move(bookId)),
      _bookName(std::move(bookName)),
      _card(new InsightsCard(QStringLiteral("Commentary Coverage"), std::move(scopeLabel), new InsightsCardLoading,
                             QStringLiteral("Hosted commentaries only"), QStringLiteral("Tap a commentator")))
{
    setObjectName(QStringLiteral("CommentaryCoverageCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_card);
    MemoCell<BookInsightsIndex> &index = _providers.bookInsightsIndex(_bookId);
    MemoCell<CommentatorDirectory> &directory = _providers.commentatorDirectory();
    connect(&index, &MemoCellSignals::changed, this, [this] { _show(); });
    connect(&directory, &MemoCellSignals::changed, this, [this] { _show(); });
    index.prime();
    directory.prime();
    _show();
}

void CommentaryCoverageCard::setScopeLabel(const QString &scopeLabel, const QString &bookName)
{
    _card->setScopeLabel(scopeLabel);
    if (bookName == _bookName)
        return;
    _bookName = bookName;
    _show();
}

CommentaryCenturyBars *CommentaryCoverageCard::bars() const { return _card->body()->findChild<CommentaryCenturyBars *>(); }

BookCommentatorRoster *CommentaryCoverageCard::roster() const
{
    return _card->body()->findChild<BookCommentatorRoster *>();
}

void CommentaryCoverageCard::_show()
{
    const MemoCell<BookInsightsIndex> &index = _providers.bookInsightsIndex(_bookId);
    if (index.error() && !index.value()) {
        _card->setBody(new InsightsCardNote(QStringLiteral("Commentary index missing.")));
        return;
    }
    if (!index.value()) {
        _card->setBody(new InsightsCardLoading);
        return;
    }
    const BookCommentary &commentary = index.value()->commentary;
    if (commentary.total == 0) {
        _card->setBody(new InsightsCardNote(QStringLiteral("No hosted commentary covers ") + _bookName
                                            + QStringLiteral(" yet.")));
        return;
    }
    // While the directory loads, or after it failed, nobody is dated and names are read from ids.
    const std::optional<CommentatorDirectory> &loaded = _providers.commentatorDirectory().value();
    const CommentatorDirectory directory = loaded ? *loaded : CommentatorDirectory();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(coverageHeading(QStringLiteral("When they wrote")));
    column->addSpacing(8);
    column->addWidget(new CommentaryCenturyBars(commentary, directory));
    column->addSpacing(16);
    column->addWidget(coverageHeading(QStringLiteral("Who reads with whom")));
    column->addSpacing(6);
    column->addWidget(new BookCommentatorRoster(commentary, directory, _bookId, _router));
    _card->setBody(body);
}

} // namespace lectorio
