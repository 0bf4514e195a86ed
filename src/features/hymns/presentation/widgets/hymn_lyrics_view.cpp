/*
 * Splits a hymn's text into stanza blocks in a scrolling column and glides to the verse being
 * sung. New lyrics rebuild the blocks, while a new verse keeps them, restyles them and reveals
 * one. The active verse is the shared state: restyle derives the look of the blocks from it, and
 * _reveal looks it up in the map that rebuild fills. Revealing waits for the event loop, as it
 * needs laid-out positions.
 */
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"

#include "platform/motion_preference.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr double kStanzaTextSize = 17;
constexpr int kNumberColumn = 34;

} // namespace

HymnStanzaBlock::HymnStanzaBlock(HymnStanza stanza, QWidget *parent)
    : QWidget(parent), _stanza(std::move(stanza)),
      _number(new KitText(_stanza.number ? QString::number(*_stanza.number) : QString(),
                          KitTextStyle{.font = kitFont(15, 700), .wrap = false}, this))
{
    auto *row = flushRow(this, 0);
    _number->setFixedWidth(kNumberColumn);
    // Level with the first line of the larger, looser stanza text.
    auto *numberColumn = new QVBoxLayout;
    numberColumn->setContentsMargins(0, 4, 0, 0);
    numberColumn->addWidget(_number, 0, Qt::AlignTop);
    numberColumn->addStretch(1);
    row->addLayout(numberColumn);
    // One text per line: a long line wraps under itself.
    auto *lines = flushColumn(nullptr, 0);
    for (const QString &line : _stanza.lines) {
        _lines.push_back(new KitText(line, KitTextStyle{.lineHeight = 1.45}, this));
        lines->addWidget(_lines.back());
    }
    row->addLayout(lines, 1);
    // Gives the texts their fonts and colours before a view has restyled the block.
    setState(true, false);
}

// Lit sets the text colour alone; current adds the heavier weight and the accent on the number. A
// stanza without a number is italic in both cases.
void HymnStanzaBlock::setState(bool lit, bool current)
{
    _lit = lit;
    _current = current;
    _number->setColour(current ? ColourRole([] { return accentOn(AppColors::background()); })
                               : ColourRole([] { return AppColors::textMuted(); }));
    QFont font = kitFont(kStanzaTextSize, current ? 600 : 400);
    font.setItalic(!_stanza.number.has_value());
    KitTextStyle style{.font = font, .lineHeight = 1.45};
    style.colour = lit ? ColourRole([] { return AppColors::text(); }) : ColourRole([] { return AppColors::textMuted(); });
    for (KitText *line : _lines)
        line->setStyle(style);
}

HymnLyricsView::HymnLyricsView(QString lyrics, std::optional<int> activeVerse, QWidget *parent)
    : QWidget(parent), _lyrics(std::move(lyrics)), _activeVerse(activeVerse), _scroll(new QScrollArea(this)),
      _column(new QWidget), _layout(new QVBoxLayout(_column)),
      _scrollGlide(new AnimationController(320ms, this, AnimationController::Bounds::unbounded))
{
    auto *outer = flushColumn(this);
    outer->addWidget(_scroll);
    makeFramelessVerticalScroll(*_scroll);
    _scroll->viewport()->setAutoFillBackground(false);
    _column->setAutoFillBackground(false);
    _layout->setContentsMargins(24, 20, 24, 28);
    _layout->setSpacing(22);
    // The column was made without a parent; the scroll area owns it from here.
    _scroll->setWidget(_column);
    // The controller runs over scroll offsets in pixels, not over 0 to 1, hence its unbounded
    // range.
    connect(_scrollGlide, &AnimationController::valueChanged, this,
            [this](double offset) { _scroll->verticalScrollBar()->setValue(int(std::lround(offset))); });
    rebuild();
    if (_activeVerse)
        QTimer::singleShot(0, this, &HymnLyricsView::_reveal);
}

std::optional<int> HymnLyricsView::activeVerseFor(const QString &lyrics, int verse, int verseCount)
{
    if (verseCount <= 1)
        return std::nullopt;
    const QList<HymnStanza> stanzas = hymnLyricStanzas(lyrics);
    const auto numbered = std::ranges::count_if(stanzas, [](const HymnStanza &s) { return s.number.has_value(); });
    // With four sung verses and three numbered stanzas there is no telling which words belong to
    // which verse, so nothing is highlighted.
    if (numbered != verseCount)
        return std::nullopt;
    return verse;
}

bool HymnLyricsView::isRevealing() const { return _scrollGlide->isAnimating(); }

void HymnLyricsView::setLyrics(const QString &lyrics)
{
    if (lyrics == _lyrics)
        return;
    _lyrics = lyrics;
    rebuild();
}

void HymnLyricsView::setActiveVerse(std::optional<int> verse)
{
    if (verse == _activeVerse)
        return;
    _activeVerse = verse;
    restyle();
    if (verse)
        QTimer::singleShot(0, this, &HymnLyricsView::_reveal);
}

void HymnLyricsView::rebuild()
{
    // Deleting a block also takes its item out of the layout; the loop below clears what is left,
    // such as the trailing stretch.
    qDeleteAll(_blocks);
    _blocks.clear();
    _verseBlocks.clear();
    while (QLayoutItem *item = _layout->takeAt(0))
        delete item;
    _stanzas = hymnLyricStanzas(_lyrics);
    for (const HymnStanza &stanza : _stanzas) {
        auto *block = new HymnStanzaBlock(stanza, _column);
        _layout->addWidget(block);
        _blocks.push_back(block);
        // If two stanzas carry the same number, the later one is the scroll target.
        if (stanza.number)
            _verseBlocks.insert(*stanza.number, block);
    }
    _layout->addStretch(1);
    restyle();
}

void HymnLyricsView::restyle()
{
    for (HymnStanzaBlock *block : _blocks) {
        const auto number = block->stanza().number;
        // Two empty optionals compare equal, so without the first test a refrain would count as
        // current when no verse is active.
        const bool current = _activeVerse && number == _activeVerse;
        // With verse 2 active, stanza 2 is lit and current, a refrain stays lit, and stanza 1 is
        // muted. With no active verse all are lit.
        block->setState(!_activeVerse || !number || current, current);
    }
}

void HymnLyricsView::_reveal()
{
    // The verse may have been cleared between the timer's start and this call.
    if (!_activeVerse)
        return;
    HymnStanzaBlock *block = _verseBlocks.value(*_activeVerse);
    if (!block)
        return;
    // Applies pending layout work first, as new weights can change line wrapping and so the
    // positions read below.
    _column->layout()->activate();
    QScrollBar *scroll = _scroll->verticalScrollBar();
    // Leaves 15% of the viewport above the verse: a block at 600 in a 400 px viewport scrolls to
    // 540, or to the end of the range if that comes first.
    const double target =
        std::clamp(block->y() - 0.15 * _scroll->viewport()->height(), 0.0, double(scroll->maximum()));
    // Starts from where the user has scrolled to, not from where the last glide ended.
    _scrollGlide->setValue(scroll->value());
    _scrollGlide->animateTo(target, motionDuration(320ms), easeOutCurve());
}

} // namespace lectorio
