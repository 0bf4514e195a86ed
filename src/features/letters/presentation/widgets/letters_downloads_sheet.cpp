/*
 * Lists the saved letters in a bottom sheet, where each can be opened or removed. The view
 * rebuilds its list from the store once on construction and again on each change signal, so the
 * rows never edit the list themselves. A row's taps go back to the view by letter id: opening runs
 * the callback the view was given, removing starts a detached deletion. The function at the end
 * creates the view inside a modal sheet and supplies that callback, which closes the sheet and
 * then pushes the reader's route.
 */
#include "features/letters/presentation/widgets/letters_downloads_sheet.h"

#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_download_service.h"
#include "features/letters/application/letter_download_sizes.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/content_sized_scroll.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QBoxLayout>
#include <QDebug>
#include <QPainter>

namespace lectorio {
namespace {

constexpr int kRowRadius = 12;
constexpr int kRemoveSide = 36;

// One saved letter: title, author and size, and the remove button.
QWidget *savedLetterRow(const DownloadedLetter &saved, LettersDownloadsSheetView *view)
{
    // The id stands in for the title until the stored JSON has been read. If reading throws
    // JsonError, the row still appears with its id and size, so an unreadable letter can still be
    // removed.
    QString title = saved.id();
    QString author;
    try {
        const Letter letter = saved.letter();
        title = letter.title;
        author = letter.author;
    } catch (const JsonError &error) {
        qWarning("[LettersDownloads] saved letter %s unreadable: %s", qPrintable(saved.id()), error.what());
    }
    auto *box = new DecoratedBox([] { return gradientCardDecoration(kRowRadius, {.shadow = false}); });
    auto *row = paddedRow(box, QMargins(12, 12, 12, 12), 8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(title, {.font = kitFont(14, 700), .colour = &AppColors::text, .maxLines = 2}, box));
    // Without an author the line is the size alone, with no stray separator in front of it.
    const QString meta = author.isEmpty() ? formatLetterDownloadBytes(saved.sizeBytes)
                                          : author + QStringLiteral(" · ") + formatLetterDownloadBytes(saved.sizeBytes);
    texts->addWidget(new KitText(meta, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}, box));
    row->addLayout(texts, 1);
    // The handlers below outlive this call, while saved refers to an element of a list local to
    // rebuild, so they hold their own copy of the id. The plain view pointer is enough because the
    // row lives inside that view's list.
    const QString id = saved.id();
    auto *remove = new PaintedIconButton(
        QSize(kRemoveSide, kRemoveSide),
        PaintedIconLook{.icon = QStringLiteral("delete_outline"), .iconSize = 22, .iconColour = AppColors::textMuted()},
        [view, id] { view->removeLetter(id); }, box);
    remove->setTip(QStringLiteral("Remove download"));
    remove->setObjectName(QStringLiteral("RemoveDownload:") + id);
    row->addWidget(remove, 0, Qt::AlignVCenter);
    auto *card = new InteractiveCard(box, [view, id] { view->openLetter(id); }, CornerRadii::all(kRowRadius));
    card->setObjectName(QStringLiteral("SavedLetter:") + id);
    return card;
}

} // namespace

LettersDownloadsSheetView::LettersDownloadsSheetView(std::function<void(QString)> onOpen, QWidget *parent)
    : QWidget(parent), _onOpen(std::move(onOpen))
{
    auto *layout = flushColumn(this, 0);
    // This row is created without a parent and gets its owner when the outer layout adopts it
    // through addLayout.
    auto *header = paddedRow(nullptr, QMargins(20, 16, 16, 14), 12);
    header->addWidget(new KitIcon(QStringLiteral("download_done"), 22, &AppColors::primary, this), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(QStringLiteral("Downloads"), {.font = kitFont(17, 700), .colour = &AppColors::text, .wrap = false}, this));
    _summary = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}, this);
    titles->addWidget(_summary);
    header->addLayout(titles, 1);
    layout->addLayout(header);
    layout->addWidget(new SheetRule(this));
    _list = new QWidget;
    auto *column = new QVBoxLayout(_list);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(0);
    layout->addWidget(new ContentSizedScroll(_list, this), 1);

    DownloadedLettersStore &store = DownloadedLettersStore::instance();
    // The view is the receiver, so Qt drops this connection when the sheet's content is destroyed.
    connect(&store, &DownloadedLetterSource::changed, this, &LettersDownloadsSheetView::rebuild);
    rebuild();
}

QString LettersDownloadsSheetView::summary() const { return _summary->text(); }

// Starts from nothing on each run: summary, rows and listed ids are all derived from the store
// again, so they cannot drift apart.
void LettersDownloadsSheetView::rebuild()
{
    const DownloadedLettersStore &store = DownloadedLettersStore::instance();
    _summary->setText(savedLettersSummary(store.count(), store.totalSizeBytes()));
    auto *column = static_cast<QVBoxLayout *>(_list->layout());
    // takeAt hands over the layout item, which must be deleted here. Its widget is released with
    // deleteLater because a removal starts in a row's own button, and that row may still be
    // handling the click. Spacers have no widget, so for them only the item goes.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    _listed.clear();
    const QList<DownloadedLetter> saved = store.all();
    if (saved.isEmpty()) {
        auto *empty = new KitText(QStringLiteral("No downloads yet. Tap the download icon on a letter to save it for offline reading."),
                                  {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                  _list);
        column->addSpacing(20);
        column->addWidget(empty);
        column->addSpacing(20);
    }
    // Each row has 6 px above and 6 px below, which puts 12 px between two neighbours. The ids are
    // collected in the same pass, so their order matches the rows on screen.
    for (const DownloadedLetter &letter : saved) {
        column->addSpacing(6);
        column->addWidget(savedLetterRow(letter, this));
        column->addSpacing(6);
        _listed.push_back(letter.id());
    }
    // The stretch takes the spare height, so a short list stays at the top instead of spreading
    // out.
    column->addStretch(1);
    updateGeometry();
}

void LettersDownloadsSheetView::openLetter(const QString &letterId)
{
    if (_onOpen)
        _onOpen(letterId);
}

// Leaves the list alone: the row disappears when the store emits changed and rebuild runs.
void LettersDownloadsSheetView::removeLetter(const QString &letterId)
{
    startDetached(LetterDownloadService::instance().deleteLetter(letterId));
}

QCoro::Task<> showLettersDownloadsSheet(QPointer<QWidget> context, Router &router)
{
    // The sheet stays open for as long as the user likes, so the callback holds guarded pointers
    // and checks both the router and the sheet before it uses them.
    QPointer<Router> routes(&router);
    auto builder = [routes](ModalSheet &sheet) -> QWidget * {
        QPointer<ModalSheet> shown(&sheet);
        // The sheet is closed before the reader is pushed. If the router is gone the tap only
        // closes the sheet, and the same happens when the route name gives no location.
        return new LettersDownloadsSheetView([shown, routes](const QString &letterId) {
            if (shown)
                shown->close();
            if (!routes)
                return;
            if (const auto location = routes->namedLocation(QStringLiteral("letter-reader"), {{QStringLiteral("id"), letterId}}))
                routes->push(*location);
        });
    };
    (void)co_await showModalBottomSheet(context, builder,
                                        ModalSheetOptions{.background = AppColors::scaffold(), .topRadius = 20});
}

} // namespace lectorio
