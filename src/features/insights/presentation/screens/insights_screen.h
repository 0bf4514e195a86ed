#pragma once

// The dashboard of one book, or of one chapter of it: a fixed header (the
// book's title over "INSIGHTS", the scope bar) over a scrolling column of
// cards, which all work on the screen's scope. The route's screen counts its
// opening, the cards in view each second and the touches on them; the
// reader's companion pane counts only its scope switches.

#include "features/insights/application/insights_scope.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AnimationController;
class CommentaryCoverageCard;
class EditionVerseMapCard;
class EditionsCard;
class InsightsHeader;
class InsightsProviders;
class InsightsScopeBar;
class LexiconStrongLookup;
class Router;
class TermFrequencyCard;
class TopicMapCard;
class TopTermsCard;
class TranslationStore;
class VerseLandscapeCard;
struct Topic;

struct InsightsScreenArgs {
    QString bookId = QStringLiteral("genesis");
    std::optional<int> chapter;
    std::optional<QString> strong;
    std::optional<QString> topic;
    std::optional<QString> focus;
    bool companion = false;
};

// What the frequency card is seeded with: a lexeme or a topic.
struct InsightsSeed {
    enum class Kind { lexeme, topic };
    Kind kind = Kind::lexeme;
    QString key;
    QString label;
};

// The chronology charts some books show; their feature fills these in.
struct InsightsChronologyCards {
    std::function<QWidget *(const QString &bookId)> synchronism;
    std::function<QWidget *(const QString &bookId)> patriarch;
};
InsightsChronologyCards &insightsChronologyCards();

class InsightsScreen final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        InsightsProviders *providers = nullptr;
        // None: the page has no back button (the companion pane).
        Router *router = nullptr;
        TranslationStore *translations = nullptr;
        LexiconStrongLookup *lexicon = nullptr;
        std::function<QList<Topic>()> topics;
    };

    InsightsScreen(Services services, InsightsScreenArgs args, QWidget *parent = nullptr);
    ~InsightsScreen() override;

    [[nodiscard]] const InsightsScope &scope() const { return _scope; }
    [[nodiscard]] int chapter() const { return _chapter; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString scopeLabel() const;
    [[nodiscard]] const std::optional<InsightsSeed> &seed() const { return _seed; }
    [[nodiscard]] InsightsHeader *header() const { return _header; }
    [[nodiscard]] InsightsScopeBar *scopeBar() const { return _scopeBar; }
    [[nodiscard]] TopicMapCard *topicMap() const { return _topicMap; }
    [[nodiscard]] TermFrequencyCard *frequencyCard() const { return _frequency; }
    [[nodiscard]] TopTermsCard *topTermsCard() const { return _topTerms; }
    [[nodiscard]] VerseLandscapeCard *versesCard() const { return _verses; }
    [[nodiscard]] CommentaryCoverageCard *coverageCard() const { return _coverage; }
    [[nodiscard]] EditionsCard *editionsCard() const { return _editions; }
    [[nodiscard]] EditionVerseMapCard *witnessMapCard() const { return _witnessMap; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // The card of a section key, when the page shows one.
    [[nodiscard]] QWidget *sectionCard(const QString &key) const;
    // The section keys whose cards are at least half in view.
    [[nodiscard]] QStringList sectionsInView() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QCoro::Task<> _resolveSeed(QPointer<InsightsScreen> self, InsightsScreenArgs args);
    void _setScope(const InsightsScope &scope);
    void _setChapter(int chapter);
    void _refresh();
    void _startSectionTelemetry();
    void _sectionTick();
    void _focusTick();
    [[nodiscard]] bool _routeIsCurrent() const;
    void _addCard(const QString &key, QWidget *card);
    void _showCardsOnceFilled(QWidget &column);

    Services _services;
    InsightsScreenArgs _args;
    InsightsScope _scope;
    int _chapter = 1;
    std::optional<InsightsSeed> _seed;
    QString _location;
    bool _active = true;
    bool _tracking = false;
    int _focusTicks = 0;
    quint64 _lastRelease = 0;
    QTimer _sectionTimer;
    QTimer _focusTimer;
    InsightsHeader *_header;
    InsightsScopeBar *_scopeBar;
    QScrollArea *_scroll;
    QVBoxLayout *_cards;
    TopicMapCard *_topicMap = nullptr;
    TermFrequencyCard *_frequency = nullptr;
    TopTermsCard *_topTerms = nullptr;
    VerseLandscapeCard *_verses = nullptr;
    CommentaryCoverageCard *_coverage = nullptr;
    EditionsCard *_editions = nullptr;
    EditionVerseMapCard *_witnessMap = nullptr;
    QHash<QString, QPointer<QWidget>> _sections;
    AnimationController *_scrollAnimation;
};

} // namespace lectorio
