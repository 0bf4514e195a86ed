#pragma once

// "Everything connects": the Bible tour's one slide. On John 3:16 it shows
// what the reader offers for one word (its lexicon entry, tapped from the
// verse) and for the whole verse (the verse sheet's tabs with sample cards).
// Everything is built in; nothing is read or written.

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"

#include <QWidget>

class QHBoxLayout;

namespace lectorio {

class AnimatedHeightBox;
class DemoLexiconCallout;
class DemoVerseCard;
class TapDemoVerseTabs;
class TourSlideScroll;

class WelcomeDemoSlide final : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeDemoSlide(QWidget *parent = nullptr);

    // Selects the word and shows its entry, in one update.
    void _selectWord(const QString &key);
    void setScope(WordVerseScope scope);
    [[nodiscard]] WordVerseScope scope() const { return _scope; }
    [[nodiscard]] const QString &selectedKey() const { return _selectedKey; }

    [[nodiscard]] DemoVerseCard *verseCard() const { return _verseCard; }
    [[nodiscard]] WordVerseToggle *toggle() const { return _toggle; }
    // The word scope's callout, or null in verse scope.
    [[nodiscard]] DemoLexiconCallout *callout() const;
    // The verse scope's tabs, or null in word scope.
    [[nodiscard]] TapDemoVerseTabs *verseTabs() const;
    [[nodiscard]] TourSlideScroll *scroll() const { return _scroll; }

private:
    void present();

    WordVerseScope _scope = WordVerseScope::word;
    QString _selectedKey = QStringLiteral("world");
    DemoVerseCard *_verseCard;
    QHBoxLayout *_toggleRow;
    WordVerseToggle *_toggle = nullptr;
    AnimatedHeightBox *_box;
    TourSlideScroll *_scroll;
};

} // namespace lectorio
