/*
 * Takes one question from the first tap to a reported result. A tap reaches chooseWord, which
 * scrolls the blank into view if it has to, then flyNow sends the word across an overlay and the
 * landing callback records the choice. check settles a word still on its way, fixes the choice and
 * swaps the Check button for the result bar, whose callback reports the outcome. refreshLooks
 * derives the tiles, the blank and the Check button from the same few fields, so it has to run
 * after those fields change. Without an exercise only the fallback is built.
 */
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"

#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "services/audio/quiz_sfx.h"
#include "services/daily/daily_content_service.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/foldable_state.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QEasingCurve>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr int kDockedSide = 20;


} // namespace

CompleteTheSentenceQuiz::CompleteTheSentenceQuiz(ReviewCard card, std::function<void(bool)> onAnswered,
                                                 CompleteTheSentenceQuizOptions options, QWidget *parent)
    : QWidget(parent), _card(std::move(card)), _onAnswered(std::move(onAnswered)), _options(std::move(options))
{
    if (_options.exercise) {
        _exercise = _options.exercise;
    } else {
        // The seed text joins the card id and the day's ordinal, so a card asked twice on one day
        // gets the same seed and on the next day a different one.
        const QDate day = _options.day.isValid() ? _options.day : QDate::currentDate();
        _exercise = buildSentenceExercise(
            _card.answer, _card.id + QLatin1Char('#') + QString::number(DailyContentService::dayOrdinal(day)),
            _card.prompt);
    }
    auto *outer = flushColumn(this);
    // Returning here leaves _scroll, _sentence and _reveal null. chooseWord stops on the missing
    // exercise, and canCheck stays false because no word can be chosen, so neither path reaches
    // those pointers.
    if (!_exercise) {
        _fallback = new QuizSentenceFallback(_card, _options.docked, [this] { answer(); });
        outer->addWidget(new DuoFoldSplit(_fallback, nullptr, nullptr), 1);
        return;
    }
    auto *single = new QWidget;
    _column = new QVBoxLayout(single);
    const int side = _options.docked ? kDockedSide : 0;
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(16);
    buildQuestion();
    auto *header = new QuizQuestionHeader(_card);
    header->setContentsMargins(side, 0, side, 0);
    // buildQuestion has already filled the column, so the header goes in at index 0 to stand above
    // the sentence.
    _column->insertWidget(0, header);
    outer->addWidget(new DuoFoldSplit(single, nullptr, nullptr), 1);
    // Unbounded because the animated value is a scroll position in pixels, not a fraction from 0
    // to 1.
    _reveal = new AnimationController(std::chrono::milliseconds(kRevealMs), this, AnimationController::Bounds::unbounded);
    connect(_reveal, &AnimationController::valueChanged, this,
            [this](double value) {
                _scroll->verticalScrollBar()->setValue(int(std::lround(value)));
                // The run's last value is its target exactly, whether the last frame or its end gives it.
                if (_revealing && value == _reveal->target()) {
                    // The flag and the word are cleared before flyNow runs, since its refresh
                    // reads both through canCheck.
                    _revealing = false;
                    flyNow(std::exchange(_revealWord, QString()), 0);
                }
            });
}

void CompleteTheSentenceQuiz::buildQuestion()
{
    const int side = _options.docked ? kDockedSide : 0;
    _scroll = new QScrollArea;
    makeFramelessVerticalScroll(*_scroll);
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(side, 8, side, 8);
    _sentence = new QuizSentenceView(_exercise->before, _exercise->after, [this] {
        if (_selected)
            chooseWord(*_selected);
    });
    pageColumn->addWidget(_sentence);
    pageColumn->addStretch(1);
    _scroll->setWidget(page);
    _scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    _column->addWidget(_scroll, 1);

    auto *tiles = new QWidget;
    auto *wrap = new WrapLayout(10, 10, Qt::AlignLeft, tiles);
    wrap->setContentsMargins(side, 0, side, 0);
    for (const QString &option : _exercise->options) {
        auto *tile = new QuizWordTile(option, [this, option] { chooseWord(option); });
        wrap->addWidget(tile);
        _tiles.append(tile);
    }
    _column->addWidget(tiles);

    _footer = new QWidget;
    auto *footerColumn = new QVBoxLayout(_footer);
    footerColumn->setContentsMargins(_options.docked ? side : 0, 0, _options.docked ? side : 0, 0);
    _column->addWidget(_footer);
    buildFooter();
    refreshLooks();
}

// The order of the tests settles overlaps: a checked view still has its word selected and must
// report checked, not filled. The scroll towards the blank has no state of its own, so it reads as
// empty, or as filled while an earlier word is still in the blank.
CompleteTheSentenceQuiz::State CompleteTheSentenceQuiz::state() const
{
    if (_checked)
        return State::checked;
    if (_inFlight)
        return State::flying;
    return _selected ? State::filled : State::empty;
}

// A word flying back to its tile does not count: _inFlight is set, but _flyingToBlank is false and
// _selected is already reset.
bool CompleteTheSentenceQuiz::canCheck() const
{
    return !_checked && (_selected || (_inFlight && _flyingToBlank) || (_revealing && !_revealWord.isEmpty()));
}

// An empty optional never equals a string, so this is false before a choice as well as without an
// exercise.
bool CompleteTheSentenceQuiz::isRight() const { return _exercise && _selected == _exercise->answer; }

QuizWordTile *CompleteTheSentenceQuiz::tileFor(const QString &word) const
{
    for (QuizWordTile *tile : _tiles)
        if (tile->word() == word)
            return tile;
    return nullptr;
}

void CompleteTheSentenceQuiz::buildFooter()
{
    auto *layout = static_cast<QVBoxLayout *>(_footer->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        // A click on Check leads here through check(), so the button must outlive its own handler;
        // deleteLater puts off its end. takeAt hands the layout item to the caller, which is why
        // that is deleted directly.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    _check = nullptr;
    _result = nullptr;
    if (!_checked) {
        std::function<void()> onCheck;
        if (canCheck())
            onCheck = [this] { check(); };
        _check = new QuizPushButton(QStringLiteral("Check"), QColor::fromRgba(kQuizRightGreen), std::move(onCheck));
        layout->addWidget(_check);
        // While the word is still flying the button gets no focus here; the landing callback in
        // flyNow gives it the keys.
        if (state() == State::filled)
            takeKeys(_check);
        return;
    }
    QuizResultBarOptions options;
    options.isLast = _options.isLast;
    options.onWhy = [this] { openWhy(); };
    options.docked = _options.docked;
    options.surfaceColor = AppColors::surface();
    _result = new QuizResultBar(isRight(), _exercise->answer, [this] { answer(); }, options);
    layout->addWidget(_result);
    _result->show();
    takeKeys(_result->continueButton());
}

// A chosen word makes Check the control Return uses, and a checked one Continue: the tile
// clicked keeps no focus, and the footer's last button is gone.
void CompleteTheSentenceQuiz::takeKeys(QWidget *button)
{
    if (!button)
        return;
    // A widget just added to the layout of a visible parent may still be hidden, and a hidden
    // widget cannot take the focus yet.
    button->show();
    button->setFocus(Qt::OtherFocusReason);
}

void CompleteTheSentenceQuiz::refreshLooks()
{
    for (QuizWordTile *tile : _tiles) {
        const QString &word = tile->word();
        QuizWordTile::Look look = QuizWordTile::Look::normal;
        // The answer is tested first, so a right pick is marked right. After a wrong pick both
        // tiles stand out: the answer as right and the pick as wrong.
        if (_checked) {
            if (word == _exercise->answer)
                look = QuizWordTile::Look::right;
            else if (word == _selected)
                look = QuizWordTile::Look::wrong;
        } else if (word == _selected || word == _inFlight) {
            look = QuizWordTile::Look::ghost;
        }
        tile->setLook(look);
        tile->setAcceptsTaps(!_checked && !_inFlight);
    }
    _sentence->setWord(_selected);
    _sentence->setBlankTappable(state() == State::filled);
    _sentence->setVerdict(_checked ? std::optional<bool>(isRight()) : std::nullopt);
    // Rebuilding only on a mismatch keeps the same button as a word goes from flying to filled,
    // because canCheck is true in both.
    if (!_checked && _check && _check->isEnabledButton() != canCheck())
        buildFooter();
}

bool CompleteTheSentenceQuiz::blankInView() const
{
    const QRectF blank = _sentence->blankRect();
    const QRect area = _scroll->viewport()->rect();
    const QPoint top = _sentence->mapTo(_scroll->viewport(), blank.topLeft().toPoint());
    const QPoint bottom = _sentence->mapTo(_scroll->viewport(), blank.bottomLeft().toPoint());
    // QRect::bottom() is one less than the edge: a viewport 400 high ends at 399, while a blank
    // touching its lower edge maps to 400. The added 1 lets that blank count as visible.
    return top.y() >= area.top() && bottom.y() <= area.bottom() + 1;
}

void CompleteTheSentenceQuiz::chooseWord(const QString &word)
{
    if (_checked || _inFlight || _revealing || !_exercise)
        return;
    // A blank without a size or a viewport without height gives nothing to scroll to, so flyNow
    // decides at once; it applies the choice directly if it finds no rectangles.
    if (_sentence->blankRect().isEmpty() || _scroll->viewport()->height() <= 0 || blankInView()) {
        flyNow(word, kFlightDelayMs);
        return;
    }
    const QRectF blank = _sentence->blankRect();
    const int blankCentre = _sentence->mapTo(_scroll->widget(), blank.center().toPoint()).y();
    QScrollBar *bar = _scroll->verticalScrollBar();
    // Aims to centre the blank within the bar's range. With the blank's centre at 500 and a
    // viewport 300 high the goal is 350, but a bar that ends at 280 stops it there.
    const int target = std::clamp(blankCentre - _scroll->viewport()->height() / 2, bar->minimum(), bar->maximum());
    // The bar may already be as close as it can get, with the blank still partly hidden; there is
    // no scroll to wait for then.
    if (target == bar->value()) {
        flyNow(word, 0);
        return;
    }
    _revealing = true;
    _revealWord = word;
    _reveal->setValue(bar->value());
    _reveal->animateTo(target, std::chrono::milliseconds(kRevealMs), QEasingCurve::OutCubic);
    // _revealing now makes canCheck true, so this refresh enables Check while the scroll is still
    // running.
    refreshLooks();
}

// Goes through the window because the widget need not be a descendant of the host; both have to be
// in the same window for the two mappings to hold. A hidden widget or an empty rectangle gives no
// result.
std::optional<QRectF> CompleteTheSentenceQuiz::rectInHost(QWidget *widget, const QRectF &local, QWidget *host) const
{
    if (!widget || !host || local.isEmpty() || !widget->isVisible())
        return std::nullopt;
    const QPoint topLeft = widget->mapTo(widget->window(), local.topLeft().toPoint());
    const QPoint inHost = host->mapFrom(widget->window(), topLeft);
    return QRectF(inHost, local.size());
}

// Choosing the word already in the blank sends it back to its tile; another word flies in. With
// "a" in the blank and "b" tapped, "a" is dropped at once, its tile turns normal again, and only
// "b" is animated.
void CompleteTheSentenceQuiz::flyNow(const QString &word, int delayMs)
{
    QWidget *host = overlayHostOf(this);
    QuizWordTile *tile = tileFor(word);
    const std::optional<QRectF> blank = rectInHost(_sentence, _sentence->blankRect(), host);
    const std::optional<QRectF> tileRect = tile ? rectInHost(tile, QRectF(tile->rect()), host) : std::nullopt;
    const bool leaving = _selected == word;
    // With no visible start or end there is nothing to animate, so the choice takes effect
    // immediately.
    if (!blank || !tileRect) {
        _selected = leaving ? std::nullopt : std::optional<QString>(word);
        refreshLooks();
        return;
    }
    if (leaving)
        _selected.reset();
    else if (_selected)
        _selected.reset();
    _inFlight = word;
    _flyingToBlank = !leaving;
    refreshLooks();
    const QPointer<CompleteTheSentenceQuiz> self(this);
    const QRectF from = leaving ? *blank : *tileRect;
    const QRectF to = leaving ? *tileRect : *blank;
    // The flying word is created on the host, not on this view, so its callback checks that the
    // view still exists before touching it.
    _flight = new QuizFlyingWord(host, word, from, to, delayMs, [self, word, leaving] {
        if (!self)
            return;
        self->_inFlight.reset();
        self->_selected = leaving ? std::nullopt : std::optional<QString>(word);
        self->refreshLooks();
        // Check was made while the word flew, so it takes the keys as the word lands.
        if (!leaving)
            self->takeKeys(self->_check);
    });
}

// The order matters: moving the scroll to its target makes the valueChanged handler call flyNow,
// which can create the flight that the second step then lands.
void CompleteTheSentenceQuiz::settleChoice()
{
    if (_revealing)
        _reveal->setValue(_reveal->target());
    if (_inFlight && _flyingToBlank && _flight)
        _flight->land();
}

void CompleteTheSentenceQuiz::check()
{
    if (!canCheck())
        return;
    settleChoice();
    // Settling changes the state, so it is tested again: only a word that has really reached the
    // blank is judged.
    if (_checked || state() != State::filled)
        return;
    // Set before the footer is rebuilt, because buildFooter picks between Check and the result bar
    // by this flag.
    _checked = true;
    QuizSfx &sounds = _options.sounds ? *_options.sounds : QuizSfx::instance();
    sounds.play(isRight() ? QuizSound::correct : QuizSound::wrong);
    buildFooter();
    refreshLooks();
}

void CompleteTheSentenceQuiz::openWhy()
{
    if (!_exercise)
        return;
    // The panel's builder holds its own copies, so it does not read this view's fields when it
    // runs.
    const SentenceExercise exercise = *_exercise;
    const QString picked = _selected.value_or(QString());
    startDetached(showQuizWhySheet(this, _options.why, exercise.answer,
                                   [exercise, picked] { return new QuizWhyPanel(exercise, picked); },
                                   QuizWhySource::fromCard(_card, exercise)));
}

void CompleteTheSentenceQuiz::answer()
{
    // A second press of the button must not report twice, and the flag is set before the callback
    // so that a nested call stops here too.
    if (_answered)
        return;
    _answered = true;
    // The fallback has no exercise, for which isRight() would be false, so finishing it is
    // reported as right.
    if (_onAnswered)
        _onAnswered(_fallback ? true : isRight());
}

} // namespace lectorio
