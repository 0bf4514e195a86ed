/*
 * Shows a sermon's Scripture references as tiles on a vertical rail, with mode pills for the other
 * lists and a way to pick passages for joint analysis. The view holds the data and the picking
 * state; taps change that state and call refresh(), which lays out the column again from it.
 * buildContent() makes the tiles for new data, while refresh() keeps them and renews what stands
 * around them. The view's callbacks hold it through a QPointer, so one that outlives it does
 * nothing.
 */
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "shared/app/app_services.h"

#include "features/journal/application/journal_audio_service.h"
#include "features/journal/presentation/widgets/journal_reference_launchers.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "services/study/bible_study_store.h"
#include "platform/motion_preference.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace lectorio {

namespace {

constexpr int kRefDot = 22;
// Left margin of a tile's text. The dot spans x = 4 to 26, which leaves 8 px before the text.
constexpr int kRefRail = 34;
// Empty space at the column's end. It is larger while selecting because the selection bar lies
// over the bottom of the page and would cover the last tile.
constexpr int kRefSelectingTail = 100;
constexpr int kRefBrowsingTail = 24;
constexpr int kRefSideMargin = 16;
constexpr std::chrono::milliseconds kRefModeChange{160};

QFont refHeadlineFont(int weight = 500) { return kitFont(14.5, weight); }

// The first line of a passage tile: prefix, passage and time in one wrapped run.
class JournalRefHeadline final : public QWidget {
public:
    explicit JournalRefHeadline(const JournalReference &passage) : _passage(passage)
    {
        // The text wraps, so its height depends on the width; the layout has to ask for it instead
        // of using one fixed hint.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        const QString prefix = journalReferencePrefix(passage.kind);
        const QString lead = prefix.isEmpty() ? QString() : prefix + QLatin1Char(' ');
        const QString time = passage.timestamp ? QStringLiteral("  \u00B7  ") + passage.timestampLabel() : QString();
        _text = lead + passage.shortLabel() + time;
        // Mark where the passage's label sits in the whole text, for the bold coloured run. With
        // the prefix "Turn to" and its space, the label starts at 8; without a prefix, at 0.
        _lead = int(lead.size());
        _labelLength = int(passage.shortLabel().size());
        _layout.setText(_text);
        _layout.setFont(refHeadlineFont());
    }
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return int(std::ceil(layOut(width))); }
    [[nodiscard]] QSize sizeHint() const override { return {260, heightForWidth(260)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Laid out again before drawing, because the shared layout may still hold the lines of
        // another width, such as the 260 used by sizeHint().
        layOut(width());
        painter.setPen(AppColors::textMuted());
        _layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Breaks the text into lines for the width and returns the height used, with 1 px added after
    // each line: three lines of 18 give 57. It is const for heightForWidth() and changes only the
    // mutable layout.
    double layOut(int width) const
    {
        QList<QTextLayout::FormatRange> formats;
        QTextLayout::FormatRange label;
        label.start = _lead;
        label.length = _labelLength;
        label.format.setFontWeight(700);
        // The colour is worked out at each layout instead of in the constructor, so a repaint uses
        // the surface colour in force at that time.
        label.format.setForeground(readableHueOn(journalReferenceHue(_passage.kind), AppColors::surface()));
        formats.append(label);
        _layout.setFormats(formats);
        _layout.beginLayout();
        double y = 0;
        for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
            // At least 1, so a widget not yet given a width still gets a usable line width.
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += line.height() + 1;
        }
        _layout.endLayout();
        return y;
    }

    JournalReference _passage;
    QString _text;
    int _lead = 0;
    int _labelLength = 0;
    mutable QTextLayout _layout;
};

// The pick box of a tile while selecting.
class JournalRefCheck final : public QWidget {
public:
    JournalRefCheck() { setFixedSize(kRefDot, kRefDot); }
    void setPicked(bool picked)
    {
        _picked = picked;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (_picked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppColors::accent());
            painter.drawRoundedRect(box, 6, 6);
            paintIcon(painter, box, QStringLiteral("check"), std::nullopt, legibleOn(AppColors::accent()), 16);
            return;
        }
        painter.setPen(QPen(AppColors::borderLight(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 6, 6);
    }

private:
    bool _picked = false;
};

} // namespace

// The text is empty for the kind other, and the headline then leaves out the space after it too.
// There is no default case, so a compiler can warn when a new kind is not handled.
QString journalReferencePrefix(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::quoted:
        return QStringLiteral("Speaker quoted");
    case ReferenceKind::referenced:
        return QStringLiteral("Speaker referenced");
    case ReferenceKind::turnTo:
        return QStringLiteral("Turn to");
    case ReferenceKind::suggested:
        return QStringLiteral("Study Assistant suggested");
    case ReferenceKind::other:
        break;
    }
    return {};
}

// Referenced and other share the last colour. The headline and the tile's dot pass the result
// through readableHueOn() before painting, so the shade on screen can differ from the one given
// here.
QColor journalReferenceHue(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::quoted:
        return QColor(0xFB, 0x92, 0x3C);
    case ReferenceKind::turnTo:
        return QColor(0x6F, 0xCF, 0x97);
    case ReferenceKind::suggested:
        return QColor(0xC4, 0xA0, 0xFF);
    case ReferenceKind::referenced:
    case ReferenceKind::other:
        break;
    }
    return QColor(0xFC, 0xD3, 0x4D);
}

QString journalReferenceIcon(ReferenceKind kind)
{
    switch (kind) {
    case ReferenceKind::quoted:
        return QStringLiteral("format_quote");
    case ReferenceKind::referenced:
        return QStringLiteral("bookmark_border");
    case ReferenceKind::turnTo:
        return QStringLiteral("auto_stories");
    case ReferenceKind::suggested:
        return QStringLiteral("lightbulb_outline");
    case ReferenceKind::other:
        break;
    }
    return QStringLiteral("menu_book");
}

JournalRefActionChip::JournalRefActionChip(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _label(std::move(label))
{
    setObjectName(QStringLiteral("JournalRefActionChip"));
    setAccessibleName(_label);
    // The size is measured from _label, so it has to come after the members are set; the chip does
    // not resize itself later.
    setFixedSize(sizeHint());
}

QSize JournalRefActionChip::sizeHint() const
{
    // Left margin 12, icon 16, gap 6 and right margin 12 add 46 to the text: a label of 70.2 is
    // rounded up to 71 and gives a chip 117 wide.
    return {int(std::ceil(kitTextAdvance(_label, kitFont(12.5, 600)))) + 12 + 16 + 6 + 12, 32};
}

void JournalRefActionChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? lerpColor(AppColors::surfaceLight(), AppColors::primary(), 0.10) : AppColors::surfaceLight());
    painter.drawRoundedRect(box, 10, 10);
    paintIcon(painter, QRectF(12, (height() - 16) / 2.0, 16, 16), _icon, std::nullopt, AppColors::primary(), 16);
    painter.setFont(kitFont(12.5, 600));
    painter.setPen(AppColors::text());
    // Starts at 12 + 16 + 6 = 34 and keeps 10 px at the right where sizeHint() counts 12, which
    // leaves the label 2 px to spare.
    painter.drawText(QRectF(34, 0, width() - 34 - 10, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
}

JournalRefButton::JournalRefButton(QString label, Look look, std::function<void()> onTap, std::optional<int> count,
                                   QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _look(look), _count(count)
{
    setObjectName(QStringLiteral("JournalRefButton"));
    setAccessibleName(_label);
    // Only the two mode looks get an animation. For the others _current stays null, which is how
    // the methods below tell a pill from a plain button.
    if (look == Look::mode || look == Look::modeCurrent) {
        setFixedHeight(36);
        // The pill takes whatever width its grid column gives and does not widen it for a long
        // label; paintEvent() elides the label instead.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        _current = new AnimationController(kRefModeChange, this);
        // Set before the signal is connected, so a new pill stands at its state at once, without
        // an animation.
        _current->setValue(look == Look::modeCurrent ? 1 : 0);
        connect(_current, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    } else {
        setFixedSize(sizeHint());
    }
}

QSize JournalRefButton::sizeHint() const
{
    const double text = kitTextAdvance(_label, kitFont(13.5, 700));
    // A text button has 8 px at each side of its label, an outlined one 14 px.
    return {int(std::ceil(text)) + (_look == Look::text ? 16 : 28), 34};
}

void JournalRefButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QColor primary = AppColors::primary();
    switch (_look) {
    case Look::text:
        if (isPressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(primary, 0.10));
            painter.drawRoundedRect(box, 8, 8);
        }
        break;
    case Look::outlined:
        painter.setPen(QPen(withAlpha(primary, 0.7), 1.2));
        painter.setBrush(isPressed() ? withAlpha(primary, 0.10) : QColor(Qt::transparent));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        break;
    case Look::mode:
    case Look::modeCurrent: {
        // From the plain pill to the current one as the mode changes.
        const double t = _current->value();
        // The border grows from 1 px at t = 0 to 1.4 px at t = 1, in step with its colour.
        painter.setPen(QPen(lerpColor(AppColors::border(), withAlpha(primary, 0.65), t), 1 + 0.4 * t));
        painter.setBrush(lerpColor(withAlpha(AppColors::surfaceLight(), isPressed() ? 1.0 : 0.6), withAlpha(primary, 0.12), t));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        break;
    }
    }
    const bool pill = _look == Look::mode || _look == Look::modeCurrent;
    // The animation is read only for a pill; for the other looks the pointer is null.
    const QColor tone = pill ? lerpColor(AppColors::textSecondary(), primary, _current->value()) : primary;
    painter.setPen(tone);
    if (!pill) {
        painter.setFont(kitFont(13.5, 700));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
        return;
    }
    const QFont countFont = kitFont(12.5, 700);
    const QString count = _count ? QString::number(*_count) : QString();
    // Includes an 8 px gap before the number. In a pill 170 wide with a count of 16, this is 24,
    // and the label gets 170 - 28 - 24 = 118.
    const double countWidth = count.isEmpty() ? 0 : kitTextAdvance(count, countFont) + 8;
    const QRectF labelBox(14, 0, width() - 28 - countWidth, height());
    // A font weight cannot be blended like the colours, so it switches halfway through the change.
    painter.setFont(kitFont(13.5, _current->value() > 0.5 ? 700 : 600));
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     kitElidedText(_label, painter.font(), labelBox.width()));
    if (!count.isEmpty()) {
        painter.setFont(countFont);
        painter.drawText(QRectF(width() - 14 - countWidth, 0, countWidth, height()), Qt::AlignRight | Qt::AlignVCenter, count);
    }
}

double JournalRefButton::currentness() const { return _current ? _current->value() : 0.0; }

// Animates a pill already on show to its new state. A plain button is left alone, and so is a pill
// whose state does not change, which keeps a running animation from being started again.
void JournalRefButton::setCurrent(bool current)
{
    const Look look = current ? Look::modeCurrent : Look::mode;
    if (!_current || look == _look)
        return;
    _look = look;
    _current->animateTo(current ? 1 : 0, motionDuration(kRefModeChange), QEasingCurve::OutCubic);
}

// For a pill built new in its final state: it is put back to the state its mode had before and
// animated forward. The target is read first, because setValue() overwrites it.
void JournalRefButton::changeFrom(bool wasCurrent)
{
    if (!_current)
        return;
    const double target = _current->value();
    _current->setValue(wasCurrent ? 1 : 0);
    _current->animateTo(target, motionDuration(kRefModeChange), QEasingCurve::OutCubic);
}

JournalRefsModePills::JournalRefsModePills(JournalRefsMode current, std::optional<JournalRefsMode> previous,
                                           const QList<std::pair<JournalRefsMode, int>> &modes,
                                           std::function<void(JournalRefsMode)> onMode, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalRefsModePills"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Equal stretch gives both columns the same width whatever their labels need.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < modes.size(); ++i) {
        const JournalRefsMode mode = modes[i].first;
        auto *pill = new JournalRefButton(journalRefsModeLabel(mode),
                                          mode == current ? JournalRefButton::Look::modeCurrent : JournalRefButton::Look::mode,
                                          [onMode, mode] { onMode(mode); }, modes[i].second);
        // Going from passages to words, the new passages pill starts at 1 and fades to 0 while the
        // words pill goes from 0 to 1. With no previous mode, or the same one, the pills stand
        // still.
        if (previous && *previous != current)
            pill->changeFrom(mode == *previous);
        // The two lists grow together, so an index names the same pill in both; setCurrent()
        // depends on that.
        _pills.append(pill);
        _modes.append(mode);
        // Two to a row: the third pill, i = 2, goes to row 1, column 0.
        grid->addWidget(pill, i / 2, i % 2);
    }
}

// Visits all the pills, so the old current one is switched off in the same pass that switches the
// new one on.
void JournalRefsModePills::setCurrent(JournalRefsMode current)
{
    for (qsizetype i = 0; i < _pills.size(); ++i)
        _pills[i]->setCurrent(_modes[i] == current);
}

JournalRefToolbar::JournalRefToolbar(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("JournalRefToolbar")); }

JournalAnalyzeAllCta::JournalAnalyzeAllCta(QString title, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _title(std::move(title))
{
    setObjectName(QStringLiteral("JournalAnalyzeAllCta"));
    setAccessibleName(_title);
    setFixedHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize JournalAnalyzeAllCta::sizeHint() const { return {360, 64}; }

void JournalAnalyzeAllCta::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor primary = AppColors::primary();
    painter.setPen(QPen(withAlpha(primary, 0.45), 1));
    painter.setBrush(compositeOver(withAlpha(primary, isPressed() ? 0.16 : 0.09), AppColors::surface()));
    painter.drawRoundedRect(box, 14, 14);
    const QRectF badge(14, (height() - 34) / 2.0, 34, 34);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(primary, 0.16));
    painter.drawEllipse(badge);
    paintIcon(painter, badge, QStringLiteral("auto_awesome"), std::nullopt, primary, 18);
    const double left = badge.right() + 12;
    // Leaves 4 px before the chevron, which starts 32 px from the right. In a button 360 wide the
    // text runs from 14 + 34 + 12 = 60 to 324, and longer text is elided.
    const double right = width() - 36;
    painter.setFont(kitFont(14.5, 700));
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(left, 12, right - left, 20), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     kitElidedText(_title, painter.font(), right - left));
    painter.setFont(kitFont(12.5));
    painter.setPen(AppColors::textSecondary());
    const QString subtitle = QStringLiteral("Multi-Reference Analysis \u00B7 the sermon's throughline");
    painter.drawText(QRectF(left, 33, right - left, 18), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     kitElidedText(subtitle, painter.font(), right - left));
    paintIcon(painter, QRectF(width() - 32, (height() - 20) / 2.0, 20, 20), QStringLiteral("chevron_right"), std::nullopt,
              AppColors::textMuted(), 20);
}

JournalRefEmpty::JournalRefEmpty(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalRefEmpty"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 0, 32, 0);
    // Together with the stretch at the end, this centres the icon and the text vertically.
    column->addStretch(1);
    column->addWidget(new KitIcon(QStringLiteral("menu_book"), 40, &AppColors::textMuted), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(new KitText(QStringLiteral("No Scripture references were detected in this summary."),
                                  {.font = kitFont(15), .colour = &AppColors::textSecondary, .alignment = Qt::AlignHCenter}));
    column->addStretch(1);
}

// The headline is made from the member _passage, as the argument has been moved from by then. So
// _passage has to stay declared before _headline.
JournalReferenceTile::JournalReferenceTile(JournalReference passage, bool first, bool last, Actions actions, QWidget *parent)
    : TapSurface([this] { _onTap(); }, parent), _passage(std::move(passage)), _first(first), _last(last),
      _actions(std::move(actions)),
      _headline(new JournalRefHeadline(_passage)), _chevron(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted)),
      _check(new JournalRefCheck), _turn(new AnimationController(std::chrono::milliseconds(180), this))
{
    setObjectName(QStringLiteral("JournalReferenceTile"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *row = paddedRow(this, QMargins(kRefRail, 10, 6, 14), 10);
    _middle = new QVBoxLayout;
    _middle->setSpacing(6);
    _middle->addWidget(_headline);
    // A passage without detail gets no label at all, so _detail stays null and setExpanded() has
    // to test it.
    if (const QString detail = _passage.detail(); !detail.isEmpty()) {
        auto *text = new KitText(detail, {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .maxLines = 4,
                                          .lineHeight = 1.4});
        _detail = text;
        _middle->addWidget(text);
    }
    row->addLayout(_middle, 1);
    // The chevron and the pick box share this slot; setSelection() shows one and hides the other.
    auto *side = flushColumn(nullptr);
    side->addWidget(_chevron, 0, Qt::AlignTop);
    side->addWidget(_check, 0, Qt::AlignTop);
    side->addStretch(1);
    row->addLayout(side);
    _check->hide();
    // A quarter turn when fully open: the right-pointing chevron ends up pointing along the tile's
    // vertical.
    connect(_turn, &AnimationController::valueChanged, _chevron, [this](double t) { _chevron->setTurns(0.25 * t); });
    setSemantics(this, headline(), true);
}

QString JournalReferenceTile::headline() const { return static_cast<JournalRefHeadline *>(_headline)->text(); }

QStringList JournalReferenceTile::chipLabels() const
{
    QStringList labels;
    for (const JournalRefActionChip *chip : _chipList)
        labels << chip->label();
    return labels;
}

// Null when no chip has that label, which includes any closed tile, since chips exist only while a
// tile is open.
JournalRefActionChip *JournalReferenceTile::chip(const QString &label) const
{
    for (JournalRefActionChip *chip : _chipList)
        if (chip->label() == label)
            return chip;
    return nullptr;
}

// The height comes from the layout, so it follows the wrapped headline, the detail's line limit
// and the chips.
int JournalReferenceTile::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

// Called by refresh() for every tile, whether or not anything changed for it.
void JournalReferenceTile::setSelection(bool selecting, bool picked)
{
    // Compared with the old value, so it has to come before _selecting is overwritten.
    const bool turnedOn = selecting && !_selecting;
    _selecting = selecting;
    _picked = picked;
    _chevron->setVisible(!selecting);
    _check->setVisible(selecting);
    static_cast<JournalRefCheck *>(_check)->setPicked(picked);
    // Closes an open tile just once, on entering selection. It is not opened again when selection
    // ends.
    if (turnedOn && _expanded)
        setExpanded(false);
    update();
}

// While selecting, a tap picks the passage instead of opening the tile. togglePick leads back
// through refresh() to setSelection() on this tile, which works because refresh() keeps the tiles.
void JournalReferenceTile::_onTap()
{
    if (_selecting) {
        if (_actions.togglePick)
            _actions.togglePick();
        return;
    }
    setExpanded(!_expanded);
}

void JournalReferenceTile::setExpanded(bool expanded)
{
    _expanded = expanded;
    setSemanticsExpanded(this, expanded);
    if (_detail)
        static_cast<KitText *>(_detail)->setStyle([&] {
            // The style is copied and set as a whole, so that only the line limit changes and
            // font, colour and line height are kept.
            KitTextStyle style = static_cast<KitText *>(_detail)->style();
            style.maxLines = expanded ? 0 : 4;
            return style;
        }());
    _turn->animateTo(expanded ? 1 : 0, motionDuration(std::chrono::milliseconds(180)), QEasingCurve::OutCubic);
    showChips();
}

// Removes the old chips and makes new ones if the tile is open and not selecting. It relies on
// _expanded and _selecting being up to date before the call.
void JournalReferenceTile::showChips()
{
    if (_chips) {
        // Hidden at once so the chips take no more room, since deleteLater() leaves them in the
        // layout until the event loop runs.
        _chips->hide();
        _chips->deleteLater();
        _chips = nullptr;
        // The chips go with their parent, so the list must not keep pointers to them.
        _chipList.clear();
    }
    if (!_expanded || _selecting)
        return;
    _chips = new QWidget;
    auto *wrap = new WrapLayout(7, 7, Qt::AlignLeft, _chips);
    wrap->setContentsMargins(0, 4, 0, 0);
    const auto add = [this, wrap](const char *icon, const char *label, const std::function<void()> &action) {
        // An empty action gives no chip. This is how tileActions() leaves out "Listen from here"
        // or "Reference Weight" for a passage they do not fit.
        if (!action)
            return;
        auto *chip = new JournalRefActionChip(QString::fromLatin1(icon), QString::fromLatin1(label), action);
        _chipList.append(chip);
        wrap->addWidget(chip);
    };
    add("play_arrow", "Listen from here", _actions.listen);
    add("visibility", "Preview", _actions.preview);
    add("balance", "Reference Weight", _actions.referenceWeight);
    add("layers", "Interpretive Analysis", _actions.interpretive);
    add("menu_book", "Open in Bible", _actions.openInBible);
    _middle->addWidget(_chips);
    showNowWithFocus(_chips);
}

void JournalReferenceTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (_picked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::accent(), 0.07));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 12, 12);
    }
    const QRectF dot(4, 9, kRefDot, kRefDot);
    // The line runs through the dots from the first passage to the last.
    const double top = _first ? dot.center().y() : 0;
    // The dot's centre is at y = 9 + 11 = 20. A first tile 90 high draws from 20 to 90, a last one
    // from 0 to 20, and a lone tile has both ends at 20, so no line is drawn.
    const double bottom = _last ? dot.center().y() : height();
    if (bottom > top) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::border());
        painter.drawRect(QRectF(dot.center().x() - 1, top, 2, bottom - top));
    }
    const QColor hue = readableHueOn(journalReferenceHue(_passage.kind), AppColors::surface(), 3.0);
    // The disc is filled and painted after the line, which hides the stretch of line behind the
    // icon.
    painter.setBrush(AppColors::surface());
    painter.setPen(QPen(hue, 1.5));
    painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    paintIcon(painter, dot, journalReferenceIcon(_passage.kind), std::nullopt, hue, 13);
}

JournalReferencesView::JournalReferencesView(JournalReferencesData data, JournalReferencesServices services, QWidget *parent)
    : QWidget(parent), _data(std::move(data)), _services(std::move(services))
{
    setObjectName(QStringLiteral("JournalReferencesView"));
    // The layout has to exist before build(), which adds the content through layout().
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build();
}

// Replaces the data and the widgets; the mode and the picks in _picking carry over.
void JournalReferencesView::setData(JournalReferencesData data)
{
    _data = std::move(data);
    build();
}

// Makes the list for one of the three modes besides passages, with its label when the lists stand
// together. Passages gives null, and the callers do not ask for it.
QWidget *JournalReferencesView::sectionFor(JournalRefsMode mode, bool label)
{
    const JournalOpenRoute open = _services.open;
    switch (mode) {
    case JournalRefsMode::theologians:
        return new JournalCitationsSection(_data.citations, label, open, _services.letters);
    case JournalRefsMode::words:
        return new JournalWordsSection(_data.words, label, open, _services.lexemes);
    case JournalRefsMode::topics:
        if (_services.studies)
            return new JournalTopicsSection(_data.topics, label, *_services.studies, open);
        // Without a study store the topics cannot be shown. An empty widget stands in, so the
        // callers can add the result to a layout without a null test.
        return new QWidget;
    case JournalRefsMode::passages:
        break;
    }
    return nullptr;
}

void JournalReferencesView::build()
{
    // The focus place is read before buildContent() throws the old content away, and is given back
    // to the new content afterwards.
    const int focus = focusPlaceWithin(_content);
    buildContent();
    showNowWithFocus(_content, focus);
}

void JournalReferencesView::buildContent()
{
    // The members below point into this content, so they are cleared with it. refresh() and
    // placeBar() take a null _column or _bar to mean that there is nothing to place.
    hideAndDeleteLater(_content);
    _content = nullptr;
    _scroll = nullptr;
    _column = nullptr;
    _toolbar = nullptr;
    _cta = nullptr;
    _section = nullptr;
    _tail = nullptr;
    _tiles.clear();
    _empty = nullptr;
    // The bar is a child of the view, not of the content, so it has to be removed on its own.
    hideAndDeleteLater(std::exchange(_bar, nullptr));
    const bool others = !_data.citations.isEmpty() || !_data.words.isEmpty() || !_data.topics.isEmpty();
    if (_data.references.isEmpty() && !others) {
        // The same widget under two members: _content lets the next build replace it like any
        // other content, and _empty says that the page is empty.
        _content = _empty = new JournalRefEmpty;
        layout()->addWidget(_content);
        return;
    }
    _scroll = new QScrollArea;
    makePlainVerticalScroll(*_scroll);
    auto *page = new QWidget;
    _column = paddedColumn(page, QMargins(kRefSideMargin, 8, kRefSideMargin, 0), 12);
    _scroll->setWidget(page);
    keepPageFittedToViewport(*_scroll);
    _content = _scroll;
    layout()->addWidget(_content);
    if (_data.references.isEmpty()) {
        // The lists under their labels, without toolbar or pills.
        auto *sections = new QWidget;
        auto *stack = flushColumn(sections, 18);
        for (JournalRefsMode mode : {JournalRefsMode::theologians, JournalRefsMode::words, JournalRefsMode::topics})
            stack->addWidget(sectionFor(mode, true));
        _section = sections;
        _column->addWidget(sections);
        _column->addStretch(1);
        _column->addSpacing(kRefBrowsingTail);
        return;
    }
    for (int i = 0; i < _data.references.size(); ++i) {
        // The first and last flags are fixed here, as a tile keeps its place in the list. The
        // tiles start outside the column, and refresh() puts them in.
        auto *tile = new JournalReferenceTile(_data.references[i], i == 0, i + 1 == _data.references.size(),
                                              tileActions(_data.references[i]), page);
        _tiles.append(tile);
    }
    refresh();
}

// Each action keeps its own copy of the passage, since the reference may not last as long as the
// tile. Actions that do not fit the passage are left empty.
JournalReferenceTile::Actions JournalReferencesView::tileActions(const JournalReference &passage)
{
    QPointer<JournalReferencesView> self(this);
    JournalReferenceTile::Actions actions;
    actions.togglePick = [self, passage] {
        if (!self)
            return;
        self->_picking._togglePick(passage);
        self->refresh();
    };
    actions.preview = [self, passage] {
        // Passes null for the Bible text when there is no app object to take it from.
        if (self)
            previewJournalRef(self.data(), self->_services.translations,
                              self->_services.analyze.app ? &self->_services.analyze.app->bibleText() : nullptr,
                              self->_services.analyze.router, passage);
    };
    actions.interpretive = [self, passage] {
        if (self)
            interpretiveWeightForRef(self.data(), self->_services.analyze, passage);
    };
    actions.openInBible = [self, passage] {
        if (self && self->_services.analyze.router)
            openJournalRefInBible(*self->_services.analyze.router, passage);
    };
    // Weighing the main text against itself makes no sense, so a passage with the same key gets no
    // such action, and neither does one in a sermon without a main text.
    if (_data.mainText && _data.mainText->key() != passage.key()) {
        const JournalReference main = *_data.mainText;
        actions.referenceWeight = [self, main, passage] {
            if (self)
                referenceWeightForRef(self.data(), self->_services.analyze, main, passage);
        };
    }
    // Needs both a recording and a time in it to start from.
    if (_data.audioEntry && passage.timestamp)
        actions.listen = [self, passage] {
            if (self)
                self->_listenFrom(passage);
        };
    return actions;
}

// Lays the column out again from _picking and _data: toolbar, then the mode's list or the analyse
// button, then the tiles, then the selection bar over the page. It runs after each change of mode
// or picks.
void JournalReferencesView::refresh()
{
    // The page without references has no column, so there is nothing to lay out.
    if (!_column)
        return;
    const JournalRefsMode mode = _picking.mode;
    const qsizetype count = _data.references.size();
    // The pills stay while they offer the same modes, so a second tap or the keyboard's
    // focus lands on the pill it was aimed at.
    JournalRefToolbar *kept = _toolbar && _toolbar->_pills && !_picking.selecting && _toolbarModes == toolbarModes()
                                  ? _toolbar
                                  : nullptr;
    // Both are read before the loop below discards the section and the button, and are used at the
    // end for their replacements.
    const int sectionFocus = focusPlaceWithin(_section);
    const int ctaFocus = focusPlaceWithin(_cta);
    // Everything under the toolbar is placed again in order; the tiles themselves stay.
    while (QLayoutItem *item = _column->takeAt(0)) {
        if (QWidget *widget = item->widget();
            widget && widget != kept && !_tiles.contains(qobject_cast<JournalReferenceTile *>(widget)))
            hideAndDeleteLater(widget);
        // takeAt() hands the item over to the caller. Deleting it frees the layout's wrapper or
        // spacer and leaves the widget itself alone.
        delete item;
    }
    _cta = nullptr;
    _section = nullptr;
    if (kept) {
        kept->_pills->setCurrent(mode);
        if (kept->_select)
            kept->_select->setVisible(journalRefsCanSelect(mode, count));
        // Remembers the mode shown last, so that pills built later can animate from it.
        _pillsMode = mode;
    } else {
        _toolbar = nullptr;
        buildToolbar();
    }
    _column->addWidget(_toolbar);
    if (mode != JournalRefsMode::passages) {
        _section = sectionFor(mode, false);
        _column->addWidget(_section);
    } else if (!_picking.selecting && count >= 2) {
        QPointer<JournalReferencesView> self(this);
        _cta = new JournalAnalyzeAllCta(journalAnalyzeAllTitle(count), [self, count] {
            if (!self)
                return;
            // With more references than may be picked, the tap opens selection so the user can
            // choose; otherwise all of them are analysed at once.
            if (count > JournalRefsPicking::kMaxPicked)
                self->_toggleSelecting();
            else
                analyzeJournalRefs(self.data(), self->_services.analyze, self->_data.references);
        });
        _column->addWidget(_cta);
        _column->addSpacing(10);
    }
    for (JournalReferenceTile *tile : _tiles) {
        _column->addWidget(tile);
        // In the other modes the tiles stay in the column but hidden, where they take no room and
        // keep their open or closed state.
        tile->setVisible(mode == JournalRefsMode::passages);
        tile->setSelection(_picking.selecting, _picking.isPicked(tile->passage()));
    }
    // No gap between tiles, because each draws its own piece of the rail and a gap would break the
    // line.
    _column->setSpacing(mode == JournalRefsMode::passages ? 0 : 12);
    _column->addStretch(1);
    _column->addSpacing(_picking.selecting ? kRefSelectingTail : kRefBrowsingTail);
    // Shown once the column is whole: showing lays the column out, and a half-built
    // one gives the toolbar the page's height, moving the pills for a turn.
    showNowWithFocus(_section, sectionFocus);
    showNowWithFocus(_cta, ctaFocus);

    // The bar is made anew on each refresh while selecting, so its count, hint and action always
    // match the picks.
    hideAndDeleteLater(std::exchange(_bar, nullptr));
    if (_picking.selecting) {
        QPointer<JournalReferencesView> self(this);
        const int picked = int(_picking.picked.size());
        ReferenceSelectionBarOptions options{
            .count = picked,
            .hint = picked >= 2 ? QStringLiteral("Ready to compare") : QStringLiteral("Choose 2\u20136 references"),
            .actionLabel = QStringLiteral("Analyze together"),
            .onCancel =
                [self] {
                    if (self)
                        self->_toggleSelecting();
                },
            .onAction = {}};
        // With fewer than two picks the action stays empty, as there is nothing to compare. The
        // picks are read when the button is tapped, not stored here.
        if (picked >= 2)
            options.onAction = [self] {
                if (self)
                    analyzeJournalRefs(self.data(), self->_services.analyze,
                                       self->_picking._selectedRefs(self->_data.references));
            };
        _bar = new ReferenceSelectionBar(options, this);
        _bar->setObjectName(QStringLiteral("journal-refs-selection-bar"));
        // The bar floats over the view outside its layout, and no resize event need follow, so it
        // is placed by hand. It also needs show(), as a child added to a visible parent starts
        // hidden.
        placeBar();
        _bar->show();
        _bar->raise();
    }
}

// The left side holds one of three things: the number picked while selecting, the pills when there
// are at least two modes, or else the plain number of references. The buttons for selecting follow
// at the right.
void JournalReferencesView::buildToolbar()
{
    _toolbar = new JournalRefToolbar;
    auto *row = paddedRow(_toolbar, QMargins(0, 0, 0, 12), 8);
    QPointer<JournalReferencesView> self(this);
    const QList<std::pair<JournalRefsMode, int>> modes = toolbarModes();
    _toolbarModes = modes;
    if (_picking.selecting) {
        _toolbar->_leadText = QString::number(_picking.picked.size()) + QStringLiteral(" selected");
        row->addWidget(new KitText(_toolbar->_leadText, {.font = kitFont(14, 700), .colour = &AppColors::text, .wrap = false}),
                       1, Qt::AlignVCenter);
    } else if (modes.size() > 1) {
        // The pills take the old _pillsMode as the mode to animate from, so it is updated only
        // after they are made.
        _toolbar->_pills = new JournalRefsModePills(_picking.mode, _pillsMode, modes, [self](JournalRefsMode mode) {
            if (self)
                self->_setMode(mode);
        });
        row->addWidget(_toolbar->_pills, 1);
        _pillsMode = _picking.mode;
    } else {
        _toolbar->_leadText = QString::number(_data.references.size()) + QStringLiteral(" references");
        row->addWidget(new KitText(_toolbar->_leadText, {.font = kitFont(14, 700), .colour = &AppColors::textSecondary,
                                                         .wrap = false}),
                       1, Qt::AlignVCenter);
    }
    if (_picking.selecting) {
        // One button serves both ways: its label is chosen from the picks at this moment, and
        // since a tap ends in refresh(), the label is renewed with them.
        const bool all = _picking._allSelected(_data.references);
        _toolbar->_selectAll = new JournalRefButton(all ? QStringLiteral("Clear") : QStringLiteral("Select all"),
                                                    JournalRefButton::Look::text, [self] {
                                                        if (!self)
                                                            return;
                                                        self->_picking._selectAllOrClear(self->_data.references);
                                                        self->refresh();
                                                    });
        row->addWidget(_toolbar->_selectAll, 0, Qt::AlignTop);
    }
    // Offered for the passages; kept hidden in another mode so that the pills stay.
    if (journalRefsCanSelect(JournalRefsMode::passages, _data.references.size())) {
        _toolbar->_select = new JournalRefButton(_picking.selecting ? QStringLiteral("Done") : QStringLiteral("Select"),
                                                 JournalRefButton::Look::outlined, [self] {
                                                     if (self)
                                                         self->_toggleSelecting();
                                                 });
        _toolbar->_select->setVisible(journalRefsCanSelect(_picking.mode, _data.references.size()));
        row->addWidget(_toolbar->_select, 0, Qt::AlignTop);
    }
}

// Passages are always listed, the other modes only when they have entries. Five passages and two
// words give two pills; five passages alone give one mode, so the toolbar shows "5 references"
// instead.
QList<std::pair<JournalRefsMode, int>> JournalReferencesView::toolbarModes() const
{
    QList<std::pair<JournalRefsMode, int>> modes{{JournalRefsMode::passages, int(_data.references.size())}};
    if (!_data.citations.isEmpty())
        modes.append({JournalRefsMode::theologians, int(_data.citations.size())});
    if (!_data.words.isEmpty())
        modes.append({JournalRefsMode::words, int(_data.words.size())});
    if (!_data.topics.isEmpty())
        modes.append({JournalRefsMode::topics, int(_data.topics.size())});
    return modes;
}

void JournalReferencesView::_setMode(JournalRefsMode mode)
{
    _picking._setMode(mode);
    refresh();
}

// Serves the "Select" and "Done" button, the bar's cancel and the analyse button when there are
// too many references.
void JournalReferencesView::_toggleSelecting()
{
    _picking._toggleSelecting();
    refresh();
}

void JournalReferencesView::_listenFrom(const JournalReference &passage)
{
    // The action is made only for a timed passage with a recording, but the player is known to be
    // there only by testing it here.
    if (!_data.audioEntry || !passage.timestamp || !_services.player)
        return;
    startDetached(playJournalTranscriptFrom(_data.audioEntry, this, *passage.timestamp, _services.player, std::nullopt));
}

void JournalReferencesView::resizeEvent(QResizeEvent *) { placeBar(); }

// Keeps the bar at the bottom edge over the full width. In a view 700 high, a bar with a hint of
// 72 is placed at y = 628.
void JournalReferencesView::placeBar()
{
    if (!_bar)
        return;
    const int height = _bar->sizeHint().height();
    _bar->setGeometry(0, this->height() - height, width(), height);
}

} // namespace lectorio
