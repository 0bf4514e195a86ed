#pragma once

// A word's Bible encyclopedia article, fetched online: the section the word
// study shows under its "Encyclopedia" pill (progress, article or a message)
// and the folding card of the word actions (absent while there is no article
// with a body). Both look the word up again only when the word changes.

#include "features/verse_sheet/presentation/widgets/dictionary/latest_lookup.h"
#include "features/verse_sheet/presentation/widgets/dictionary/study_panel_card.h"
#include "services/dictionary/isbe_article.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace lectorio {

// The headword, after the asked-for headword and " → " when reached through a redirect.
[[nodiscard]] QString isbeArticleTitle(const IsbeArticle &article);

class IsbeArticleBody final : public QWidget {
    Q_OBJECT
public:
    explicit IsbeArticleBody(const IsbeArticle &article, QWidget *parent = nullptr);
    [[nodiscard]] static QString credit();
};

class IsbeArticleCard final : public StudyPanelCard {
    Q_OBJECT
public:
    IsbeArticleCard(const IsbeArticle &article, bool expanded, std::function<void()> onToggle,
                    QWidget *parent = nullptr);
};

class IsbeArticleSection final : public LookupView {
    Q_OBJECT
public:
    explicit IsbeArticleSection(QString word, QWidget *parent = nullptr);
    void setWord(const QString &word);

    [[nodiscard]] bool isLoading() const { return !_article.completed(); }
    [[nodiscard]] static QString failureMessage();

private:
    void _load();
    void _show();

    QString _word;
    LatestLookup<IsbeArticle> _article;
};

class IsbePanel final : public LookupView {
    Q_OBJECT
public:
    explicit IsbePanel(QString word, QWidget *parent = nullptr);
    void setWord(const QString &word);

    [[nodiscard]] bool isLoading() const { return !_article.completed(); }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] IsbeArticleCard *card() const { return _card; }
    void toggle();

private:
    void _load();
    void _show();

    QString _word;
    bool _expanded = true;
    QPointer<IsbeArticleCard> _card;
    LatestLookup<IsbeArticle> _article;
};

} // namespace lectorio
