#pragma once

// The word-study page of one Strong's number ("/lexicon/:strong"): it
// selects the number for the lexicon's providers after its first frame,
// records it among the recent words, and lays its cards out in tabs (below
// 760 px with the bar at the bottom, from 1180 px with the bar on top) or in
// one long column in between.

#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_views.h"
#include "features/lexicon/presentation/widgets/lexeme_page_chrome.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "services/word_study/study_files_hold.h"

#include <QPointer>
#include <QWidget>

#include <QScrollArea>
class QVBoxLayout;

namespace lectorio {

class AppServices;

class LexemeScreen final : public QWidget {
    Q_OBJECT
public:
    // The number exactly as the route holds it ("g26" works).
    LexemeScreen(QString strong, LexemePageServices services, QWidget *parent = nullptr);

    [[nodiscard]] const QString &strong() const { return _strong; }

    [[nodiscard]] LexemeTab currentTab() const { return _tab; }
    void setTab(LexemeTab tab);
    [[nodiscard]] CanonListSort canonSort() const { return _sort; }
    [[nodiscard]] LexemePageLayout pageLayout() const { return _layout; }
    [[nodiscard]] bool published() const { return _published; }

    // What the page shows now (none where the layout has none).
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] LexemeTabBar *tabBar() const { return _tabBar; }
    [[nodiscard]] LexemeSubBar *subBar() const { return _subBar; }
    [[nodiscard]] QWidget *headerDepthToggle() const { return _headerToggle; }
    [[nodiscard]] QWidget *body() const { return _body; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    StudyFilesHold _filesHold;
    void _publishStrong();
    void _scheduleRebuild();
    void _rebuild();
    void _buildHeaderIfStale();
    [[nodiscard]] QWidget *_buildBody(const LexemeDossier &dossier, QWidget *parent);
    [[nodiscard]] QWidget *_buildCards(const LexemeDossier &dossier, QWidget *parent);
    [[nodiscard]] QWidget *_scrolling(QWidget *cards, QWidget *parent);
    void _growNearEnd();
    void _chooseDepth(LexiconDepth depth);

    QString _strong;
    LexemePageServices _services;
    LexemeTab _tab = LexemeTab::overview;
    CanonListSort _sort = CanonListSort::canonical;
    LexemePageLayout _layout = LexemePageLayout::column;
    bool _wideDossier = true;
    LexiconDepth _builtDepth = LexiconDepth::scholar;
    bool _published = false;
    bool _rebuildQueued = false;
    bool _startTabAtTop = false;
    QVBoxLayout *_root = nullptr;
    QPointer<QWidget> _header;
    LexiconDepth _headerDepth = LexiconDepth::scholar;
    QWidget *_page = nullptr;
    QWidget *_body = nullptr;
    QPointer<QScrollArea> _scroll;
    LexemeTabBar *_tabBar = nullptr;
    LexemeSubBar *_subBar = nullptr;
    QWidget *_headerToggle = nullptr;
};

// The route's page over the app's lexicon providers and asset packs.
[[nodiscard]] QWidget *buildLexemeScreen(const QString &strong, Router &router, AppServices &services);

} // namespace lectorio
