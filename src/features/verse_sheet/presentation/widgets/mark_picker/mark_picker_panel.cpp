/*
 * Holds the choices for one mark and shows them as controls that are built anew after each change.
 * A tap calls back into one of the choose methods, which stores the value and runs _buildControls;
 * the header and the row of existing marks are made once and stay. Saving passes on a draft worked
 * out from the stored choices, in which fill and motion count only for boxes and circles. The
 * widgets under _controls are replaced on each rebuild, so pointers from their accessors must not
 * be kept across a choice.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_panel.h"

#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_animation_chips.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_color_swatches.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_fill_toggle.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_buttons.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_chip.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_picker_header.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_scope_row.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_style_grid.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
namespace {

constexpr int kPanelSectionGap = 16;
constexpr int kPanelTitleGap = 8;
constexpr int kPanelButtonGap = 10;
const char *const kSectionTitleName = "markSectionTitle";

bool isFramedMarkStyle(MarkupType type) { return type == MarkupType::box || type == MarkupType::circle; }

} // namespace

// _spec is declared first and so is filled first; the initialisers after it must read _spec, as
// the parameter has been moved from. Without a mark the choices start as a highlight in
// kNewMarkColor with no motion and no fill, and a stored mark that has no animation counts as
// none.
MarkPickerPanel::MarkPickerPanel(MarkPickerPanelSpec spec, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec)),
      _type(_spec.mark ? _spec.mark->type : MarkupType::highlight),
      _colorHex(_spec.mark ? _spec.mark->color : kNewMarkColor.toString()),
      _animation(_spec.mark ? _spec.mark->animation.value_or(MarkupAnimation::none) : MarkupAnimation::none),
      _fill(_spec.mark && _spec.mark->fill), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _header = new MarkPickerHeader(_spec.mark ? QStringLiteral("Edit mark") : QStringLiteral("Mark"), _spec.reference,
                                   _spec.quote, _spec.onClose, this);
    _column->addWidget(_header);
    // An empty id stands for a new mark and makes the scope row select its "New" chip.
    const std::optional<QString> editedId = _spec.mark ? std::optional(_spec.mark->id) : std::nullopt;
    _scopeRow = buildMarkScopeRow(_spec.marks, editedId, _spec.onSelectMark, this);
    // The row is null when the text has no marks, and its title is then left out too.
    if (_scopeRow) {
        _column->addSpacing(kPanelSectionGap);
        _column->addWidget(_label(QStringLiteral("On this text"), this));
        _column->addSpacing(kPanelTitleGap);
        _column->addWidget(_scopeRow);
    }
    // Comes last so that the controls are placed below the header and the scope row.
    _buildControls();
}

bool MarkPickerPanel::_takesLabel() const { return isFramedMarkStyle(_type); }

// _animation itself is left alone, so a choice survives a change of style: a pulsing box turned
// into a highlight drafts none, and turned back into a box it drafts pulse again.
MarkupAnimation MarkPickerPanel::_effectiveAnimation() const
{
    return _takesLabel() ? _animation : MarkupAnimation::none;
}

// Can be called at any time and changes nothing. The fill is masked by style as the motion is, so
// a highlight drafts false even while _fill is still true.
MarkDraft MarkPickerPanel::draft() const
{
    // No label field: a new mark has none and an edited one keeps its own.
    return {.type = _type,
            .color = _colorHex,
            .label = _spec.mark ? _spec.mark->label : std::nullopt,
            .animation = _effectiveAnimation(),
            .fill = _takesLabel() && _fill};
}

void MarkPickerPanel::_save()
{
    if (_spec.onSave)
        _spec.onSave(draft());
}

// The shared object name is how sectionTitles finds these texts, so a title made any other way
// would be missing there.
QWidget *MarkPickerPanel::_label(const QString &title, QWidget *parent)
{
    auto *text = new KitText(title.toUpper(),
                             {.font = kitFont(10.5, 700, 1.2), .colour = [] { return AppColors::textMuted(); },
                              .wrap = false},
                             parent);
    text->setObjectName(QString::fromLatin1(kSectionTitleName));
    return text;
}

// Searches at every depth, since "On this text" sits on the panel and the other titles on
// _controls. isHidden() asks about the widget itself rather than whether it is on screen, so the
// title and its direct parent are both checked, and a title under hidden controls is skipped.
QStringList MarkPickerPanel::sectionTitles() const
{
    QStringList titles;
    for (KitText *text : findChildren<KitText *>(QString::fromLatin1(kSectionTitleName)))
        if (!text->isHidden() && text->parent() && !text->parentWidget()->isHidden())
            titles.append(text->text());
    return titles;
}

void MarkPickerPanel::chooseColor(const QString &hex)
{
    _colorHex = hex;
    // A rebuild is needed even for a colour, because the style and fill samples were given the old
    // one by value.
    _buildControls();
}

void MarkPickerPanel::chooseStyle(MarkupType type)
{
    _type = type;
    _buildControls();
    // A style without motion must stop the preview: going from a pulsing box to a highlight sends
    // none, and going on to a circle sends pulse again.
    if (_spec.onPreviewMotion)
        _spec.onPreviewMotion(isFramedMarkStyle(type) ? _animation : MarkupAnimation::none);
}

void MarkPickerPanel::chooseFill(bool fill)
{
    _fill = fill;
    _buildControls();
}

// The motion goes to the preview unfiltered, as the chips that lead here are built only for boxes
// and circles. Choosing the same motion again still rebuilds and previews.
void MarkPickerPanel::chooseMotion(MarkupAnimation motion)
{
    _animation = motion;
    _buildControls();
    if (_spec.onPreviewMotion)
        _spec.onPreviewMotion(motion);
}

void MarkPickerPanel::_buildControls()
{
    // The tapped control may be the one replaced: the old controls go after this turn.
    QWidget *old = std::exchange(_controls, new QWidget(this));
    auto *column = flushColumn(_controls, 0);
    // Worked out once per build, so the style grid and the fill toggle show the same colour.
    const QColor sample = QColor::fromRgba(markColorFromHex(_colorHex));

    column->addSpacing(kPanelSectionGap);
    column->addWidget(_label(QStringLiteral("Colour"), _controls));
    column->addSpacing(kPanelTitleGap + 2);
    // The callbacks capture the panel itself; the controls are its children and so don't outlive
    // it.
    _swatches = new MarkColorSwatches(
        _colorHex, [this](const MarkColor &color) { chooseColor(color.hex); }, _controls);
    column->addWidget(_swatches);

    column->addSpacing(kPanelSectionGap);
    column->addWidget(_label(QStringLiteral("Style"), _controls));
    column->addSpacing(kPanelTitleGap);
    _styles = new MarkStyleGrid(_type, sample, [this](MarkupType type) { chooseStyle(type); }, _controls);
    column->addWidget(_styles);

    // Cleared first because a style without these sections would otherwise leave the accessors
    // pointing into the replaced controls.
    _fillToggle = nullptr;
    _motions = nullptr;
    if (_takesLabel()) {
        column->addSpacing(kPanelSectionGap);
        column->addWidget(_label(QStringLiteral("Fill"), _controls));
        column->addSpacing(kPanelTitleGap);
        _fillToggle = new MarkFillToggle(_fill, sample, [this](bool fill) { chooseFill(fill); }, _controls);
        column->addWidget(_fillToggle);
        column->addSpacing(kPanelSectionGap);
        column->addWidget(_label(QStringLiteral("Motion when selected"), _controls));
        column->addSpacing(kPanelTitleGap);
        _motions = buildMarkAnimationChips(_animation, [this](MarkupAnimation motion) { chooseMotion(motion); },
                                           _controls);
        column->addWidget(_motions);
    }

    column->addSpacing(kPanelSectionGap + 4);
    auto *buttons = flushRow(nullptr, kPanelButtonGap);
    _removeButton = nullptr;
    // The callback alone decides whether the button exists, so a caller leaves onRemove empty when
    // there is nothing to remove.
    if (_spec.onRemove) {
        _removeButton = new MarkPickerButton(QStringLiteral("Remove"), MarkPickerButton::Look::removeOutlined,
                                             _spec.onRemove, _controls);
        buttons->addWidget(_removeButton);
    }
    _saveButton = new MarkPickerButton(_spec.mark ? QStringLiteral("Save") : QStringLiteral("Mark"),
                                       MarkPickerButton::Look::saveFilled, [this] { _save(); }, _controls);
    // With the only stretch in the row, this button takes all the width "Remove" leaves, or the
    // whole row without it.
    buttons->addWidget(_saveButton, 1);
    column->addLayout(buttons);
    // On the first build old is null, as _controls starts out that way, so this call must go on
    // accepting a null.
    replaceLayoutWidget(*_column, old, _controls);
}

} // namespace lectorio
