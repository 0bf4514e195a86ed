/*
 * Builds a clickable quiz card in a full or a compact layout and keeps it in step with its teaser,
 * counts and pick. The constructor ends in rebuild(), which fills the body through buildFull() or
 * buildCompact(), and both call fillTeaser() for the sentence and chips. A chip tap runs pick(),
 * which stores the choice; refresh() then pushes the state derived from _options and _picked into
 * the widgets. The two layouts make different widgets, so pointers are tested for null before use.
 * Left clicks that no chip takes reach the card's own mouse handlers and call onGo.
 */
#include "features/review/presentation/widgets/quiz_teaser_card.h"

#include "features/review/application/quiz_progress.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"
#include "theme/confession_serif.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

using namespace quiz_teaser_colours;

namespace {

constexpr double kFullChipPx = 14;
constexpr double kCompactChipPx = 12.5;

// The callable works out its colour when called, after this function has returned, so alpha is
// captured by value.
ColourRole creamInk(double alpha = 1)
{
    return [alpha] { return withAlpha(QColor::fromRgba(kCream), alpha); };
}
ColourRole goldInk() { return [] { return QColor::fromRgba(kGold); }; }

KitText *kickerText(const QString &text)
{
    return new KitText(text, {.font = kitFont(11, 800, 1.4), .colour = goldInk(), .wrap = false});
}

// One row of chips that shrinks its chips' type together when the row is wider than it.
class CompactChipRow final : public QWidget {
public:
    // The layout takes the chips as children of the row; the list only keeps plain pointers for
    // measuring them.
    explicit CompactChipRow(QList<QuizTeaserOptionChip *> chips) : _chips(std::move(chips))
    {
        auto *row = flushRow(this, 6);
        for (QuizTeaserOptionChip *chip : _chips)
            row->addWidget(chip);
        row->addStretch(1);
    }

protected:
    // Each resize measures from the base size again, so a row that was shrunk grows back when it
    // gets wider. With a natural width of 320 in a row of 280 the scale is 0.875, and the type
    // drops from 12.5 to about 10.9.
    void resizeEvent(QResizeEvent *) override
    {
        // The 6 has to match the spacing given to flushRow(); the max keeps an empty list at a gap
        // total of 0 instead of -6.
        double natural = 6.0 * double(std::max<qsizetype>(0, _chips.size() - 1));
        for (QuizTeaserOptionChip *chip : _chips) {
            // A chip's sizeHint() follows its font size, so the base size is set before the chip
            // is measured.
            chip->setFontSize(kCompactChipPx);
            natural += chip->sizeHint().width();
        }
        const double scale = natural > width() && natural > 0 ? width() / natural : 1.0;
        if (scale < 1)
            for (QuizTeaserOptionChip *chip : _chips)
                chip->setFontSize(kCompactChipPx * scale);
    }

private:
    QList<QuizTeaserOptionChip *> _chips;
};

} // namespace

QuizTeaserCard::QuizTeaserCard(QuizTeaserCardOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::PointingHandCursor);
    tapOnKeys(*this, [this] {
        if (_options.onGo)
            _options.onGo();
    });
    setAttribute(Qt::WA_Hover);
    setAccessibleName(_options.title);
    // Runs last because it adds the body to the layout made above and reads _options.
    rebuild();
}

void QuizTeaserCard::setTeaser(std::optional<QuizTeaser> teaser)
{
    const auto idOf = [](const std::optional<QuizTeaser> &t) { return t ? std::optional<QString>(t->id) : std::nullopt; };
    if (teaser == _options.teaser)
        return;
    // Changed content under the same id keeps the pick. Clearing it when the teaser goes away
    // upholds the rule that a pick implies a teaser, which refresh() relies on when it reads the
    // answer.
    if (idOf(teaser) != idOf(_options.teaser))
        _picked.reset();
    _options.teaser = std::move(teaser);
    // Only the teaser's part is made again: the counts, the status and the button stay.
    fillTeaser();
    if (_kicker)
        _kicker->setText(kicker());
    // The new chips and sentence start open and unrevealed, so a pick that was kept is applied to
    // them here.
    refresh();
}

void QuizTeaserCard::setProgress(int due, int learned)
{
    _options.due = due;
    _options.learned = learned;
    if (_dueDisc)
        _dueDisc->setDue(due);
    showBadge();
}

void QuizTeaserCard::showBadge()
{
    // Only buildFull() sets _header, so the compact card stops here.
    if (!_header)
        return;
    const std::optional<QString> badge = quizTeaserBadgeText(_options.due, _options.learned);
    // Made the first time there is text for it; after that the badge is hidden rather than
    // deleted, and later counts reuse it.
    if (badge && !_badge) {
        _badge = new QuizTeaserBadge(*badge);
        _header->addWidget(_badge, 0, Qt::AlignTop);
        showNowWithFocus(_badge);
    }
    if (_badge) {
        _badge->setText(badge.value_or(QString()));
        _badge->setVisible(badge.has_value());
    }
}

bool QuizTeaserCard::isRight() const { return _picked && _options.teaser && *_picked == _options.teaser->exercise.answer; }

QString QuizTeaserCard::buttonLabel() const
{
    return isRight() ? QStringLiteral("Keep going") : QStringLiteral("Start a round");
}

QString QuizTeaserCard::roundText(int roundSize, const std::optional<QString> &detail)
{
    const QString questions =
        roundSize == 1 ? QStringLiteral("1 question") : QString::number(roundSize) + QStringLiteral(" questions");
    const int minutes = quizRoundMinutes(roundSize);
    const QString time = minutes == 1 ? QStringLiteral("about 1 minute")
                                      : QStringLiteral("about ") + QString::number(minutes) + QStringLiteral(" minutes");
    QString text = questions + QStringLiteral(" · ") + time;
    if (detail)
        text += QStringLiteral(" · ") + *detail;
    return text;
}

QString QuizTeaserCard::statusText() const
{
    // Tested first because the lines below read the teaser's answer.
    if (!_options.teaser || !_picked)
        return roundText(_options.roundSize, _options.detail);
    if (isRight())
        return QStringLiteral("Right. Keep it going in a full round.");
    return QStringLiteral("It's \"") + _options.teaser->exercise.answer + QStringLiteral("\". A round will drill it.");
}

QString QuizTeaserCard::statusIcon() const
{
    if (!_options.teaser || !_picked)
        return QStringLiteral("timer_outlined");
    return isRight() ? QStringLiteral("check_circle") : QStringLiteral("info_outlined");
}

QString QuizTeaserCard::kicker() const
{
    if (_options.teaser)
        return _options.teaser->kicker;
    return _options.compact ? QStringLiteral("COMPLETE THE SENTENCE") : QString();
}

void QuizTeaserCard::pick(const QString &option)
{
    // The first pick stands: further calls are ignored until setTeaser() clears it.
    if (_picked || !_options.teaser)
        return;
    _picked = option;
    refresh();
}

void QuizTeaserCard::rebuild()
{
    // Deleting the body destroys the widgets built into it, so the pointers to them are cleared
    // before a build function sets those its layout uses. On the first call _body is null and the
    // delete does nothing.
    delete _body;
    _body = new QWidget;
    _column = new QVBoxLayout(_body);
    layout()->addWidget(_body);
    _teaserSlot = nullptr;
    _kicker = nullptr;
    _sentence = nullptr;
    _chips.clear();
    _statusIcon = nullptr;
    _status = nullptr;
    _go = nullptr;
    _pill = nullptr;
    _header = nullptr;
    _badge = nullptr;
    _dueDisc = nullptr;
    if (_options.compact)
        buildCompact();
    else
        buildFull();
    refresh();
}

// Needs a teaser, which fillTeaser() checks beforehand, and an empty _chips, since it appends.
// Each callback holds its own copy of the option text.
QWidget *QuizTeaserCard::buildOptions()
{
    const double size = _options.compact ? kCompactChipPx : kFullChipPx;
    for (const QString &option : _options.teaser->exercise.options)
        _chips.append(new QuizTeaserOptionChip(option, size, [this, option] { pick(option); }));
    if (_options.compact)
        return new CompactChipRow(_chips);
    auto *box = new QWidget;
    auto *wrap = flushWrap(box, 8, 8);
    for (QuizTeaserOptionChip *chip : _chips)
        wrap->addWidget(chip);
    return box;
}

void QuizTeaserCard::buildFull()
{
    _column->setContentsMargins(20, 18, 20, 18);
    _column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new QuizTeaserMonogram(44), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(_options.title, confessionSerif(19, {.color = creamInk(), .fontWeight = 700})));
    if (!_options.subtitle.isEmpty())
        titles->addWidget(new KitText(_options.subtitle, {.font = kitFont(13), .colour = creamInk(0.72)}));
    header->addLayout(titles, 1);
    // Set before showBadge(), which returns early without a header. The titles' stretch of 1 takes
    // the spare width and keeps the badge at the far edge.
    _header = header;
    showBadge();
    _column->addLayout(header);
    _teaserSlot = new QWidget;
    _column->addWidget(_teaserSlot);
    fillTeaser();
    auto *status = new QHBoxLayout;
    status->setSpacing(8);
    _statusIcon = new KitIcon(statusIcon(), 18, creamInk(0.8));
    status->addWidget(_statusIcon);
    _status = new KitText(statusText(), {.font = kitFont(13), .colour = creamInk(0.8), .wrap = false});
    status->addWidget(_status, 1);
    _column->addLayout(status);
    _go = new QuizTeaserGoButton(buttonLabel());
    _column->addWidget(_go);
}

// This form has no subtitle, status line or go button: the pill carries the button label and the
// disc the due count.
void QuizTeaserCard::buildCompact()
{
    _column->setContentsMargins(14, 12, 14, 12);
    _column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    _dueDisc = new QuizTeaserDueDisc(_options.due);
    header->addWidget(_dueDisc, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(new KitText(_options.title, confessionSerif(16, {.color = creamInk(), .fontWeight = 700})));
    _kicker = kickerText(kicker());
    titles->addWidget(_kicker);
    header->addLayout(titles, 1);
    _pill = new QuizTeaserGoldPill(buttonLabel());
    header->addWidget(_pill, 0, Qt::AlignVCenter);
    _column->addLayout(header);
    _teaserSlot = new QWidget;
    _column->addWidget(_teaserSlot);
    fillTeaser();
}

void QuizTeaserCard::fillTeaser()
{
    // Read before the old children are deleted and handed back once the new ones are in place.
    const int focused = focusPlaceWithin(_teaserSlot);
    // A QWidget doesn't accept a second layout while it has one, so the old one goes before
    // flushColumn() is called.
    delete _teaserSlot->layout();
    // Only direct children are listed, because deleting one takes its descendants along; a
    // recursive list would delete those twice.
    qDeleteAll(_teaserSlot->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    _sentence = nullptr;
    _chips.clear();
    auto *column = flushColumn(_teaserSlot, _options.compact ? 8 : 12);
    _teaserSlot->setVisible(_options.teaser.has_value());
    if (!_options.teaser)
        return;
    // The full card's kicker heads the teaser; the compact card's sits in its header.
    if (!_options.compact)
        column->addWidget(kickerText(_options.teaser->kicker));
    _sentence = new QuizTeaserSentence(_options.teaser->exercise, _options.compact);
    column->addWidget(_sentence);
    column->addWidget(buildOptions());
    for (QWidget *child : _teaserSlot->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        showNowWithFocus(child);
    showNowWithFocus(_teaserSlot, focused);
}

void QuizTeaserCard::refresh()
{
    if (_sentence)
        _sentence->setRevealed(_picked.has_value());
    for (QuizTeaserOptionChip *chip : _chips) {
        QuizTeaserOptionChip::Look look = QuizTeaserOptionChip::Look::open;
        // The answer is tested before the pick, so a right pick gets the answer look. Picking
        // "cat" where the answer is "dog" marks "cat" as wrongPick, "dog" as answer and the rest
        // as other.
        if (_picked) {
            if (chip->option() == _options.teaser->exercise.answer)
                look = QuizTeaserOptionChip::Look::answer;
            else if (chip->option() == *_picked)
                look = QuizTeaserOptionChip::Look::wrongPick;
            else
                look = QuizTeaserOptionChip::Look::other;
        }
        chip->setLook(look);
    }
    if (_status)
        _status->setText(statusText());
    if (_statusIcon)
        _statusIcon->setName(statusIcon());
    if (_go)
        _go->setLabel(buttonLabel());
    if (_pill)
        _pill->setLabel(buttonLabel());
}

void QuizTeaserCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(withAlpha(QColor::fromRgba(kGold), 0.22), 1));
    painter.setBrush(QColor::fromRgba(kCardColour));
    const double radius = _options.compact ? 16 : 20;
    // The half-pixel inset keeps the 1 px outline, which is centred on the path, inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void QuizTeaserCard::mousePressEvent(QMouseEvent *event)
{
    // A press of another button clears the flag. Accepting the event keeps it from going on to the
    // parent and brings the release here.
    _pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void QuizTeaserCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs the left button both down and up, with the release still inside the card, so
    // dragging off cancels it.
    const bool tapped = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    if (tapped && _options.onGo)
        _options.onGo();
}

} // namespace lectorio
