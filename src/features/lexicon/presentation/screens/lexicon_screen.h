#pragma once

// The lexicon's home ("/lexicon"): the hero with the finder's launcher, the
// word to resume, the quiz card, the day's theme sets and, on the desktop
// layout, the footer of recent words and corpus figures; the sections show
// together once each is filled, a ring until then. The finder and the themes list are
// pages pushed over the home inside its navigator slot, so a word opened
// from them returns to them as they were left.

#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "services/word_study/study_files_hold.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class AppServices;
class ReviewStore;
class Router;
class TranslationStore;

struct LexiconHomeMetrics {
    double limit = 900;
    double inset = 0;
    double contentWidth = 0;
};
// The content limit and side inset for the available width.
[[nodiscard]] LexiconHomeMetrics lexiconHomeMetrics(double availableWidth, bool desktop);

struct LexiconHomeServices {
    LexemePageServices page;
    TranslationStore *translations = nullptr;
    // Where the quiz card reads its counts; no card without it.
    ReviewStore *review = nullptr;
    // The quiz card's teaser of the day; none: the lexicon's daily one.
    LexiconQuizCard::TeaserLoad quizTeaser;
};

// "Words you have opened", "What the Lexicon searches", "How far a little vocabulary goes".
class LexiconLandingFooter final : public LexemeLiveSection {
    Q_OBJECT
public:
    explicit LexiconLandingFooter(LexemePageServices services, QWidget *parent = nullptr);

protected:
    QWidget *make() override;
};

class LexiconScreen final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconScreen(LexiconHomeServices services, QWidget *parent = nullptr);

    [[nodiscard]] bool desktop() const { return _desktop; }
    [[nodiscard]] const LexiconHomeMetrics &metrics() const { return _metrics; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] QWidget *content() const { return _content; }

    // The pages over the home, topmost last.
    [[nodiscard]] QList<QWidget *> pages() const;
    void pushPage(QWidget *page);
    void popPage();

    void openFinder();
    void openThemes();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    StudyFilesHold _filesHold;
    void _scheduleRebuild();
    void _rebuild();

    LexiconHomeServices _services;
    bool _desktop = false;
    LexiconHomeMetrics _metrics;
    bool _queued = false;
    QVBoxLayout *_root = nullptr;
    QPointer<QScrollArea> _scroll;
    QWidget *_content = nullptr;
    QList<QPointer<QWidget>> _pages;
};

// Every set of the catalogue; a row opens its set's sheet.
class LexiconThemesScreen final : public LexemeLiveSection {
    Q_OBJECT
public:
    LexiconThemesScreen(LexemePageServices services, std::function<void()> onBack, QWidget *parent = nullptr);

protected:
    QWidget *make() override;

private:
    std::function<void()> _onBack;
};

[[nodiscard]] QWidget *buildLexiconScreen(Router &router, AppServices &services);

} // namespace lectorio
