/*
 * Holds the workings shared by both layouts of the add-reference page, and the narrow layout
 * itself. The base class supplies the scrolling page, its offset and the staged reveal; a layout
 * calls scrollingPage() first and then fills the column it gets back. The narrow layout keeps a
 * bar above the page and stacks source, target, type and details in one column, choosing the parts
 * by whether a target id is set. Afterwards the screen changes it through refreshTypeBlock() and
 * presentDetails(), which do nothing until their blocks exist.
 */
#include "features/study/presentation/screens/add_reference_layouts.h"
#include "features/study/presentation/screens/add_reference_screen.h"

#include "features/study/presentation/widgets/passage_preview_box.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/animated_reveal.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/shell/assistant_orb_metrics.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/reference_format.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

using namespace std::chrono_literals;

// The screen is held by reference, so it must outlive the layout. No page exists yet; a subclass
// makes it in its own constructor.
AddReferenceLayout::AddReferenceLayout(AddReferenceScreen &screen, bool animate)
    : _screen(screen), _animate(animate)
{
}

// Gives 0 as long as scrollingPage() has not run.
int AddReferenceLayout::scrollOffset() const { return _scroll ? _scroll->verticalScrollBar()->value() : 0; }

void AddReferenceLayout::setScrollOffset(int offset)
{
    // The scroll bar limits the value to its current range: with a range of 0 to 300, an offset of
    // 450 becomes 300. The page therefore needs its full height before an old offset can be
    // restored.
    if (_scroll)
        _scroll->verticalScrollBar()->setValue(offset);
}

QWidget *AddReferenceLayout::revealed(QWidget *block, int delayMs) const
{
    // The caller gets the block itself or a wrapper around it, so it must add the returned widget,
    // not the one it passed in. A name given to the block beforehand still finds the block.
    if (!_animate)
        return block;
    // A holder's layout reports the block's fixed heights, which the reveal measures.
    auto *holder = new QWidget;
    auto *column = flushColumn(holder);
    column->addWidget(block);
    auto *reveal = new AnimatedReveal(holder, std::chrono::milliseconds(delayMs), 320ms);
    // The column's width, not the block's natural one.
    reveal->setSizePolicy(QSizePolicy::Ignored, reveal->sizePolicy().verticalPolicy());
    return reveal;
}

QVBoxLayout *AddReferenceLayout::scrollingPage(QVBoxLayout *outer, int maxWidth)
{
    auto *page = new QWidget;
    // The content has the only stretch factor, so it takes the whole width up to its maximum, and
    // the empty stretches share the rest. With a maximum of 1120 in a page 1400 wide, 280 remain
    // and 140 go to each side.
    auto *centring = flushRow(page);
    auto *content = new QWidget;
    content->setMaximumWidth(maxWidth);
    auto *column = new QVBoxLayout(content);
    centring->addStretch(0);
    centring->addWidget(content, 1);
    centring->addStretch(0);
    // From here on scrollOffset() and setScrollOffset() work on this area; it is also registered
    // as the part "page".
    _scroll = named(QStringLiteral("page"), new QScrollArea);
    makePlainVerticalScroll(*_scroll);
    _scroll->setWidget(page);
    // QScrollArea::setWidget() switches automatic background filling on, so this has to come after
    // it to let the background behind show through.
    page->setAutoFillBackground(false);
    keepPageFittedToViewport(*_scroll);
    outer->addWidget(_scroll, 1);
    return column;
}

void clearAddReferenceBox(QVBoxLayout *box)
{
    // takeAt(0) removes the front item and returns null once the layout is empty, which ends the
    // loop without counting.
    while (QLayoutItem *item = box->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion is put off because the call can come from a tap handler of one of these
            // very widgets.
            discardWidgetLater(widget);
        } else if (auto *inner = qobject_cast<QVBoxLayout *>(item->layout())) {
            clearAddReferenceBox(inner);
        }
        // takeAt() hands the item over to the caller, so it is deleted here. Deleting the item of
        // a widget does not delete the widget.
        delete item;
    }
}

namespace {

KitText *addRefLabel(const QString &text)
{
    return new KitText(text, {.font = kitFont(14, 700), .colour = [] { return AppColors::textSecondary(); }, .wrap = false});
}

// A full-width row: an icon, the text and a chevron.
class AddRefPickerRow final : public TapSurface {
public:
    AddRefPickerRow(const QString &text, std::function<void()> onTap) : TapSurface(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(52);
        // The visible text sits in a child label, so the row that takes the tap is given the same
        // name.
        setAccessibleName(text);
        auto *row = paddedRow(this, QMargins(14, 0, 12, 0), 10);
        row->addWidget(new KitIcon(QStringLiteral("menu_book"), 20, [] { return AppColors::primary(); }));
        _text = new KitText(text, {.font = kitFont(15, 600), .wrap = false});
        // The label takes the free width and so pushes the chevron to the right edge.
        row->addWidget(_text, 1);
        row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 22, [] { return AppColors::textSecondary(); }));
    }
    [[nodiscard]] QString text() const { return _text->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
        // Inset by half the pen's width, so the border is not cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }

private:
    KitText *_text;
};

// Rounded box with a border, for the narrow layout's controls.
class AddRefOutlined final : public TapSurface {
public:
    // A default QColor is invalid, and that stands for "no tint": the box then uses the theme's
    // border and surface colours.
    AddRefOutlined(std::function<void()> onTap, double radius, QColor tint = {})
        : TapSurface(std::move(onTap)), _radius(radius), _tint(tint)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(QPen(_tint.isValid() ? withAlpha(_tint, 0.4) : AppColors::border(), 1));
        // Only an untinted box changes its fill while pressed. The tinted ones here, the source
        // pill and the target banner, are given an empty callback and serve as labels.
        painter.setBrush(_tint.isValid() ? withAlpha(_tint, 0.1) : (isPressed() ? AppColors::surfaceLight() : AppColors::surface()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    }

private:
    double _radius;
    QColor _tint;
};

// Source, target and the final button are fixed at construction, so a changed target needs a newly
// built layout. The type block and the details can change in place.
class AddReferenceNarrowLayoutImpl final : public AddReferenceLayout {
public:
    AddReferenceNarrowLayoutImpl(AddReferenceScreen &screen, bool animate) : AddReferenceLayout(screen, animate)
    {
        auto *outer = flushColumn(this, 0);
        // Added outside the scroll area, so closing and saving stay in view while the page moves.
        outer->addLayout(appBar());
        // So large a maximum is no limit on usual windows, and the column fills the width.
        QVBoxLayout *column = scrollingPage(outer, 10000);
        column->setContentsMargins(16, 8, 16, 24);
        column->setSpacing(12);
        build(column);
    }

    void refreshTypeBlock() override
    {
        // Null while no target is chosen, since build() makes the type block only with one.
        if (!_typeColumn)
            return;
        clearAddReferenceBox(_typeColumn);
        auto *header = new QHBoxLayout;
        header->addWidget(addRefLabel(QStringLiteral("Reference type")), 1);
        // A suggestion starts from the source passage, so the button is offered only when its id
        // is known.
        if (_screen.sourcePassageId())
            header->addWidget(named(QStringLiteral("suggest"), new SuggestTypeButton(_screen.isSuggesting(), [s = &_screen] {
                                        s->suggestReferenceType();
                                    })));
        _typeColumn->addLayout(header);
        // Registered anew at each refresh, so part() returns the current field and not its
        // predecessor.
        auto *typeButton = named(QStringLiteral("typeField"), new AddRefOutlined([s = &_screen] { s->openTypePicker(); }, 12));
        typeButton->setFixedHeight(50);
        typeChoiceLine(_screen.selectedType(), typeButton, 15);
        _typeColumn->addWidget(typeButton);
        // The hint is dereferenced on the word of showsTypeHint() alone, which may be true only
        // while a hint exists. In the other case the name is dropped, so that part() does not
        // return an outdated box.
        if (_screen.showsTypeHint())
            _typeColumn->addWidget(named(QStringLiteral("hint"), new TypeHintBox(*_screen.typeHint(), _screen.typeHintTone())));
        else
            _parts.remove(QStringLiteral("hint"));
    }

    void presentDetails() override
    {
        // Testing the box covers the chevron too, because detailsSection() creates the chevron
        // first.
        if (!_detailsBox)
            return;
        _chevron->setName(_screen.detailsExpanded() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        // The body is built anew at each opening and null closes the box. The state comes from the
        // screen, so the screen must have changed it before this call.
        _detailsBox->setChild(_screen.detailsExpanded() ? detailsBody() : nullptr);
    }

private:
    QHBoxLayout *appBar()
    {
        auto *bar = new QHBoxLayout;
        // The check stays clear of the assistant's orb at the window's top right.
        bar->setContentsMargins(8, 8, AssistantOrbMetrics::kTrailingClearance, 8);
        bar->setSpacing(4);
        bar->addWidget(named(QStringLiteral("close"), new RoundIconButton(QStringLiteral("close"), 24, 44, QStringLiteral("Close"),
                                                                          true, [s = &_screen] { s->closeScreen(); })));
        // The stretch gives the title the free width and holds the check at the right.
        bar->addWidget(new KitText(QStringLiteral("Add Reference"), {.font = kitFont(19, 700), .wrap = false}), 1);
        // Unlike the button at the end of the page, the check is set up without looking at the
        // target, so save() can be called from here with none chosen.
        bar->addWidget(named(QStringLiteral("check"), new RoundIconButton(QStringLiteral("check"), 24, 44, QStringLiteral("Save"),
                                                                          true, [s = &_screen] { s->save(); })));
        return bar;
    }

    void build(QVBoxLayout *column)
    {
        AddReferenceScreen &s = _screen;
        // Without a source passage the whole From part is left out; this layout shows no empty box
        // in its place.
        if (const std::optional<BiblePassage> source = s.sourcePassage()) {
            auto *from = named(QStringLiteral("fromRow"), new QWidget);
            auto *row = flushRow(from, 10);
            row->addWidget(addRefLabel(QStringLiteral("From:")));
            auto *pill = new AddRefOutlined({}, 16, AppColors::primary());
            pill->setFixedHeight(32);
            auto *pillRow = paddedRow(pill, QMargins(12, 0, 14, 0), 6);
            pillRow->addWidget(new KitIcon(QStringLiteral("menu_book"), 16, [] { return AppColors::primary(); }));
            pillRow->addWidget(new KitText(formatReference(*source), {.font = kitFont(14, 700), .wrap = false}));
            row->addWidget(pill);
            // Takes the rest of the row, so the pill stays as wide as its reference text.
            row->addStretch(1);
            column->addWidget(from);
            column->addWidget(named(QStringLiteral("sourcePreview"), new PassagePreviewBox(*source, PassagePreviewBox::kNarrowHeight)));
        }
        column->addWidget(addRefLabel(QStringLiteral("Target passage")));
        const std::optional<BiblePassage> target = s.targetPassage();
        // The id decides which form the page takes, and the passage only whether banner and
        // preview appear. With an id but no passage the user can still change the target, set a
        // type and add details.
        if (s.targetPassageId()) {
            if (target) {
                // The delays climb in steps of 70 ms, 0, 70, 140, 210 and 280, so the blocks
                // appear from top to bottom. When the layout does not animate, revealed() ignores
                // them.
                column->addWidget(revealed(banner(*target), 0));
                column->addWidget(revealed(named(QStringLiteral("targetPreview"),
                                                 new PassagePreviewBox(*target, PassagePreviewBox::kNarrowHeight)),
                                           70));
            }
            column->addWidget(revealed(named(QStringLiteral("pickButton"),
                                             new AddRefPickerRow(QStringLiteral("Change passage"), [p = &s] { p->pickTargetPassage(); })),
                                       140));
            auto *typeBlock = new QWidget;
            // Has to be assigned before refreshTypeBlock() runs, or that call finds null and the
            // block stays empty.
            _typeColumn = paddedColumn(typeBlock, QMargins(0, 4, 0, 0), 10);
            refreshTypeBlock();
            column->addWidget(revealed(typeBlock, 210));
            column->addWidget(revealed(detailsSection(), 280));
        } else {
            column->addWidget(named(QStringLiteral("pickButton"),
                                    new AddRefPickerRow(QStringLiteral("Pick a passage"), [p = &s] { p->pickTargetPassage(); })));
            // The cross-references are looked up from the source id, so without one only the pick
            // button is shown. Choosing an entry hands it to the screen.
            if (s.sourcePassageId()) {
                column->addWidget(addRefLabel(QStringLiteral("cross-reference")));
                column->addWidget(named(QStringLiteral("xrefs"),
                                        new SuggestedCrossReferences(*s.sourcePassageId(), s.targetPassageId(),
                                                                     [p = &s](const CrossReference &xref) {
                                                                         p->selectTargetFromXref(xref);
                                                                     },
                                                                     s.services().lookup)));
            }
        }
        column->addSpacing(4);
        // The second argument follows the target id, so the button's state is settled when the
        // page is built.
        column->addWidget(named(QStringLiteral("addReference"),
                                new ReferenceFilledButton(QStringLiteral("Add Reference"), s.targetPassageId().has_value(),
                                                          [p = &s] { p->save(); })));
        // On a page taller than its content the free height collects here instead of spreading the
        // parts.
        column->addStretch(1);
    }

    // The passage is used only to form the text and is not kept, so a reference to the caller's
    // local value is enough.
    QWidget *banner(const BiblePassage &target)
    {
        auto *box = named(QStringLiteral("banner"), new AddRefOutlined({}, 12, AppColors::primary()));
        box->setFixedHeight(46);
        auto *row = paddedRow(box, QMargins(12, 0, 4, 0), 8);
        row->addWidget(new KitIcon(QStringLiteral("link"), 18, [] { return AppColors::primary(); }));
        row->addWidget(new KitText(QStringLiteral("Selected: ") + formatReference(target),
                                   {.font = kitFont(14, 600), .wrap = false}),
                       1);
        row->addWidget(named(QStringLiteral("clear"), new RoundIconButton(QStringLiteral("close"), 18, 36, QStringLiteral("Clear"),
                                                                          true, [p = &_screen] { p->clearTarget(); })));
        return box;
    }

    QWidget *detailsSection()
    {
        auto *section = named(QStringLiteral("details"), new QWidget);
        auto *column = flushColumn(section, 8);
        // The tap only tells the screen; the open state is kept there, and presentDetails() brings
        // it back into this section.
        auto *header = named(QStringLiteral("detailsHeader"), new AddRefOutlined([p = &_screen] { p->toggleDetails(); }, 12));
        header->setFixedHeight(48);
        auto *row = paddedRow(header, QMargins(12, 0, 12, 0), 8);
        row->addWidget(new KitIcon(QStringLiteral("add"), 18, [] { return AppColors::primary(); }));
        row->addWidget(new KitText(QStringLiteral("Add details (topics, note)"), {.font = kitFont(14, 600), .wrap = false}));
        row->addWidget(new KitText(QStringLiteral("Optional"),
                                   {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }, .wrap = false}));
        row->addStretch(1);
        _chevron = new KitIcon(QStringLiteral("expand_more"), 22, [] { return AppColors::textSecondary(); });
        row->addWidget(_chevron);
        column->addWidget(header);
        // Must exist before the body is placed below. While the details are closed it stays in the
        // column without a child.
        _detailsBox = new AnimatedHeightBox(220ms);
        column->addWidget(_detailsBox);
        // Whether the details are open is read from the screen, so a layout built while they are
        // open starts open, with the matching arrow.
        _chevron->setName(_screen.detailsExpanded() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        if (_screen.detailsExpanded())
            _detailsBox->setChild(detailsBody());
        return section;
    }

    QWidget *detailsBody()
    {
        auto *body = new QWidget;
        auto *column = paddedColumn(body, QMargins(0, 4, 0, 4), 10);
        const std::optional<QString> targetId = _screen.targetPassageId();
        const std::optional<BiblePassage> target = _screen.targetPassage();
        column->addWidget(named(QStringLiteral("topics"), new TargetTopicsBox(targetId.value_or(QString()), _screen.services().store)));
        // Both are tested because the suggestions need the id as well as the passage. With the id
        // alone, the topics box and the note still appear.
        if (target && targetId)
            column->addWidget(named(QStringLiteral("topicSuggestions"),
                                    new ReferenceTopicSuggestions(*targetId, formatReference(*target), *target,
                                                                  _screen.services().store, *_screen.services().text)));
        column->addWidget(addRefLabel(QStringLiteral("Note (Optional)")));
        // The text lives in the screen's document, so closing the details and building a new body
        // does not start an empty note.
        column->addWidget(named(QStringLiteral("note"), new ReferenceNoteField(_screen.noteDocument(), 3)));
        return body;
    }

    // This and the two pointers below are set only when build() finds a target id; otherwise they
    // stay null and both update methods return early.
    QVBoxLayout *_typeColumn = nullptr;
    AnimatedHeightBox *_detailsBox = nullptr;
    KitIcon *_chevron = nullptr;
};

} // namespace

AddReferenceLayout *buildAddReferenceNarrowLayout(AddReferenceScreen &screen, bool animate)
{
    // The constructor already builds the page from the screen's current state, so that state must
    // be set before this call. The result has no parent yet, and the caller takes it over.
    return new AddReferenceNarrowLayoutImpl(screen, animate);
}

} // namespace lectorio
