#pragma once

// The stateless cards of the lexicon home: the hero with the search
// launcher, the word to resume, the recent words, the corpus figures, the
// section labels, and the method note that closes the word-study overview.

#include "features/lexicon/application/lexeme_chip.h"
#include "features/lexicon/application/lexicon_landing_figures.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class Router;

inline const QColor kLexiconHebrewColour = QColor::fromRgba(0xFF009E73);
inline const QColor kLexiconGreekColour = QColor::fromRgba(0xFF0072B2);
[[nodiscard]] inline QColor lexiconLanguageColour(bool hebrew) { return hebrew ? kLexiconHebrewColour : kLexiconGreekColour; }

// "/lexicon/" and the number as the chip holds it.
[[nodiscard]] QString lexiconWordLocation(const QString &strong);
// "117 times".
[[nodiscard]] QString lexiconOccurrencePhrase(int count);

// A rounded bar filled from the left over a fraction (0..1) of its width.
class LexiconBar final : public QWidget {
    Q_OBJECT
public:
    LexiconBar(double fraction, QColor colour, int height, std::function<QColor()> track, QWidget *parent = nullptr);
    [[nodiscard]] double fraction() const { return _fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _fraction;
    QColor _colour;
    std::function<QColor()> _track;
};

// A card that paints a decoration behind its layout and runs an action on a tap.
class LexiconTapCard : public TapSurface {
    Q_OBJECT
public:
    LexiconTapCard(DecoratedBox::DecorationSource decoration, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DecoratedBox::DecorationSource _decoration;
};

class LexiconSectionLabel final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconSectionLabel(const QString &caption, QWidget *parent = nullptr);
    [[nodiscard]] const QString &caption() const { return _caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _caption;
};

class LexiconHero final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 260;
    LexiconHero(double inset, bool desktop, QWidget *parent = nullptr);
    [[nodiscard]] bool showsFallback() const { return _picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage _picture;
};

class LexiconSearchLauncher final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 52;
    explicit LexiconSearchLauncher(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The hero with the launcher over its lower 26 pixels.
class LexiconHeroWithSearch final : public QWidget {
    Q_OBJECT
public:
    LexiconHeroWithSearch(std::function<void()> onSearch, double inset, bool desktop, QWidget *parent = nullptr);
    [[nodiscard]] LexiconHero *hero() const { return _hero; }
    [[nodiscard]] LexiconSearchLauncher *launcher() const { return _launcher; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LexiconHero *_hero;
    LexiconSearchLauncher *_launcher;
    double _inset;
};

class LexiconResumeCard final : public LexiconTapCard {
    Q_OBJECT
public:
    LexiconResumeCard(const LexemeChip &chip, Router &router, QWidget *parent = nullptr);
    [[nodiscard]] const LexemeChip &chip() const { return _chip; }
    // The chip's strong, transliteration and count as shown.
    [[nodiscard]] static QString metaLine(const LexemeChip &chip);

private:
    LexemeChip _chip;
};

class LexiconRecentCard final : public LexiconTapCard {
    Q_OBJECT
public:
    static constexpr int kWidth = 208;
    LexiconRecentCard(const LexemeChip &chip, Router &router, QWidget *parent = nullptr);
    [[nodiscard]] const LexemeChip &chip() const { return _chip; }
    // The title when it differs from the lemma, else the displayed number.
    [[nodiscard]] static QString secondLine(const LexemeChip &chip);

private:
    LexemeChip _chip;
};

class LexiconRecentGrid final : public QWidget {
    Q_OBJECT
public:
    LexiconRecentGrid(const QList<LexemeChip> &chips, Router &router, QWidget *parent = nullptr);
};

// Cards side by side, equal widths, as tall as the tallest.
class LexiconCorpusOverviewCards final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconCorpusOverviewCards(const QList<LexiconCorpusOverview> &overviews, QWidget *parent = nullptr);
};

class LexiconVocabularyShapeCards final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconVocabularyShapeCards(const QList<LexiconVocabularyShape> &shapes, QWidget *parent = nullptr);
};

class LexiconMethodNote final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconMethodNote(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
