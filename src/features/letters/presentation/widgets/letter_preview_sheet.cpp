/*
 * Shows a letter's full text in a tall bottom sheet and tells the caller whether the reader chose
 * to add it. The body builds its header, text area and foot at once, with a loading ring in the
 * text area; a detached coroutine then loads the text and swaps the ring for scrolling sections or
 * a message. The body's buttons know nothing of the sheet and just run the callbacks given to the
 * constructor. The function at the end wires those callbacks to close the sheet, with true or with
 * no value, and awaits the answer.
 */
#include "features/letters/presentation/widgets/letter_preview_sheet.h"

#include "features/letters/application/letter_picker_filter.h"
#include "services/letters/letter_data_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/buttons/sheet_action_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/pills/colour_block.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/tradition_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The equal stretches above and below hold the child in the vertical middle. The box starts
// without a parent; the layout it is added to takes it over.
QWidget *letterPreviewCentred(QWidget *child)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

} // namespace

LetterPreviewSheetBody::LetterPreviewSheetBody(Letter letter, std::function<void()> onAdd, std::function<void()> onClose,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LetterPreviewSheet"));
    auto *column = flushColumn(this, 0);

    auto *header = paddedRow(nullptr, QMargins(20, 4, 12, 12), 12);
    header->addWidget(new ColourBlock(traditionColor(letter.tradition), QSize(4, 44), 2), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(letter.title, {.font = kitFont(17, 700)}));
    titles->addWidget(
        new KitText(letterPickerMetaLine(letter), {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false}));
    header->addLayout(titles, 1);
    auto *close = new PaintedIconButton(QSize(40, 40), {.icon = QStringLiteral("close"), .iconSize = 22,
                                                        .iconColour = AppColors::text()},
                                        std::move(onClose));
    close->setObjectName(QStringLiteral("LetterPreviewClose"));
    close->setTip(QStringLiteral("Close"));
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The text area has a layout of its own, so the ring can be swapped later without touching the
    // header or the foot. Its stretch of 1 gives it the height those two leave.
    _textHost = flushColumn(nullptr);
    _text = letterPreviewCentred(listLoadingRing(28));
    _textHost->addWidget(_text);
    column->addLayout(_textHost, 1);

    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(20, 12, 20, 12);
    auto *add = new SheetActionButton(QStringLiteral("bookmark_add"), QStringLiteral("Add as reference"), std::move(onAdd));
    add->setObjectName(QStringLiteral("LetterPreviewAdd"));
    foot->addWidget(add);
    column->addLayout(foot);
    // Comes last because the coroutine may run on at once and needs _textHost and _text set. The
    // letter is moved away here, so nothing after this may read it.
    startDetached(_loadBody(this, std::move(letter)));
}

// Static, with a guarded pointer, because the sheet can be destroyed while the load is awaited.
// The letter is taken by value so that the coroutine owns it across the suspension.
QCoro::Task<> LetterPreviewSheetBody::_loadBody(QPointer<LetterPreviewSheetBody> self, Letter letter)
{
    std::optional<LetterBody> body;
    // A load that throws, when started or when awaited, ends like one that finds nothing: the
    // reader gets the message.
    try {
        QCoro::Task<std::optional<LetterBody>> loading = LetterDataService::instance().loadBody(letter);
        body = co_await std::move(loading);
    } catch (...) {
        body.reset();
    }
    // Must come before any use of self after the await.
    if (!self)
        co_return;
    self->_loading = false;
    QWidget *text = nullptr;
    if (!body) {
        self->_message = QStringLiteral(
            "This letter is not installed locally. Install its collection from Library first to read the full text.");
        text = letterPreviewCentred(new KitText(self->_message, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                                                 .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    } else {
        auto *scroll = new QScrollArea;
        makePlainVerticalScroll(*scroll);
        auto *page = new QWidget;
        auto *column = paddedColumn(page, QMargins(20, 4, 20, 16), 18);
        for (const LetterSection &section : body->sections) {
            auto *block = new QVBoxLayout;
            block->setSpacing(8);
            if (section.label && !section.label->isEmpty())
                block->addWidget(new KitText(*section.label, {.font = kitFont(13, 700), .colour = &AppColors::textMuted}));
            for (const QString &paragraph : section.paragraphs) {
                block->addWidget(new KitText(paragraph, {.font = kitFont(15), .lineHeight = 1.45}));
                self->_paragraphs.append(paragraph);
            }
            column->addLayout(block);
        }
        column->addStretch(1);
        scroll->setWidget(page);
        text = scroll;
    }
    // replaceWidget hands back the old layout item and leaves the old widget alive, so both are
    // deleted here, before _text takes the new widget.
    delete self->_textHost->replaceWidget(self->_text, text);
    delete self->_text;
    self->_text = text;
}

QCoro::Task<std::optional<bool>> showLetterPreviewSheet(QPointer<QWidget> context, Letter letter)
{
    // A window 1000 high gives a sheet of 880; with no context left the height is 600. The
    // fraction matches maxHeightFraction below.
    const int height = context ? int(context->window()->height() * 0.88) : 600;
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        context,
        [letter, height](ModalSheet &host) -> QWidget * {
            // Guarded, so a button pressed after the sheet has gone does nothing.
            QPointer<ModalSheet> owner(&host);
            auto *body = new LetterPreviewSheetBody(
                letter, [owner] { if (owner) owner->close(true); }, [owner] { if (owner) owner->close(); });
            // The handle's area is taken off so that handle and body together fill the height.
            body->setFixedHeight(height - ModalSheet::kHandleArea);
            return body;
        },
        ModalSheetOptions{.background = AppColors::background(), .topRadius = 20, .maxHeightFraction = 0.88});
    const std::optional<QVariant> answer = co_await std::move(sheet);
    // An empty answer and a false one both become none, so a caller sees true or nothing.
    if (answer && answer->toBool())
        co_return true;
    co_return std::nullopt;
}

} // namespace lectorio
