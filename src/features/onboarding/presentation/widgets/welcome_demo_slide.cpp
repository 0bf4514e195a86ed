/*
 * Keeps two pieces of state, the scope and the selected word, and shows them through one method. A
 * tap in the verse card or on the toggle only changes that state, and present() then brings the
 * card, the toggle and the box below into line. The box holds one view at a time, so callout() and
 * verseTabs() tell what is shown from the type of its child.
 */
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"

#include "features/onboarding/presentation/widgets/demo_verse_card.h"
#include "features/onboarding/presentation/widgets/tap_demo_lexicon_panel.h"
#include "features/onboarding/presentation/widgets/tap_demo_verse_tabs.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kDemoSlideMaxWidth = 680;
constexpr auto kScopeResize = std::chrono::milliseconds(200);

} // namespace

WelcomeDemoSlide::WelcomeDemoSlide(QWidget *parent)
    : QWidget(parent),
      _verseCard(new DemoVerseCard([this](const QString &key) { _selectWord(key); },
                                   [this] { setScope(WordVerseScope::verse); })),
      _toggleRow(new QHBoxLayout), _box(new AnimatedHeightBox(kScopeResize))
{
    setObjectName(QStringLiteral("WelcomeDemoSlide"));
    auto *content = new QWidget;
    auto *column = flushColumn(content, 0);
    auto *title = new KitText(QStringLiteral("Everything connects"),
                              {.font = kitFont(28, 800), .alignment = Qt::AlignHCenter | Qt::AlignTop});
    title->setObjectName(QStringLiteral("WelcomeDemoTitle"));
    column->addWidget(title);
    column->addSpacing(10);
    column->addWidget(new KitText(
        QStringLiteral("The Bible doesn't sit alone. Tap an underlined word for its original language, or switch to "
                       "Verse to see how the church's broader witness connects."),
        {.font = kitFont(14.5), .colour = &AppColors::textSecondary, .lineHeight = 1.4,
         .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addSpacing(20);
    column->addWidget(_verseCard);
    column->addSpacing(16);

    auto *panel = new DecoratedBox([] { return stainedGlassCardDecoration(16); });
    panel->setObjectName(QStringLiteral("WelcomeDemoPanel"));
    auto *inside = paddedColumn(panel, QMargins(14, 14, 14, 14), 14);
    _toggleRow->setContentsMargins(0, 0, 0, 0);
    inside->addLayout(_toggleRow);
    inside->addWidget(_box);
    column->addWidget(panel);

    _scroll = TourSlideScroll::filling(this, content, kDemoSlideMaxWidth, QMargins(20, 16, 20, 28));
    // The first call also creates the toggle, so it needs the verse card, the toggle's row and the
    // box in place.
    present();
}

void WelcomeDemoSlide::_selectWord(const QString &key)
{
    // A second tap on the shown word does nothing. The same word tapped in verse scope goes on,
    // since the scope still has to change.
    if (key == _selectedKey && _scope == WordVerseScope::word)
        return;
    _selectedKey = key;
    _scope = WordVerseScope::word;
    present();
}

void WelcomeDemoSlide::setScope(WordVerseScope scope)
{
    // The selected key is left alone, so going back to word scope shows the word chosen last. The
    // check also ends a call that arrives while the toggle is being set to a scope already stored.
    if (scope == _scope)
        return;
    _scope = scope;
    present();
}

// The cast gives null when the box holds the tabs, and also when it holds nothing yet.
DemoLexiconCallout *WelcomeDemoSlide::callout() const { return qobject_cast<DemoLexiconCallout *>(_box->child()); }

TapDemoVerseTabs *WelcomeDemoSlide::verseTabs() const { return qobject_cast<TapDemoVerseTabs *>(_box->child()); }

void WelcomeDemoSlide::present()
{
    const bool word = _scope == WordVerseScope::word;
    // Just one of the two arguments is in force: the key in word scope, the whole-verse flag in
    // verse scope.
    _verseCard->setScope(word ? std::optional(_selectedKey) : std::nullopt, !word);
    // The toggle stays: a second tap or the keyboard's focus lands on the segment it was aimed at.
    if (_toggle) {
        _toggle->setScope(_scope);
    } else {
        _toggle = new WordVerseToggle(
            _scope, [this] { setScope(WordVerseScope::word); }, [this] { setScope(WordVerseScope::verse); }, nullptr,
            WordVerseToggleLook::withIcons);
        _toggle->setObjectName(QStringLiteral("WelcomeDemoToggle"));
        _toggleRow->addWidget(_toggle, 0, Qt::AlignHCenter);
    }
    // A word change keeps the scope's view but shows the new entry.
    if (word)
        _box->setChild(new DemoLexiconCallout(demoLexEntry(_selectedKey)));
    else if (!verseTabs())
        _box->setChild(new TapDemoVerseTabs);
}

} // namespace lectorio
