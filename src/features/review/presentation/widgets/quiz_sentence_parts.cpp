/*
 * Lays out and paints the complete-the-sentence question and the panels around it. The sentence is
 * split into pieces, flowQuizPieces gives each piece a box, and both painting and the blank's hit
 * test read those boxes, so they must be placed again whenever the width or the blank's word
 * changes. Tiles and the flying word hold no link to the sentence view: they work from words,
 * rectangles and callbacks, and the caller ties them together. The header, why panel and fallback
 * build their content once, in their constructors.
 */
#include "features/review/presentation/widgets/quiz_sentence_parts.h"

#include "features/review/application/sentence_distractors.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace lectorio {
namespace {

constexpr double kSentencePx = 21;
constexpr double kSentenceLineHeight = 1.6;
// The total added to the word's width, not a padding for each side, unlike the tile paddings
// below, which are counted twice.
constexpr double kBlankPadding = 18;
constexpr double kTilePadX = 16;
constexpr double kTilePadY = 11;
constexpr double kFlyingPx = 19;

QFont sentenceFont() { return kitFont(kSentencePx, 500); }
QFont blankFont() { return kitFont(kSentencePx, 700); }
QFont tileFont() { return kitFont(17, 600); }

// Stops and white space are stripped together from the end, so "a gift. ." becomes "a gift". A
// gloss made of nothing but stops ends up empty.
QString withoutTrailingStops(QString gloss)
{
    gloss = gloss.trimmed();
    while (!gloss.isEmpty() && (gloss.back() == QLatin1Char('.') || gloss.back().isSpace()))
        gloss.chop(1);
    return gloss;
}

// A gloss of white space counts as missing, which lets notesFor fall back to glossForWord instead
// of showing an empty note. A gloss that is found is returned untrimmed.
std::optional<QString> exerciseGloss(const SentenceExercise &exercise, const QString &word)
{
    const auto it = exercise.glosses.constFind(word);
    if (it == exercise.glosses.cend() || it->trimmed().isEmpty())
        return std::nullopt;
    return *it;
}

} // namespace

QString quizSourceLabel(const ReviewCard &card)
{
    // Matches two to six capitals or digits followed by white space, at the start only. "Q. 1" is
    // left alone because a single letter and a stop don't match, and so is a bare "WSC" with
    // nothing after it.
    static const QRegularExpression leadingCode(QStringLiteral("^[A-Z0-9]{2,6}\\s+"));
    QString extra = card.extra;
    if (!card.source.isEmpty() && !extra.isEmpty())
        extra.remove(leadingCode);
    QStringList parts;
    if (!card.source.isEmpty())
        parts.append(card.source);
    // Tested after the code was removed: an extra of "WSC " is empty by now and must not leave a
    // separator dangling behind the source.
    if (!extra.isEmpty())
        parts.append(extra);
    return parts.join(QStringLiteral(" · "));
}

// The gloss loses its own stops first, so "unearned favour." and "unearned favour" both end in one
// full stop.
QString quizNoteLine(const QString &word, const QString &gloss)
{
    return QChar(0x201C) + word + QChar(0x201D) + QStringLiteral(" — ") + withoutTrailingStops(gloss)
           + QLatin1Char('.');
}

// --- sentence -------------------------------------------------------------

QList<QuizFlowPiece> quizFlowPieces(const QString &before, const QString &after)
{
    const auto words = [](const QString &text) {
        return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    };
    QList<QuizFlowPiece> pieces;
    const QStringList beforeWords = words(before);
    for (int i = 0; i < beforeWords.size(); ++i)
        pieces.append({.text = beforeWords[i], .spaceBefore = i > 0});
    // Splitting drops the white space, so whether the blank is glued to its neighbours has to be
    // read from the end of before and the start of after. With "the (" and ") of", the blank
    // follows "(" without a space and ")" follows the blank without one.
    pieces.append({.blank = true, .spaceBefore = !before.isEmpty() && before.back().isSpace()});
    const QStringList afterWords = words(after);
    for (int i = 0; i < afterWords.size(); ++i)
        pieces.append({.text = afterWords[i], .spaceBefore = i > 0 || (!after.isEmpty() && after.front().isSpace())});
    return pieces;
}

int flowQuizPieces(QList<QuizFlowPiece> &pieces, double width, double space, double lineHeight)
{
    double x = 0;
    int line = 0;
    bool lineEmpty = true;
    for (QuizFlowPiece &piece : pieces) {
        const double gap = lineEmpty || !piece.spaceBefore ? 0 : space;
        // A break needs white space before the piece, so a glued piece stays on its line even past
        // the width. The lineEmpty test keeps a piece wider than the whole line from leaving an
        // empty line above it.
        if (!lineEmpty && piece.spaceBefore && x + gap + piece.width > width) {
            x = 0;
            ++line;
            lineEmpty = true;
        }
        const double start = lineEmpty ? 0 : x + gap;
        piece.line = line;
        piece.box = QRectF(start, line * lineHeight, piece.width, lineHeight);
        x = start + piece.width;
        lineEmpty = false;
    }
    return line + 1;
}

QuizSentenceView::QuizSentenceView(QString before, QString after, std::function<void()> onBlankTap, QWidget *parent)
    : QWidget(parent), _onBlankTap(std::move(onBlankTap)),
      _fade(new AnimationController(std::chrono::milliseconds(180), this))
{
    _pieces = quizFlowPieces(before, after);
    // Starts at the end of the fade, so the blank is at rest until the first setWord.
    _fade->setValue(1);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The old word is saved before _word is overwritten, because painting needs both during the fade.
// A new word can widen the blank and rewrap the sentence: updateGeometry tells the layout that the
// height may differ, and the pieces are placed here as well because no resize event comes if the
// size stays the same. Setting the same word again returns early and doesn't restart the fade.
void QuizSentenceView::setWord(const std::optional<QString> &word)
{
    if (word == _word)
        return;
    _fadingWord = _word.value_or(QString());
    _word = word;
    _fade->setValue(0);
    _fade->forward();
    updateGeometry();
    place(width(), _pieces);
    update();
}

bool QuizSentenceView::isFading() const { return _fade->isAnimating(); }

void QuizSentenceView::setVerdict(std::optional<bool> right)
{
    _verdict = right;
    update();
}

// A word 80 px wide gives a blank of 98; one of 40 gives 58, which is raised to the minimum of 64.
// Without a word a space is measured, so the minimum normally applies.
double QuizSentenceView::blankWidth() const
{
    const double word = QFontMetricsF(blankFont()).horizontalAdvance(_word.value_or(QStringLiteral(" ")));
    return std::max(kMinBlankWidth, word + kBlankPadding);
}

// Measures every piece again, since the blank's width follows the current word, and then flows
// them. Three lines give 3 × 33.6 = 100.8. The pieces are a parameter so that the same code can
// place the shown ones or a trial copy.
double QuizSentenceView::place(double width, QList<QuizFlowPiece> &pieces) const
{
    const QFontMetricsF metrics(sentenceFont());
    for (QuizFlowPiece &piece : pieces)
        piece.width = piece.blank ? blankWidth() : metrics.horizontalAdvance(piece.text);
    const double line = kSentencePx * kSentenceLineHeight;
    return flowQuizPieces(pieces, width, metrics.horizontalAdvance(QLatin1Char(' ')), line) * line;
}

QRectF QuizSentenceView::blankRect() const
{
    for (const QuizFlowPiece &piece : _pieces)
        if (piece.blank)
            return piece.box;
    return {};
}

int QuizSentenceView::heightForWidth(int width) const
{
    // Layouts ask for heights at widths the view may not get, so the trial runs on a copy; writing
    // to _pieces would shift the boxes that painting and taps use.
    QList<QuizFlowPiece> pieces = _pieces;
    return int(std::ceil(place(width, pieces)));
}

QSize QuizSentenceView::sizeHint() const { return {480, heightForWidth(480)}; }

void QuizSentenceView::resizeEvent(QResizeEvent *) { place(width(), _pieces); }

// Taken, so that the release comes here too.
void QuizSentenceView::mousePressEvent(QMouseEvent *event) { event->setAccepted(blankRect().contains(event->position())); }

// Only a press inside the blank was accepted, so a tap has to start and end there. The press takes
// any button; the left-button test is made here.
void QuizSentenceView::mouseReleaseEvent(QMouseEvent *event)
{
    if (_blankTappable && _onBlankTap && event->button() == Qt::LeftButton
        && blankRect().contains(event->position()))
        _onBlankTap();
}

void QuizSentenceView::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QFontMetricsF metrics(sentenceFont());
    const QColor verdictColour = !_verdict ? AppColors::primary()
                                           : QColor::fromRgba(*_verdict ? kQuizRightGreen : kQuizWrongRed);
    for (const QuizFlowPiece &piece : _pieces) {
        // Centres ascent plus descent in the line. With a height of 33.6, an ascent of 20 and a
        // descent of 5, the baseline is 24.3 below the top, leaving 4.3 free above and below the
        // text.
        const double baseline = piece.box.top() + (piece.box.height() + metrics.ascent() - metrics.descent()) / 2;
        if (!piece.blank) {
            painter.setFont(sentenceFont());
            painter.setPen(AppColors::text());
            painter.drawText(QPointF(piece.box.left(), baseline), piece.text);
            continue;
        }
        painter.setPen(QPen(verdictColour, 2.5, Qt::SolidLine, Qt::RoundCap));
        const double underline = baseline + metrics.descent() + 2;
        // Round caps reach half the pen's width, 1.25 px, past each end, so the inset of 2 keeps
        // the line inside the blank's box.
        painter.drawLine(QPointF(piece.box.left() + 2, underline), QPointF(piece.box.right() - 2, underline));
        painter.setFont(blankFont());
        const double t = _fade->value();
        const QColor ink = _verdict ? verdictColour : AppColors::text();
        const QRectF textBox(piece.box.left(), piece.box.top(), piece.box.width(), piece.box.height());
        // The two words' opacities add up to 1: at t = 0.25 the old one has 0.75 and the new one
        // 0.25. Clearing the blank fades the old word out over an empty string; filling an empty
        // blank has no old word to draw.
        if (t < 1 && !_fadingWord.isEmpty()) {
            painter.setOpacity(1 - t);
            painter.setPen(ink);
            painter.drawText(textBox, Qt::AlignCenter, _fadingWord);
        }
        painter.setOpacity(t);
        painter.setPen(ink);
        painter.drawText(textBox, Qt::AlignCenter, _word.value_or(QString()));
        // The words after the blank are painted by the same loop and would keep the fade's opacity
        // without this.
        painter.setOpacity(1);
    }
}

// --- tiles ----------------------------------------------------------------

QuizWordTile::QuizWordTile(QString word, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _word(std::move(word)),
      _tones(std::chrono::milliseconds(220), this, coloursFor(Look::normal))
{
    setAccessibleName(_word);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The tones are border, fill and ink. A ghost's ink is transparent rather than its word being
// removed, so the tile keeps its size and its neighbours don't move while the word is away.
BoxTones QuizWordTile::coloursFor(Look look)
{
    switch (look) {
    case Look::normal: return {AppColors::border(), AppColors::surface(), AppColors::text()};
    case Look::ghost:
        return {withAlpha(AppColors::border(), 0.5), withAlpha(AppColors::surface(), 0.35), Qt::transparent};
    case Look::right: return {QColor::fromRgba(kQuizRightGreen), AppColors::surface(), QColor::fromRgba(kQuizRightGreen)};
    case Look::wrong: return {QColor::fromRgba(kQuizWrongRed), AppColors::surface(), QColor::fromRgba(kQuizWrongRed)};
    }
    return {};
}

// The blend is restarted with the colours of the look being left, so this has to come before _look
// changes. Painting then asks the blend for the colours on the way to the new look.
void QuizWordTile::setLook(Look look)
{
    if (look == _look)
        return;
    _tones.restart(coloursFor(_look));
    _look = look;
    update();
}

QColor QuizWordTile::borderColour() const { return coloursFor(_look).border; }
QColor QuizWordTile::textColour() const { return coloursFor(_look).ink; }

// Rounded up so that the word isn't cut: an advance of 60.2 plus 16 on each side is 92.2 and gives
// 93.
QSize QuizWordTile::sizeHint() const
{
    const QFontMetricsF metrics(tileFont());
    return {int(std::ceil(metrics.horizontalAdvance(_word) + 2 * kTilePadX)),
            int(std::ceil(metrics.height() + 2 * kTilePadY))};
}

void QuizWordTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintToneBox(painter, _tones.at(coloursFor(_look)), QRectF(rect()).adjusted(1, 1, -1, -1));
    painter.setFont(tileFont());
    painter.drawText(rect(), Qt::AlignCenter, _word);
}

// --- flight ---------------------------------------------------------------

QuizFlyingWord::QuizFlyingWord(QWidget *host, QString word, QRectF from, QRectF to, int delayMs,
                               std::function<void()> onLanded)
    : QWidget(host), _word(std::move(word)), _from(from), _to(to), _onLanded(std::move(onLanded)),
      _progress(new AnimationController(std::chrono::milliseconds(kFlightMs), this))
{
    // Lets clicks through to the tiles and the blank underneath while the word passes over them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    const QFontMetricsF metrics(kitFont(kFlyingPx, 700));
    resize(int(std::ceil(metrics.horizontalAdvance(_word) + 8)), int(std::ceil(metrics.height() + 4)));
    // Places the word on its starting rectangle before it is shown, so it waits there during the
    // delay. It must come after the resize, because follow centres by the widget's own size.
    follow(0);
    // A child added to a host that is already visible stays hidden until it is shown.
    show();
    raise();
    connect(_progress, &AnimationController::valueChanged, this, &QuizFlyingWord::follow);
    // With this as the timer's context, the call is dropped if the word is destroyed during the
    // delay.
    QTimer::singleShot(delayMs, this, [this] {
        _progress->animateTo(1, std::chrono::milliseconds(kFlightMs), QEasingCurve::InOutCubic);
    });
}

// Goes through the progress value rather than calling the callback, so an early landing takes the
// same path in follow as a finished flight.
void QuizFlyingWord::land()
{
    _progress->setValue(1);
}

// The sine is 0 at both ends and 1 in the middle, so the arc leaves start and goal exact. From
// (100, 400) to (300, 200), halfway is (200, 300) on the line and (200, 244) with the arc; y grows
// downwards, so subtracting lifts it.
QPointF QuizFlyingWord::centreAt(double t) const
{
    const QPointF straight = _from.center() + (_to.center() - _from.center()) * t;
    return straight - QPointF(0, kArc * std::sin(std::numbers::pi * t));
}

void QuizFlyingWord::follow(double t)
{
    const QPointF centre = centreAt(t);
    move(int(std::lround(centre.x() - width() / 2.0)), int(std::lround(centre.y() - height() / 2.0)));
    update();
    // The callback is moved out before it is called, so a further value of 1 before the deletion
    // can't land the word twice. Deletion is deferred because this runs inside a signal of
    // _progress, which is a child of this widget.
    if (t >= 1) {
        hide();
        if (const std::function<void()> landed = std::exchange(_onLanded, {}))
            landed();
        deleteLater();
    }
}

void QuizFlyingWord::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double scale = 0.85 + 0.15 * _progress->value();
    // Moving the origin to the centre and back makes the word grow around its middle and not from
    // the top left corner. Halfway through the flight the scale is 0.925.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(scale, scale);
    painter.translate(-width() / 2.0, -height() / 2.0);
    painter.setFont(kitFont(kFlyingPx, 700));
    painter.setPen(AppColors::primary());
    painter.drawText(rect(), Qt::AlignCenter, _word);
}

// --- header, why panel, fallback -----------------------------------------

QuizQuestionHeader::QuizQuestionHeader(const ReviewCard &card, QWidget *parent) : QWidget(parent)
{
    auto *column = flushColumn(this, 6);
    column->addWidget(new KitText(QStringLiteral("COMPLETE THE SENTENCE"),
                                  {.font = kitFont(12, 800, 1.2), .colour = [] { return AppColors::primary(); }}));
    column->addWidget(new KitText(card.prompt, {.font = kitFont(17, 700)}));
    const QString source = quizSourceLabel(card);
    // An empty label would still take up a row in the column, so none is added.
    if (!source.isEmpty()) {
        QFont italic = kitFont(13.5);
        italic.setItalic(true);
        column->addWidget(new KitText(source, {.font = italic, .colour = [] { return AppColors::textSecondary(); }}));
    }
}

// The exercise's own gloss comes first, then glossForWord; a word with neither gets no note. The
// list can hold no notes, the answer's, the pick's, or both with the answer's first. A right or
// empty pick adds nothing of its own.
QStringList QuizWhyPanel::notesFor(const SentenceExercise &exercise, const QString &picked)
{
    // The answer is what the sheet explains; a wrong pick is named as the pick.
    QStringList notes;
    std::optional<QString> answerGloss = exerciseGloss(exercise, exercise.answer);
    if (!answerGloss)
        answerGloss = glossForWord(exercise.answer);
    if (answerGloss)
        notes.append(quizNoteLine(exercise.answer, *answerGloss));
    if (picked != exercise.answer && !picked.isEmpty()) {
        std::optional<QString> gloss = exerciseGloss(exercise, picked);
        if (!gloss)
            gloss = glossForWord(picked);
        if (gloss)
            notes.append(QStringLiteral("Your pick: ") + quizNoteLine(picked, *gloss));
    }
    return notes;
}

QuizWhyPanel::QuizWhyPanel(const SentenceExercise &exercise, const QString &picked, QWidget *parent)
    : QWidget(parent), _notes(notesFor(exercise, picked))
{
    auto *column = paddedColumn(this, QMargins(14, 14, 14, 14), 10);
    auto *sentence = new QLabel;
    sentence->setWordWrap(true);
    sentence->setTextFormat(Qt::RichText);
    sentence->setFont(kitFont(15));
    const QString green = QColor::fromRgba(kQuizRightGreen).name();
    // The sentence is shown as rich text, so its parts are escaped or a "<" or "&" in them would
    // be read as markup. All five values go into one arg call, which replaces them in a single
    // pass: a "%1" inside the sentence stays as it is, where chained calls could fill it in.
    sentence->setText(QStringLiteral("<div style=\"line-height:150%; color:%1\">%2<b style=\"color:%3\">%4</b>%5</div>")
                          .arg(AppColors::textSecondary().name(), exercise.before.toHtmlEscaped(), green,
                               exercise.answer.toHtmlEscaped(), exercise.after.toHtmlEscaped()));
    column->addWidget(sentence);
    QFont noteFont = kitFont(13);
    noteFont.setItalic(true);
    for (const QString &note : _notes)
        column->addWidget(new KitText(note, {.font = noteFont,
                                             .colour = [] { return AppColors::textMuted(); },
                                             .lineHeight = 1.4}));
}

void QuizWhyPanel::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Starts from the shared card decoration, then replaces the fill with the plain surface colour
    // and drops the shadows.
    BoxDecoration decoration = stainedGlassCardDecoration(12, AppColors::border());
    decoration.color = AppColors::surface();
    decoration.shadows.clear();
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration, false);
}

QuizSentenceFallback::QuizSentenceFallback(const ReviewCard &card, bool docked, std::function<void()> onContinue,
                                           QWidget *parent)
    : QWidget(parent)
{
    // When docked, the side margin goes on the page and the footer separately instead of the outer
    // column, so the scroll area itself still spans the full width.
    const int side = docked ? 20 : 0;
    auto *column = flushColumn(this, 12);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    page->setAutoFillBackground(false);
    auto *text = paddedColumn(page, QMargins(side, 0, side, 0), 0);
    text->addWidget(new KitText(card.prompt, {.font = kitFont(18, 700)}));
    const QString source = quizSourceLabel(card);
    if (!source.isEmpty()) {
        text->addSpacing(4);
        QFont italic = kitFont(13.5);
        italic.setItalic(true);
        text->addWidget(new KitText(source, {.font = italic, .colour = [] { return AppColors::textSecondary(); }}));
    }
    text->addSpacing(12);
    text->addWidget(new KitText(card.answer, {.font = kitFont(16),
                                              .colour = [] { return AppColors::textSecondary(); },
                                              .lineHeight = 1.5}));
    // The page is stretched to the viewport's height, so this takes up the rest and keeps a short
    // text at the top.
    text->addStretch(1);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area gets all the spare height, which keeps the button at the bottom and in view
    // however long the answer is.
    column->addWidget(scroll, 1);
    auto *button = new QuizPushButton(QStringLiteral("Continue"), AppColors::primary(), std::move(onContinue));
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(side, 0, side, 0);
    footer->addWidget(button);
    column->addLayout(footer);
}

} // namespace lectorio
