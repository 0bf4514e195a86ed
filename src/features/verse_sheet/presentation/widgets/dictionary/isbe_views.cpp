/*
 * Looks a word up in the encyclopedia service and shows the article either as a section, with
 * progress and failure states, or as a folding card that is absent without an article. Both views
 * hold a LatestLookup, start it from _load() and rebuild their content in _show(), which runs
 * right after the start and again on completion. Folding only rebuilds the card from the article
 * already held.
 */
#include "features/verse_sheet/presentation/widgets/dictionary/isbe_views.h"

#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "services/dictionary/isbe_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// Decides for both views what counts as found: an article with an empty body is treated like no
// article.
bool isbeArticleShown(const std::optional<IsbeArticle> &article) { return article && !article->body.isEmpty(); }

// Leaves the title out because the card's header already carries it, unlike IsbeArticleBody, which
// writes its own. The box has no parent until the card's layout adopts it.
QWidget *isbeCardBody(const IsbeArticle &article)
{
    auto *box = new QWidget;
    auto *column = flushColumn(box, 0);
    column->addWidget(new LexiconRichText(article.body, {.font = kitFont(14), .colour = &AppColors::textSecondary,
                                                         .lineHeight = 1.5}));
    column->addSpacing(10);
    column->addWidget(new KitText(IsbeArticleBody::credit(), {.font = kitFont(11), .colour = &AppColors::textMuted}));
    return box;
}

} // namespace

QString isbeArticleTitle(const IsbeArticle &article)
{
    // Asking for "Cephas" and being redirected to "Peter" gives "Cephas → Peter"; without a
    // redirect only the headword is shown.
    return article.viaHeadword ? *article.viaHeadword + QStringLiteral(" → ") + article.headword : article.headword;
}

IsbeArticleBody::IsbeArticleBody(const IsbeArticle &article, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IsbeArticleBody"));
    auto *column = flushColumn(this, 0);
    column->addWidget(new KitText(isbeArticleTitle(article), {.font = kitFont(12, 700, 0.4), .colour = &AppColors::textMuted}));
    column->addSpacing(8);
    column->addWidget(new LexiconRichText(article.body, {.font = kitFont(14), .colour = &AppColors::text, .lineHeight = 1.45}));
    column->addSpacing(10);
    column->addWidget(new KitText(credit(), {.font = kitFont(11), .colour = &AppColors::textMuted}));
}

QString IsbeArticleBody::credit() { return QStringLiteral("International Standard Bible Encyclopedia (1915)"); }

// A collapsed card gets a null body, so the rich text is not built until the card is unfolded.
IsbeArticleCard::IsbeArticleCard(const IsbeArticle &article, bool expanded, std::function<void()> onToggle,
                                 QWidget *parent)
    : StudyPanelCard({.icon = QStringLiteral("menu_book"),
                      .label = QStringLiteral("ENCYCLOPEDIA"),
                      .title = isbeArticleTitle(article),
                      .expanded = expanded,
                      .onToggle = std::move(onToggle)},
                     expanded ? isbeCardBody(article) : nullptr, parent)
{
    setObjectName(QStringLiteral("IsbeArticleCard"));
}

IsbeArticleSection::IsbeArticleSection(QString word, QWidget *parent) : LookupView(parent), _word(std::move(word))
{
    setObjectName(QStringLiteral("IsbeArticleSection"));
    _load();
}

QString IsbeArticleSection::failureMessage()
{
    return QStringLiteral("The encyclopedia article could not be loaded. It is fetched online and is not stored on this device.");
}

void IsbeArticleSection::setWord(const QString &word)
{
    // Setting the same word again keeps the current outcome, even a failed one, so this is no way
    // to retry.
    if (word == _word)
        return;
    _word = word;
    _load();
}

void IsbeArticleSection::_load()
{
    // Each start takes a new generation number. If the first word is generation 1 and the second
    // is 2, a late answer to the first compares 1 with 2 and is dropped without calling _show().
    // The callback may capture this because it is skipped once the section is destroyed.
    _article.start(this, IsbeService::instance().lookupWord(_word), [this] { _show(); });
    _show();
}

void IsbeArticleSection::_show()
{
    // While a new word loads, the old article is still in value(), so this test has to precede the
    // one on the article.
    if (!_article.completed())
        setContent(buildLookupProgress(this));
    else if (isbeArticleShown(_article.value()))
        setContent(new IsbeArticleBody(*_article.value(), this));
    else
        setContent(buildLookupMessage(failureMessage(), this));
}

IsbePanel::IsbePanel(QString word, QWidget *parent) : LookupView(parent), _word(std::move(word))
{
    setObjectName(QStringLiteral("IsbePanel"));
    _load();
}

void IsbePanel::setWord(const QString &word)
{
    if (word == _word)
        return;
    _word = word;
    // Set before _load(), whose immediate _show() may redraw the previous article's card, now
    // unfolded.
    _expanded = true;
    _load();
}

void IsbePanel::toggle()
{
    _expanded = !_expanded;
    _show();
}

void IsbePanel::_load()
{
    _article.start(this, IsbeService::instance().lookupWord(_word), [this] { _show(); });
    _show();
}

void IsbePanel::_show()
{
    // The article held may still be the previous word's, which keeps its card in place during
    // loading. When the lookup completes with nothing to show, the card is removed and the view
    // hides.
    if (!isbeArticleShown(_article.value())) {
        // Cleared explicitly so that card() stops returning the old card at once, however long
        // that widget still exists.
        _card = nullptr;
        setContent(nullptr);
        return;
    }
    // The card's callback can outlive the panel, hence the guarded pointer in place of this.
    auto *card = new IsbeArticleCard(*_article.value(), _expanded, [self = QPointer<IsbePanel>(this)] {
        if (self)
            self->toggle();
    });
    setContent(setOffPanelCard(card, this));
    _card = card;
}

} // namespace lectorio
