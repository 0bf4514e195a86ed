/*
 * Shows one trivia question and keeps it in step with the content its host hands in. A click on a
 * card changes nothing here: it only calls onPick, and the look changes once the host comes back
 * through setContent. That method either rebuilds the whole column with _build or, for the same
 * question, goes straight to _applyReveal. _applyReveal derives each card's look from the pick,
 * the answer and the reveal state, and adds the keyword and the answer panel at most once per
 * build. Both methods rely on the column ending in a stretch item.
 */
#include "features/paths/presentation/widgets/trivia_question_view.h"

#include "features/living_scene/presentation/widgets/keyword_reveal.h"
#include "features/living_scene/presentation/widgets/scene_foreground.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <array>

namespace lectorio {
namespace {

// The two verdict colours are the same in the app and over a scene, unlike the other tones of a
// card.
constexpr QRgb kTriviaRightGreen = 0xFF34C759;
constexpr QRgb kTriviaPickRed = 0xFFE5484D;
// Used both to measure and to paint an option; if the two differed, long options would be clipped
// or sit in a box of the wrong height.
constexpr int kOptionPadX = 16;
constexpr int kOptionPadY = 14;

// Shared by heightForWidth and paintEvent, so that text wraps at the same words in both.
QFont optionFont() { return kitFont(15, QFont::DemiBold); }

// The app colour is already evaluated when it arrives here, so code that must follow a theme
// change has to call this again rather than keep the result.
QColor sceneOr(bool overScene, QRgb scene, const QColor &app) { return overScene ? QColor::fromRgba(scene) : app; }

// The difficulty chip: its name in capitals on its tint at 14 % (18 % over a scene).
class TriviaDifficultyChip final : public QWidget {
public:
    TriviaDifficultyChip(TriviaDifficulty difficulty, bool overScene, QWidget *parent)
        : QWidget(parent), _overScene(overScene)
    {
        static constexpr std::array<QRgb, 3> appTints{0xFF34C759, 0xFFC9962B, 0xFFE5484D};
        // The enum value indexes the tints and the names, so its order must stay easy, medium,
        // hard, counted from 0.
        const auto slot = std::size_t(difficulty);
        _tint = QColor::fromRgba(overScene ? SceneForeground::difficultyTints[slot] : appTints[slot]);
        static const std::array<QString, 3> names{QStringLiteral("EASY"), QStringLiteral("MEDIUM"), QStringLiteral("HARD")};
        _label = names[slot];
        setAccessibleName(_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Leaves 8 px on each side of the text; the fixed size policy makes this hint the chip's
        // real size.
        return {QFontMetrics(chipFont()).horizontalAdvance(_label) + 16, 22};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(_tint, _overScene ? 0.18 : 0.14));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
        painter.setPen(_tint);
        painter.setFont(chipFont());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    static QFont chipFont() { return kitFont(10.5, QFont::ExtraBold, 0.8); }
    QColor _tint;
    QString _label;
    bool _overScene;
};

// Takes every item out of the layout, deleting the widgets of nested layouts too.
void clearTriviaLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Deletion waits for the event loop, because a rebuild can start inside the clicked signal
        // of one of these cards.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        // A nested layout is its own layout item, so it is emptied first and then destroyed by the
        // delete below. For a widget, that delete frees only the wrapper item.
        if (QLayout *inner = item->layout())
            clearTriviaLayout(inner);
        delete item;
    }
}

} // namespace

QString triviaOptionLetter(int position)
{
    // A failed indexOf gives -1, which ends up here as "?".
    if (position < 0)
        return QStringLiteral("?");
    return QString(QChar(u'A' + position));
}

// _tones is initialised through coloursFor, which reads _overScene, so _overScene must stay
// declared before _tones in the class.
TriviaOptionCard::TriviaOptionCard(int position, QString option, bool overScene, QWidget *parent)
    : QAbstractButton(parent), _position(position), _option(std::move(option)), _overScene(overScene),
      _tones(std::chrono::milliseconds(200), this, coloursFor(Look::plain))
{
    setText(_option);
    setAccessibleName(label());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
}

QString TriviaOptionCard::label() const
{
    return triviaOptionLetter(_position) + QStringLiteral(".  ") + _option;
}

// Setting the current look again is a no-op, so repeated calls from _applyReveal do not restart a
// blend.
void TriviaOptionCard::setLook(Look look)
{
    if (look == _look)
        return;
    // Must run before _look changes: it hands over the colours being left, while paintEvent
    // supplies those of the new look as the target.
    _tones.restart(coloursFor(_look));
    _look = look;
    update();
}

bool TriviaOptionCard::isBlending() const
{
    return _tones.isRunning();
}

// Gives border, fill and ink in that order. The colours are looked up on each call, so a repaint
// uses the current theme.
BoxTones TriviaOptionCard::coloursFor(Look look) const
{
    const QColor surface = sceneOr(_overScene, SceneForeground::surface, AppColors::surface());
    const QColor border = sceneOr(_overScene, SceneForeground::border, AppColors::border());
    const QColor ink = sceneOr(_overScene, SceneForeground::text, AppColors::text());
    const QColor accent = sceneOr(_overScene, SceneForeground::accent, AppColors::primary());
    switch (look) {
    case Look::plain: return {border, surface, ink};
    case Look::picked: return {accent, lerpColor(surface, accent, 0.12), ink};
    case Look::right: {
        const QColor green = QColor::fromRgba(kTriviaRightGreen);
        return {green, surface, green};
    }
    case Look::wrong: {
        const QColor red = QColor::fromRgba(kTriviaPickRed);
        return {red, surface, red};
    }
    }
    // Reached only by a value outside the enum, which is drawn as plain.
    return {border, surface, ink};
}

// At a width of 320 the text gets 320 - 32 = 288 px; if it wraps to 36 px of height, the card is
// 36 + 28 = 64 px tall. Widths of 32 or less still measure with 1 px, and 10000 is just ample
// height for wrapping.
int TriviaOptionCard::heightForWidth(int width) const
{
    const QFontMetrics metrics(optionFont());
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, width - 2 * kOptionPadX), 10000),
                                              Qt::TextWordWrap, label());
    return bounds.height() + 2 * kOptionPadY;
}

QSize TriviaOptionCard::sizeHint() const { return {320, heightForWidth(320)}; }

void TriviaOptionCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // No pen is set for the text below, so it is drawn with the one in force after this call.
    paintToneBox(painter, _tones.at(coloursFor(_look)), QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    painter.setFont(optionFont());
    painter.drawText(rect().adjusted(kOptionPadX, kOptionPadY, -kOptionPadX, -kOptionPadY),
                     Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft, label());
}

TriviaQuestionView::TriviaQuestionView(TriviaQuestionContent content, QWidget *parent)
    : QWidget(parent), _content(std::move(content))
{
    auto *outer = flushColumn(this);
    _page = new QWidget;
    _page->setAutoFillBackground(false);
    // The choice is made only here; a later setContent with another value of scrolls does not
    // change the structure.
    if (_content.scrolls) {
        auto *scroll = new QScrollArea(this);
        makeFramelessVerticalScroll(*scroll);
        // The question stands on whatever its screen or scene paints.
        clearScrollAreaGround(*scroll);
        outer->addWidget(scroll);
        scroll->setWidget(_page);
    } else {
        outer->addWidget(_page);
    }
    _column = flushColumn(_page, 0);
    _build();
}

void TriviaQuestionView::setContent(TriviaQuestionContent content)
{
    // Compared before _content is replaced. The order of the options counts too, since the letters
    // depend on it: the same options reshuffled get new cards.
    const bool sameQuestion = content.question.id == _content.question.id && content.options == _content.options
            && content.overScene == _content.overScene;
    _content = std::move(content);
    if (!sameQuestion) {
        _build();
        return;
    }
    _applyReveal();
}

void TriviaQuestionView::_build()
{
    // The old keyword and panel go with the column, so their pointers and keys are reset below; a
    // key left set would keep _applyReveal from making new ones.
    clearTriviaLayout(_column);
    _cards.clear();
    _keyword = nullptr;
    _panel = nullptr;
    _keywordKey.clear();
    _panelKey.clear();
    const bool scene = _content.overScene;

    auto *source = new QHBoxLayout;
    source->setSpacing(10);
    source->addWidget(new TriviaDifficultyChip(_content.question.difficulty, scene, _page));
    KitTextStyle sourceStyle;
    sourceStyle.font = kitFont(12.5, QFont::Bold);
    sourceStyle.colour = [scene] { return sceneOr(scene, SceneForeground::textMuted, AppColors::textMuted()); };
    sourceStyle.wrap = false;
    source->addWidget(
            new KitText(_content.bookName + QLatin1Char(' ') + QString::number(_content.question.chapter), sourceStyle, _page), 1);
    _column->addLayout(source);
    _column->addSpacing(12);

    KitTextStyle questionStyle;
    questionStyle.font = kitFont(18, QFont::Bold);
    questionStyle.lineHeight = 1.4;
    questionStyle.colour = [scene] { return sceneOr(scene, SceneForeground::text, AppColors::text()); };
    _column->addWidget(new KitText(_content.question.question, questionStyle, _page));
    _column->addSpacing(18);

    for (int i = 0; i < _content.options.size(); ++i) {
        auto *card = new TriviaOptionCard(i, _content.options[i], scene, _page);
        // The option is captured by value, but _content is read at the click, so the latest reveal
        // state and callback apply.
        connect(card, &QAbstractButton::clicked, this, [this, option = _content.options[i]] {
            if (!_content.isRevealed() && _content.onPick)
                _content.onPick(option);
        });
        if (i > 0)
            _column->addSpacing(10);
        _column->addWidget(card);
        _cards.append(card);
    }
    // Must stay the last item, as _applyReveal inserts just before it.
    _column->addStretch(1);
    _applyReveal();
}

void TriviaQuestionView::_applyReveal()
{
    const bool revealed = _content.isRevealed();
    const QString &answer = _content.question.answer;
    // With answer B and pick C, a reveal turns B right, C wrong and leaves the rest plain; before
    // it, C is merely picked. A reveal without a pick marks only the answer and counts as not
    // correct.
    for (TriviaOptionCard *card : std::as_const(_cards)) {
        const bool isPicked = _content.picked == card->option();
        TriviaOptionCard::Look look = TriviaOptionCard::Look::plain;
        if (!revealed)
            look = isPicked ? TriviaOptionCard::Look::picked : TriviaOptionCard::Look::plain;
        else if (card->option() == answer)
            look = TriviaOptionCard::Look::right;
        else if (isPicked)
            look = TriviaOptionCard::Look::wrong;
        card->setLook(look);
        card->setEnabled(!revealed);
        card->setCursor(revealed ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    // Four options make 12 items, so the stretch is at 11. The keyword's spacing goes to 11 and
    // the keyword to 12, which moves the stretch to 13.
    const int stretchAt = _column->count() - 1;
    const bool correct = _content.picked == answer;
    const QString id = _content.question.id;
    // The key is set on first creation, so later calls for the same question keep the existing
    // widget and its state.
    if (revealed && _content.keyword && _keywordKey != id + QStringLiteral("#keyword")) {
        _keywordKey = id + QStringLiteral("#keyword");
        _keyword = new KeywordReveal({*_content.keyword, _content.keywordRef.value_or(QString()), correct,
                                      triviaOptionLetter(int(_content.options.indexOf(answer))), _content.overScene},
                                     _page);
        _column->insertSpacing(stretchAt, 16);
        _column->insertWidget(stretchAt + 1, _keyword);
    }
    if (revealed && _content.showAnswerPanel && _panelKey != id) {
        _panelKey = id;
        _panel = new TriviaAnswerPanel({correct, answer, _content.question.explanation,
                                        _content.question.reference(_content.bookName), _content.loadVerses},
                                       _page);
        // Counted anew, because inserting the keyword may have moved the stretch by two.
        const int at = _column->count() - 1;
        _column->insertSpacing(at, 16);
        _column->insertWidget(at + 1, _panel);
    }
}

} // namespace lectorio
