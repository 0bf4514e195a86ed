/*
 * Lays out a column whose first slot is swapped between the action row and the mark picker, above
 * dictionary and encyclopedia panels that are built once and afterwards only shown or hidden.
 * Opening or closing the picker sets a flag and calls _rebuild, which makes the slot's widget
 * afresh from the stored inputs. The callbacks for Mark and for the end of the picker hold a
 * QPointer to the body, so they do nothing once it is gone. The action tile, the top bar and the
 * clipboard helper are built here too.
 */
#include "features/word_study/presentation/widgets/word_actions_body.h"

#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_views.h"
#include "features/verse_sheet/presentation/widgets/dictionary/isbe_views.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/icons/share_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/verse_chip.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <chrono>

namespace lectorio {
namespace {

constexpr std::chrono::milliseconds kWordCopySnack{2000};

} // namespace

// The parameters are moved into the base before the body runs, so the icon and label are read back
// through this->icon() and this->label(); the bare names would mean the moved-from parameters.
SheetActionTile::SheetActionTile(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : IconLabelSurface(std::move(icon), std::move(label), std::move(onTap), parent)
{
    setObjectName(QStringLiteral("SheetActionTile"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is pinned to the 64 of sizeHint while the width may expand, which lets the tiles
    // of one row share its width.
    setFixedHeight(sizeHint().height());
    setAccessibleName(this->label());
    auto *column = paddedColumn(this, QMargins(8, 10, 8, 8), 4);
    column->addWidget(new KitIcon(this->icon(), 22, &AppColors::primary, this), 0, Qt::AlignHCenter);
    column->addWidget(
        new KitText(this->label(), {.font = kitFont(12, 600), .wrap = false, .alignment = Qt::AlignHCenter}), 0,
        Qt::AlignHCenter);
}

void SheetActionTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? withAlpha(AppColors::primary(), 0.10) : AppColors::surfaceLight());
    // A pen 1 wide is centred on its path, so the half-unit inset keeps the whole outline inside
    // the widget: a 96 by 64 tile strokes a 95 by 63 rectangle.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

WordActionsBody::WordActionsBody(WordActionsInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("WordActionsBody"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // The panels outlive the mark picker, so a folded card stays folded.
    _panels = new QWidget(this);
    auto *panels = flushColumn(_panels, 0);
    _dictionary = new DictionaryPanel(_inputs.word, _inputs.languageCode, _panels);
    _isbe = new IsbePanel(_inputs.word, _panels);
    panels->addWidget(_dictionary);
    panels->addWidget(_isbe);
    _column->addWidget(_panels);
    // Start-aligned: in the inspector's tall pane the actions stay under the header.
    _column->addStretch(1);
    // Comes last because _rebuild inserts into _column and sets the visibility of _panels, so both
    // must exist.
    _rebuild();
}

void WordActionsBody::openMarkPicker()
{
    _markPickerOpen = true;
    _rebuild();
}

void WordActionsBody::closeMarkPicker()
{
    _markPickerOpen = false;
    _rebuild();
}

// Replaces the widget in the first slot to match _markPickerOpen. It runs once from the
// constructor, when _shown is still null, and again on each call to open or close the picker.
void WordActionsBody::_rebuild()
{
    // The old widget is discarded later, not deleted here: a tap on the Mark tile reaches this
    // line from a callback which that tile, a child of the old widget, still holds and is running.
    discardWidgetLater(_shown);
    if (_markPickerOpen)
        _shown = _wordMarkPicker(_inputs.markContext, [self = QPointer<WordActionsBody>(this)] {
            if (self)
                self->closeMarkPicker();
        }, this);
    else
        _shown = _buildActions();
    // Index 0 keeps the slot above the panels and the trailing stretch, which stay in the column
    // across rebuilds.
    _column->insertWidget(0, _shown);
    // A child created after its parent is already on screen starts hidden, so it is shown
    // explicitly.
    _shown->show();
    _panels->setVisible(!_markPickerOpen);
}

QWidget *WordActionsBody::_buildActions()
{
    auto *box = new QWidget(this);
    auto *column = flushColumn(box, 0);

    // The top bar tests onAsk to decide whether to show the assistant button, so an absent action
    // is passed on as an empty function and not wrapped in the counting one. The toggle is created
    // without a parent and is adopted when the bar's layout takes it.
    column->addWidget(buildWordSheetTopBar(
        {.onAsk = _inputs.onAsk ? countedReaderAction(QStringLiteral("ask_assistant"), _inputs.onAsk)
                                : std::function<void()>(),
         .askTooltip = QStringLiteral("Exegete this text"),
         .askLabel = QStringLiteral("Exegete this text with the Study Assistant"),
         .toggle = _inputs.showToggle ? new WordVerseToggle(WordVerseScope::word, {}, _inputs.onSwitchToVerse)
                                      : nullptr,
         .onClose = _inputs.onClose},
        box));
    column->addSpacing(_inputs.showToggle ? 16 + 8 : 8);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    QPointer<WordActionsBody> self = this;
    actions->addWidget(new SheetActionTile(QStringLiteral("border_color"), QStringLiteral("Mark"),
                                           countedReaderAction(QStringLiteral("mark_open"), [self] {
                                               if (self)
                                                   self->openMarkPicker();
                                           }),
                                           box));
    actions->addWidget(new SheetActionTile(QStringLiteral("content_copy"), QStringLiteral("Copy"),
                                           countedReaderAction(QStringLiteral("copy"), _inputs.onCopy), box));
    // Copy is offered in every case, but the Share tile exists only when a callback was given;
    // without it the remaining two tiles divide the row.
    if (_inputs.onShare)
        actions->addWidget(new SheetActionTile(shareIconForThisPlatform(), QStringLiteral("Share"),
                                               countedReaderAction(QStringLiteral("share"), _inputs.onShare), box));
    column->addLayout(actions);
    if (!_inputs.untaggedNote.isEmpty())
        column->addWidget(_buildUntaggedNote(box));
    return box;
}

QWidget *WordActionsBody::_buildUntaggedNote(QWidget *parent) const
{
    auto *note = new QWidget(parent);
    note->setObjectName(QStringLiteral("WordUntaggedNote"));
    auto *column = paddedColumn(note, QMargins(2, 16, 2, 0), 10);
    column->addWidget(new KitText(_inputs.untaggedNote, {.font = kitFont(14), .colour = &AppColors::textMuted}, note));
    // Returning before the chip container is made avoids an empty row and the column spacing of 10
    // above it.
    if (_inputs.studiedWords.isEmpty())
        return note;
    auto *chips = new QWidget(note);
    auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, chips);
    for (const WordActionsStudiedWord &word : _inputs.studiedWords)
        wrap->addWidget(new VerseChip(word.word, word.open, chips));
    column->addWidget(chips);
    return note;
}

// Builds the row from start to end: assistant or a gap, toggle or a stretch, close button. The
// result belongs to the given parent, and a toggle passed in bar becomes part of the row.
QWidget *buildWordSheetTopBar(const WordSheetTopBar &bar, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = flushRow(row, 0);
    if (bar.onAsk) {
        auto *ask = new AskAssistantButton(bar.onAsk, bar.askTooltip, bar.askLabel, row);
        ask->setObjectName(QStringLiteral("WordSheetAsk"));
        line->addWidget(ask, 0, Qt::AlignTop);
    } else {
        // The close button stays at the end and the toggle centred.
        line->addSpacing(36);
    }
    // Equal stretches on both sides centre the toggle in what the ends leave over. In a row 300
    // wide with 36 taken at each end, 228 remain, and a toggle 128 wide gets 50 on either side.
    // Without a toggle a single stretch pushes the close button to the end.
    if (bar.toggle) {
        line->addStretch(1);
        line->addWidget(bar.toggle, 0, Qt::AlignVCenter);
        line->addStretch(1);
    } else {
        line->addSpacing(8);
        line->addStretch(1);
    }
    auto *close = new RoundIconButton(QStringLiteral("close"), 22, 36, QStringLiteral("Close"), true, bar.onClose, row);
    close->setObjectName(QStringLiteral("WordSheetClose"));
    line->addWidget(close, 0, Qt::AlignTop);
    return row;
}

// The text is on the clipboard before the message starts, and the message runs detached, so the
// caller does not wait for it.
void copyWordToClipboard(QWidget *context, const QString &word)
{
    QGuiApplication::clipboard()->setText(word);
    startDetached(showSnackBar(context, QStringLiteral("Copied \"") + word + QLatin1Char('"'), kWordCopySnack));
}

} // namespace lectorio
