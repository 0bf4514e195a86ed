/*
 * Builds the wide form of the add-reference page: the source passage on the left, the target on
 * the right and an arrow between them. The layout's constructor reads the screen's state and picks
 * the parts from it, so the block with type, topics and note exists only when a target id is set.
 * Taps go back to the screen through callbacks that hold its address, and refreshTypeBlock() then
 * redraws the type part in place. The painted helpers share fixed heights, which keeps cards,
 * placeholders and arrow level.
 */
#include "features/study/presentation/screens/add_reference_layouts.h"
#include "features/study/presentation/screens/add_reference_screen.h"

#include "features/study/presentation/widgets/passage_preview_box.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "utils/reference_format.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

using namespace std::chrono_literals;

namespace {

// Shared by the previews, the empty box, the placeholder and the connector's arrow, so they change
// height together.
constexpr int kDeskPreviewHeight = PassagePreviewBox::kDesktopHeight;

// A tappable card that lights up under the mouse over 130 ms.
class DeskHoverCard final : public TapSurface {
public:
    // The accent flag changes only the border at rest. The controller is a child of the card and
    // is deleted with it.
    DeskHoverCard(std::function<void()> onTap, double radius, bool accent)
        : TapSurface(std::move(onTap)), _radius(radius), _accent(accent), _hover(new AnimationController(130ms, this))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        // QWidget::update has several overloads; qOverload<>() picks the one without arguments,
        // which repaints the whole card at each animation step.
        connect(_hover, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    [[nodiscard]] bool isHovered() const { return _hovered; }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        TapSurface::enterEvent(event);
        _hovered = true;
        _hover->animateTo(1, 130ms, QEasingCurve::OutCubic);
    }
    void leaveEvent(QEvent *event) override
    {
        TapSurface::leaveEvent(event);
        _hovered = false;
        _hover->animateTo(0, 130ms, QEasingCurve::OutCubic);
    }
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // t runs from 0 at rest to 1 under the mouse and blends both border and fill. At 1 the
        // border is the full primary colour, so accented and plain cards look alike while hovered.
        const double t = _hover->value();
        const QColor restBorder = _accent ? withAlpha(AppColors::primary(), 0.55) : AppColors::border();
        painter.setPen(QPen(lerpColor(restBorder, AppColors::primary(), t), 1));
        painter.setBrush(lerpColor(AppColors::surface(), AppColors::surfaceLight(), t));
        // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the stroke inside
        // the widget. On a card 100 wide the path runs from 0.5 to 99.5 and the line covers 0 to 1
        // and 99 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    }

private:
    double _radius;
    bool _accent;
    bool _hovered = false;
    AnimationController *_hover;
};

// The label in capitals, an optional secondary text and a trailing control, 28 high.
QWidget *deskEyebrow(const QString &label, const QString &secondary = {}, QWidget *trailing = nullptr)
{
    auto *line = new QWidget;
    // This 28 and the spacing of 8 in deskColumn() make the 36 that DeskLinkConnector counts above
    // the cards. Change one of them and the arrow no longer meets the middle of the cards.
    line->setFixedHeight(28);
    auto *row = flushRow(line, 8);
    row->addWidget(new KitText(label.toUpper(), {.font = kitFont(11, 700, 1.2), .colour = [] { return AppColors::textMuted(); },
                                                 .wrap = false, .alignment = Qt::AlignLeft | Qt::AlignVCenter}));
    if (!secondary.isEmpty())
        row->addWidget(new KitText(secondary, {.font = kitFont(11), .colour = [] { return AppColors::textMuted(); },
                                               .wrap = false, .alignment = Qt::AlignLeft | Qt::AlignVCenter}));
    row->addStretch(1);
    // A null trailing control is simply left out. The fixed height above keeps the line as tall
    // without it, so both column heads match.
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    return line;
}

// Puts the eyebrow first and hands back the layout, so that the caller can append its cards below
// it.
QVBoxLayout *deskColumn(QWidget *column, QWidget *eyebrow)
{
    auto *layout = flushColumn(column, 8);
    layout->addWidget(eyebrow);
    return layout;
}

// A small text button with an icon in the primary colour.
class DeskLinkAction final : public TapSurface {
public:
    DeskLinkAction(QString label, QString icon, std::function<void()> onTap)
        : TapSurface(std::move(onTap)), _label(std::move(label)), _icon(std::move(icon))
    {
        setCursor(Qt::PointingHandCursor);
        // The label is painted, not held by a child widget, so the accessible name is what tells
        // assistive tools the text.
        setAccessibleName(_label);
        // The text starts at 26 in paintEvent(), so the added 34 leaves 8 free on its right: a
        // label 45 wide gives a button of 79. The font must be the same here and there, or the
        // label is cut or sits loosely.
        setFixedSize(QFontMetrics(kitFont(12, 700)).horizontalAdvance(_label) + 34, 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintIcon(painter, QRectF(6, 0, 16, height()), _icon, std::nullopt, AppColors::primary(), 15);
        painter.setPen(AppColors::primary());
        painter.setFont(kitFont(12, 700));
        painter.drawText(QRectF(26, 0, width() - 26, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }

private:
    QString _label;
    QString _icon;
};

// A thin line, a 30-pixel badge with an arrow, another thin line.
class DeskLinkConnector final : public QWidget {
public:
    // The width also serves as the gap between the two passage columns. Half of 56 less the
    // badge's radius of 15 leaves a line of 13 on each side.
    DeskLinkConnector() { setFixedWidth(56); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Level with the cards: below the 36-pixel eyebrow, at the middle of the 176 cards.
        const double y = 36 + kDeskPreviewHeight / 2.0;
        const double cx = width() / 2.0;
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawLine(QPointF(0, y), QPointF(cx - 15, y));
        painter.drawLine(QPointF(cx + 15, y), QPointF(width(), y));
        painter.setPen(QPen(withAlpha(AppColors::primary(), 0.5), 1));
        painter.setBrush(withAlpha(AppColors::primary(), 0.14));
        painter.drawEllipse(QPointF(cx, y), 15, 15);
        paintIcon(painter, QRectF(cx - 15, y - 15, 30, 30), QStringLiteral("arrow_forward"), std::nullopt, AppColors::primary(), 16);
    }
};

// A passage card's stand-in, 176 high, with a muted text.
QWidget *deskEmptyPassage(const QString &text)
{
    // The decoration is given as a function that reads the theme colours when it is called, not as
    // a finished value.
    auto *box = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::surface();
        decoration.borderColor = AppColors::border();
        decoration.radii = CornerRadii::all(10);
        return decoration;
    });
    // As high as a real preview, so the connector still points at the middle of the box when a
    // passage is missing.
    box->setFixedHeight(kDeskPreviewHeight);
    auto *column = new QVBoxLayout(box);
    column->addWidget(new KitText(text, {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); },
                                         .alignment = Qt::AlignCenter}),
                      0, Qt::AlignVCenter);
    return box;
}

// A text button.
class DeskTextButton final : public TapSurface {
public:
    DeskTextButton(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(_label);
        // The text is drawn centred, so the added 32 becomes 16 on each side.
        setFixedSize(QFontMetrics(kitFont(14, 600)).horizontalAdvance(_label) + 32, 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The background appears only while the button is pressed; at rest there is just the text.
        if (isPressed()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(AppColors::text(), 0.06));
            painter.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        painter.setPen(AppColors::textSecondary());
        painter.setFont(kitFont(14, 600));
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

// Nothing here swaps the passage cards or the footer after construction. A changed target
// therefore shows only in a newly built layout, while type, hint and the suggest button can be
// redrawn in place.
class AddReferenceDesktopLayoutImpl final : public AddReferenceLayout {
public:
    AddReferenceDesktopLayoutImpl(AddReferenceScreen &screen, bool animate) : AddReferenceLayout(screen, animate)
    {
        auto *outer = flushColumn(this);
        // At the full width of 1120 the side margins of 32 leave 1056. Less the connector's 56,
        // the From and Target columns get 500 each.
        QVBoxLayout *column = scrollingPage(outer, 1120);
        column->setContentsMargins(32, 24, 32, 32);
        column->setSpacing(24);
        column->addWidget(header());
        column->addLayout(passagesRow());
        // Without a target the relationship row is never built, _typeColumn stays null and
        // refreshTypeBlock() does nothing.
        if (_screen.targetPassageId())
            column->addWidget(revealed(relationshipRow(), 0));
        column->addWidget(footer());
        column->addStretch(1);
    }

    void refreshTypeBlock() override
    {
        // The screen may ask for a refresh while no target is chosen; there is no block to redraw
        // then.
        if (!_typeColumn)
            return;
        // The old widgets go before the new ones are made. They are deleted later rather than at
        // once, because a tap on one of them can be what led to this call.
        clearAddReferenceBox(_typeColumn);
        QWidget *suggest = nullptr;
        // Suggesting a type needs a source passage; without one the pointer stays null and the
        // eyebrow has no button. _screen is a reference, so the callback's s is the address of the
        // screen itself and does not depend on this layout object.
        if (_screen.sourcePassageId())
            suggest = named(QStringLiteral("suggest"),
                            new SuggestTypeButton(_screen.isSuggesting(), [s = &_screen] { s->suggestReferenceType(); }));
        _typeColumn->addWidget(deskEyebrow(QStringLiteral("Relationship"), {}, suggest));
        // named() replaces the entry under the same name, so part() finds the new field even while
        // the old one still waits for its deletion.
        auto *field = named(QStringLiteral("typeField"), new DeskHoverCard([s = &_screen] { s->openTypePicker(); }, 12, false));
        field->setFixedHeight(52);
        typeChoiceLine(_screen.selectedType(), field, 15);
        _typeColumn->addWidget(field);
        // The hint is dereferenced without a test of its own, so showsTypeHint() may be true only
        // while typeHint() holds a value.
        if (_screen.showsTypeHint()) {
            _typeColumn->addWidget(named(QStringLiteral("hint"), new TypeHintBox(*_screen.typeHint(), _screen.typeHintTone())));
        } else {
            // The old hint box lives on hidden until its deferred deletion. Without this removal
            // part() could still return it.
            _parts.remove(QStringLiteral("hint"));
            _typeColumn->addWidget(new KitText(QStringLiteral("Name how the target passage relates to the source."),
                                               {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); }}));
        }
        // The details column beside this one can be taller; the stretch takes the difference and
        // keeps the block at the top.
        _typeColumn->addStretch(1);
    }

private:
    QWidget *header()
    {
        auto *box = new QWidget;
        auto *row = flushRow(box, 14);
        row->addWidget(named(QStringLiteral("close"), new RoundIconButton(QStringLiteral("close"), 22, 44, QStringLiteral("Close"),
                                                                          true, [s = &_screen] { s->closeScreen(); })),
                       0, Qt::AlignTop);
        auto *titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(new KitText(QStringLiteral("Add Reference"), {.font = kitFont(26, 700), .wrap = false}));
        titles->addWidget(new KitText(QStringLiteral("Link two passages and name how they relate."),
                                      {.font = kitFont(14), .colour = [] { return AppColors::textSecondary(); }}));
        // The titles take the width left beside the close button, which stays at the top of the
        // row.
        row->addLayout(titles, 1);
        return box;
    }

    QHBoxLayout *passagesRow()
    {
        AddReferenceScreen &s = _screen;
        auto *row = new QHBoxLayout;
        // No gap of the row's own, so the connector's lines run right up to the cards.
        row->setSpacing(0);
        auto *from = new QWidget;
        QVBoxLayout *fromColumn = deskColumn(from, deskEyebrow(QStringLiteral("From")));
        // The passage itself is asked for, not its id, so the empty box also stands in when the
        // screen has an id but yields no passage.
        if (const std::optional<BiblePassage> source = s.sourcePassage())
            fromColumn->addWidget(named(QStringLiteral("sourcePreview"), new PassagePreviewBox(*source, kDeskPreviewHeight)));
        else
            fromColumn->addWidget(named(QStringLiteral("sourceEmpty"), deskEmptyPassage(QStringLiteral("No source passage."))));
        fromColumn->addStretch(1);
        row->addWidget(from, 1);
        row->addWidget(new DeskLinkConnector);

        auto *to = new QWidget;
        // Stays null without a target, and deskEyebrow() then shows no Change or Clear.
        QWidget *actions = nullptr;
        if (s.targetPassageId()) {
            actions = new QWidget;
            auto *links = flushRow(actions, 4);
            // The local s is a reference, so &s is the screen's own address and stays usable after
            // this function returns.
            links->addWidget(named(QStringLiteral("change"), new DeskLinkAction(QStringLiteral("Change"), QStringLiteral("menu_book"),
                                                                                [p = &s] { p->pickTargetPassage(); })));
            links->addWidget(named(QStringLiteral("clear"), new DeskLinkAction(QStringLiteral("Clear"), QStringLiteral("close"),
                                                                               [p = &s] { p->clearTarget(); })));
        }
        QVBoxLayout *toColumn = deskColumn(to, deskEyebrow(QStringLiteral("Target"), {}, actions));
        // There are three outcomes: an id with its passage gives the preview, an id without a
        // passage gives an empty box, and no id gives the placeholder, with suggestions if a
        // source id is known.
        if (s.targetPassageId()) {
            if (const std::optional<BiblePassage> target = s.targetPassage())
                toColumn->addWidget(named(QStringLiteral("targetPreview"), new PassagePreviewBox(*target, kDeskPreviewHeight)));
            else
                toColumn->addWidget(deskEmptyPassage(QStringLiteral("No target passage.")));
        } else {
            toColumn->addWidget(targetPlaceholder());
            if (s.sourcePassageId()) {
                toColumn->addSpacing(8);
                toColumn->addWidget(deskEyebrow(QStringLiteral("OpenBible suggestions")));
                // In this branch the target id is empty, so the list starts without a chosen
                // entry. Picking one goes through the screen, as picking a passage by hand does.
                toColumn->addWidget(named(QStringLiteral("xrefs"),
                                          new SuggestedCrossReferences(*s.sourcePassageId(), s.targetPassageId(),
                                                                       [p = &s](const CrossReference &xref) {
                                                                           p->selectTargetFromXref(xref);
                                                                       },
                                                                       s.services().lookup)));
            }
        }
        // The suggestions can make this column taller than the other. A stretch at the end of both
        // columns holds their cards at the top, level with the arrow.
        toColumn->addStretch(1);
        row->addWidget(to, 1);
        return row;
    }

    QWidget *targetPlaceholder()
    {
        auto *card = named(QStringLiteral("targetPlaceholder"),
                           new DeskHoverCard([p = &_screen] { p->pickTargetPassage(); }, 10, true));
        card->setFixedHeight(kDeskPreviewHeight);
        auto *column = new QVBoxLayout(card);
        // Equal stretches before and after the icon and the two texts centre them in the fixed
        // height of the card.
        column->setSpacing(6);
        column->addStretch(1);
        column->addWidget(new KitIcon(QStringLiteral("menu_book"), 28, [] { return AppColors::primary(); }), 0, Qt::AlignHCenter);
        column->addWidget(new KitText(QStringLiteral("Pick a passage"),
                                      {.font = kitFont(15, 700), .wrap = false, .alignment = Qt::AlignHCenter}),
                          0, Qt::AlignHCenter);
        column->addWidget(new KitText(QStringLiteral("Choose the passage this one points to."),
                                      {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                       .wrap = false, .alignment = Qt::AlignHCenter}),
                          0, Qt::AlignHCenter);
        column->addStretch(1);
        return card;
    }

    QWidget *relationshipRow()
    {
        auto *box = named(QStringLiteral("relationship"), new QWidget);
        // The spacing equals the connector's width, so these two columns stand exactly below From
        // and Target.
        auto *row = flushRow(box, 56);
        auto *relationship = new QWidget;
        // Must be set before the refresh below, which returns at once while the pointer is null
        // and would leave the block empty.
        _typeColumn = flushColumn(relationship, 8);
        // This runs during construction, yet the virtual call reaches the override above, because
        // the base part is complete and this class's own constructor body is running.
        refreshTypeBlock();
        row->addWidget(relationship, 1);

        auto *details = new QWidget;
        QVBoxLayout *column = deskColumn(details, deskEyebrow(QStringLiteral("Details"), QStringLiteral("Optional")));
        const std::optional<QString> targetId = _screen.targetPassageId();
        // The constructor builds this row only with a target id, so the empty fallback is not used
        // here.
        column->addWidget(named(QStringLiteral("topics"), new TargetTopicsBox(targetId.value_or(QString()), _screen.services().store)));
        // The suggestions need the passage for its formatted reference, so they are left out when
        // only the id is known. The id is dereferenced on the strength of the constructor's check,
        // and the text service must be set.
        if (const std::optional<BiblePassage> target = _screen.targetPassage())
            column->addWidget(named(QStringLiteral("topicSuggestions"),
                                    new ReferenceTopicSuggestions(*targetId, formatReference(*target), *target,
                                                                  _screen.services().store, *_screen.services().text)));
        column->addWidget(new KitText(QStringLiteral("Note"), {.font = kitFont(13, 700), .colour = [] { return AppColors::textSecondary(); },
                                                               .wrap = false}));
        // The document belongs to the screen's side, not to this field, so the note is not tied to
        // the life of this layout.
        column->addWidget(named(QStringLiteral("note"), new ReferenceNoteField(_screen.noteDocument(), 4)));
        row->addWidget(details, 1);
        return box;
    }

    QWidget *footer()
    {
        auto *box = new QWidget;
        auto *row = paddedRow(box, QMargins(0, 8, 0, 0), 12);
        // Having a target id is enough here; its passage need not be found. The same value decides
        // on the notice at the left and on the state of the button.
        const bool canSave = _screen.targetPassageId().has_value();
        if (!canSave)
            row->addWidget(named(QStringLiteral("footerText"),
                                 new KitText(QStringLiteral("Choose a target passage to enable Add Reference."),
                                             {.font = kitFont(13), .colour = [] { return AppColors::textMuted(); }, .wrap = false})),
                           0, Qt::AlignVCenter);
        // Pushes Cancel and Add Reference to the right edge, with or without the notice.
        row->addStretch(1);
        row->addWidget(named(QStringLiteral("cancel"), new DeskTextButton(QStringLiteral("Cancel"), [s = &_screen] { s->closeScreen(); })));
        auto *add = named(QStringLiteral("addReference"),
                          new ReferenceFilledButton(QStringLiteral("Add Reference"), canSave, [s = &_screen] { s->save(); }, 44));
        // Takes the button's own hint plus 8, once, so the row cannot stretch it.
        add->setFixedWidth(add->sizeHint().width() + 8);
        row->addWidget(add);
        return box;
    }

    // Null until relationshipRow() has run; refreshTypeBlock() uses that as the sign that there is
    // no type block.
    QVBoxLayout *_typeColumn = nullptr;
};

} // namespace

AddReferenceLayout *buildAddReferenceDesktopLayout(AddReferenceScreen &screen, bool animate)
{
    // Comes back without a parent, so the caller must place it in a widget that will own it. The
    // screen is kept by reference and must outlive it.
    return new AddReferenceDesktopLayoutImpl(screen, animate);
}

} // namespace lectorio
