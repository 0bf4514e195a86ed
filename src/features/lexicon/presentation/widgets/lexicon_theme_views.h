#pragma once

// The theme word sets of the lexicon: the featured card, the compact rows,
// the home's section that lays them out, and the sheet of one set.

#include "features/lexicon/application/lexeme_chip.h"
#include "features/lexicon/presentation/widgets/lexicon_landing_cards.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class Router;

class LexiconLanguageHead final : public QWidget {
    Q_OBJECT
public:
    LexiconLanguageHead(QColor colour, const QString &label, const std::optional<QString> &countText,
                        QWidget *parent = nullptr);
};

// "1 word", "3 words".
[[nodiscard]] QString lexiconWordCount(int count);
// The fraction of a word row's bar: the count against the band's top, at least 4 %.
[[nodiscard]] double lexiconThemeBarFraction(int count, int bandMaximum);
// "NOT ATTESTED ON ITS OWN", "ONCE IN THE WHOLE CANON", "12 TIMES".
[[nodiscard]] QString lexiconCountTag(int count);

class LexiconThemeWordRow final : public QWidget {
    Q_OBJECT
public:
    LexiconThemeWordRow(const LexemeChip &chip, int bandMaximum, QColor colour, Router &router, QWidget *parent = nullptr);
    [[nodiscard]] const LexemeChip &chip() const { return _chip; }

private:
    LexemeChip _chip;
};

class LexiconThemeHeroCard final : public QWidget {
    Q_OBJECT
public:
    LexiconThemeHeroCard(const ResolvedThemeSet &set, std::function<void()> onTap,
                         const std::optional<QString> &exploreLabel, Router &router, QWidget *parent = nullptr);
    [[nodiscard]] const ResolvedThemeSet &set() const { return _set; }
    [[nodiscard]] QWidget *exploreButton() const { return _explore; }

private:
    ResolvedThemeSet _set;
    QWidget *_explore = nullptr;
};

class LexiconThemeRow final : public LexiconTapCard {
    Q_OBJECT
public:
    LexiconThemeRow(const QString &title, const QString &subtitle, const QString &summary, bool hasGreek, bool hasHebrew,
                    std::function<void()> onTap, QWidget *parent = nullptr);
    // The row of a catalogue set, by its Greek and Hebrew counts.
    [[nodiscard]] static LexiconThemeRow *set(std::function<void()> onTap, const LexiconThemeSet &set);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &summary() const { return _summary; }
    [[nodiscard]] bool hasGreek() const { return _hasGreek; }
    [[nodiscard]] bool hasHebrew() const { return _hasHebrew; }

private:
    QString _title;
    QString _summary;
    bool _hasGreek;
    bool _hasHebrew;
};

class LexiconThemeBrowseAllButton final : public TapSurface {
    Q_OBJECT
public:
    LexiconThemeBrowseAllButton(int count, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// The day's sets: the first featured, the others as rows, browse-all when the
// catalogue holds more. Wide: the featured card beside the rows.
class LexiconThemeSetsSection final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        Router *router = nullptr;
        std::function<void(const ResolvedThemeSet &)> open;
        std::function<void()> browseAll;
    };
    LexiconThemeSetsSection(const QList<ResolvedThemeSet> &sets, std::optional<int> total, bool wide, Actions actions,
                            QWidget *parent = nullptr);
    [[nodiscard]] LexiconThemeHeroCard *heroCard() const { return _hero; }
    [[nodiscard]] QList<LexiconThemeRow *> rows() const { return _rows; }
    [[nodiscard]] LexiconThemeBrowseAllButton *browseAllButton() const { return _browse; }

private:
    LexiconThemeHeroCard *_hero = nullptr;
    QList<LexiconThemeRow *> _rows;
    LexiconThemeBrowseAllButton *_browse = nullptr;
};

class LexiconThemeSheetRow final : public TapSurface {
    Q_OBJECT
public:
    LexiconThemeSheetRow(const LexemeChip &chip, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const LexemeChip &chip() const { return _chip; }
    // Transliteration, displayed number and the pronunciation, joined by " · ".
    [[nodiscard]] static QString metaLine(const LexemeChip &chip);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexemeChip _chip;
};

class LexiconThemeSheet final : public QWidget {
    Q_OBJECT
public:
    // onWord and onQuiz close the sheet before they navigate.
    LexiconThemeSheet(const ResolvedThemeSet &set, std::function<void(const QString &location)> closeThenPush,
                      std::function<void()> close, QWidget *parent = nullptr);
    [[nodiscard]] QWidget *quizButton() const { return _quiz; }
    [[nodiscard]] QWidget *doneButton() const { return _done; }
    [[nodiscard]] QList<LexiconThemeSheetRow *> rows() const { return _rows; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

private:
    QWidget *_head = nullptr;
    QWidget *_body = nullptr;
    QWidget *_quiz = nullptr;
    QWidget *_done = nullptr;
    QList<LexiconThemeSheetRow *> _rows;
};

// Opens the set's sheet over the window of the context; completes when it closes.
QCoro::Task<> showLexiconThemeSheet(QPointer<QWidget> context, ResolvedThemeSet set, QPointer<Router> router);

} // namespace lectorio
