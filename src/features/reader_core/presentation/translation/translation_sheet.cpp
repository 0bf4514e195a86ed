#include "features/reader_core/presentation/translation/translation_sheet.h"

#include "features/reader_core/application/translation_selection.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/scroll_more_hint.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/padding_box.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace lectorio {

namespace {

constexpr int kSheetSidePadding = 20;

int widgetHeightAt(const QWidget *widget, int width)
{
    // Widgets without height-for-width answer `heightForWidth` with a value that is no height, so
    // their size hint is used instead.
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

} // namespace

TranslationTextLoader translationTextLoader(BibleJsonService &text)
{
    // The service is captured by reference and must outlive every copy of the returned loader.
    return [&text](QString id) { return text.loadBibleData(std::move(id)); };
}

QCoro::Task<> applyTranslationChoice(QPointer<QWidget> context, QPointer<TranslationStore> store, QString id,
                                     TranslationTextLoader loader)
{
    if (!store)
        co_return;
    // Kept for the rollback. Picking the translation already in use ends here, with no store write
    // and no load.
    const QString previous = store->translationId();
    if (id == previous)
        co_return;
    co_await store->setTranslationId(id);
    if (!store)
        co_return;
    // Read back from the store, so the test after the load compares two values the store itself
    // reported.
    const QString chosen = store->translationId();
    // The failure is only noted in the handler, since C++ does not allow `co_await` inside a catch
    // block and the rollback has to wait for the store.
    bool failed = false;
    try {
        if (loader)
            co_await loader(id);
    } catch (const std::exception &) {
        failed = true;
    }
    // A later choice owns the store now; this one ends quietly.
    if (!failed || !store || store->translationId() != chosen)
        co_return;
    co_await store->setTranslationId(previous);
    // The notice is not waited for, so this task finishes without depending on how long it stays
    // up. The rollback has happened even if the context widget is gone.
    if (context)
        startDetached(showSnackBar(context, QString::fromUtf8(kTranslationNeedsConnectionMessage)));
}

TranslationAudioNote::TranslationAudioNote(QWidget *parent) : QWidget(parent)
{
    auto *layout = paddedRow(this, QMargins(12, 10, 12, 10), 10);
    layout->addWidget(new KitIcon(QStringLiteral("volume_up_rounded"), 18, &AppColors::primary), 0, Qt::AlignTop);
    layout->addWidget(
        new KitText(QStringLiteral("Audio narration is available for public-domain translations \u2014 marked with the "
                                   "speaker icon. Copyrighted translations (NKJV, CSB, NASB) are text-only."),
                    {.font = kitFont(13), .colour = &AppColors::textSecondary, .lineHeight = 1.4}),
        1);
}

void TranslationAudioNote::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath box = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(12));
    painter.fillPath(box, withAlpha(AppColors::primary(), 0.08));
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.25), 1));
    painter.drawPath(box);
}

TranslationSheetContent::TranslationSheetContent(const QString &title, const QString &currentId,
                                                 const TranslationSheetOptions &options,
                                                 std::function<void(QString)> onPick, std::function<void()> onCopyrights,
                                                 QWidget *parent)
    : QWidget(parent)
{
    auto *layout = flushColumn(this, 10);
    // This is the padded wrapper, not the bare text, so measuring it in `heightForWidth` includes
    // the side padding.
    _title = padded(new KitText(title, {.font = kitFont(15, 700), .colour = &AppColors::text}),
                    {kSheetSidePadding, 0, kSheetSidePadding, 0});
    layout->addWidget(_title);
    if (options.showAudioNote) {
        _note = padded(new TranslationAudioNote, {16, 0, 16, 0});
        layout->addWidget(_note);
    }
    // `secondId` and `onSelectSecond` are left unset, so the sheet offers a single reading
    // translation and no second one.
    _list = new TranslationPickerList({.currentId = currentId,
                                       .onSelect = std::move(onPick),
                                       .onOpenCopyrights = std::move(onCopyrights),
                                       .wholeCanonOnly = options.wholeCanonOnly,
                                       .audio = options.audio,
                                       .textDownloads = options.textDownloads,
                                       .audioDownloads = options.audioDownloads});
    // The rows can arrive after the sheet is laid out. The list then has another height, and the
    // layout must ask for this widget's height again.
    connect(_list, &TranslationPickerList::rowsShown, this, [this] { updateGeometry(); });
    QWidget *holder = padded(_list, {0, 0, 0, 12});
    auto *scroll = new QScrollArea;
    makeFramelessVerticalScroll(*scroll);
    scroll->setWidget(holder);
    // The scrolling part takes the stretch, so when the sheet is shorter than its content the list
    // scrolls and the title and note keep their place.
    layout->addWidget(new ScrollMoreHint(scroll), 1);
}

int TranslationSheetContent::heightForWidth(int width) const
{
    // The list is measured directly because it sits in a scroll area, whose own hint does not
    // stand for the full content. The 10 is the column's spacing and the 12 the list's bottom
    // padding; both must match the constructor. A title of 20 and a list of 400 give 442, and a
    // note of 60 adds 70.
    int height = widgetHeightAt(_title, width) + 10 + widgetHeightAt(_list, width) + 12;
    if (_note)
        height += widgetHeightAt(_note, width) + 10;
    return height;
}

QCoro::Task<> showTranslationSheet(QPointer<QWidget> context, QPointer<TranslationStore> store, QString title,
                                   TranslationSheetOptions options)
{
    if (!context || !store)
        co_return;
    const QString currentId = store->translationId();
    // The builder holds copies of the title, id and options, and its callbacks hold only a guarded
    // pointer to the sheet, so a late callback after the sheet is gone does nothing.
    std::function<QWidget *(ModalSheet &)> builder = [title, currentId, options](ModalSheet &sheet) -> QWidget * {
        const QPointer<ModalSheet> owner(&sheet);
        return new TranslationSheetContent(
            title, currentId, options, [owner](const QString &id) { if (owner) owner->close(QVariant(id)); },
            [owner] { if (owner) owner->close(QVariant(QString(kCopyrightsSelection))); });
    };
    const std::optional<QVariant> result = co_await showModalBottomSheet(context, std::move(builder));
    // No result means the sheet closed without a choice, and the store is left as it was.
    if (!result)
        co_return;
    const QString picked = result->toString();
    if (picked == kCopyrightsSelection) {
        if (context && options.router)
            options.router->push(QStringLiteral("/about"));
        co_return;
    }
    co_await applyTranslationChoice(context, store, picked, options.loader);
}

} // namespace lectorio
