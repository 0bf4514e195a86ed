/*
 * Offers shared files or text through a small menu with Copy and Save as. Both share calls wait
 * for the menu to close, then either fill the clipboard or hand bytes and a suggested name to the
 * save dialog. Closing the menu without a choice ends the call with nothing done. The functions
 * are coroutines, so the context widget is held in a guarded pointer that may turn null while they
 * wait.
 */
#include "shared/desktop/share_layer.h"

#include "shared/desktop/user_files.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "utils/async.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScreen>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace lectorio {

namespace {

// Not owned; null means the built-in layer is used.
ShareLayer *gShareLayerOverride = nullptr;

enum class ShareChoice { none, copy, saveAs };

// The window on its screen, in global coordinates: a menu below a button at
// the window's foot would hang outside it.
QRect shareMenuRoom(const QWidget *context, const QRect &anchor)
{
    // With neither a context nor a screen under the anchor the result is an invalid rectangle,
    // which shareMenuPoint takes as no limit below.
    const QScreen *screen = context ? context->screen() : QGuiApplication::screenAt(anchor.center());
    QRect room = screen ? screen->availableGeometry() : QRect();
    if (const QWidget *window = context ? context->window() : nullptr) {
        const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
        room = room.isValid() ? room.intersected(frame) : frame;
    }
    return room;
}

// The menu at the anchor (else the pointer); completes with the entry chosen
// once it has closed. The entry's work runs after that, outside the menu's
// own event handling: a dialog opened from inside it would outlive the menu.
QCoro::Task<ShareChoice> chooseFromShareMenu(QPointer<QWidget> context, std::optional<QRect> anchor)
{
    auto *menu = new QMenu(context.data());
    // Shared with the two handlers because it is read after the menu has been deleted; it stays
    // none when the menu is dismissed.
    auto choice = std::make_shared<ShareChoice>(ShareChoice::none);
    QObject::connect(menu->addAction(QStringLiteral("Copy")), &QAction::triggered, menu,
                     [choice] { *choice = ShareChoice::copy; });
    QObject::connect(menu->addAction(QStringLiteral("Save as\u2026")), &QAction::triggered, menu,
                     [choice] { *choice = ShareChoice::saveAs; });
    // The menu may hide before the chosen action reports itself. deleteLater puts the deletion off
    // until control is back in the event loop, so the handler can still record the choice.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    auto outcome = std::make_shared<ModalSheetOutcome>();
    // Waiting for destruction rather than for a choice covers every ending: an entry picked, the
    // menu dismissed, or the menu deleted along with its parent.
    QObject::connect(menu, &QObject::destroyed, outcome.get(), &ModalSheetOutcome::settled);
    menu->popup(anchor ? shareMenuPoint(shareMenuRoom(context.data(), *anchor), *anchor, menu->sizeHint()) : QCursor::pos());
    QCoro::Task<std::optional<QVariant>> closed = awaitModalOutcome(outcome);
    co_await std::move(closed);
    // destroyed is emitted while the menu is still being torn down, so the caller goes on only
    // after a further wait.
    QCoro::Task<> settled = nextTurn();
    co_await std::move(settled);
    co_return *choice;
}

// "Save as…" offers the file's own kind first, so that a name typed without
// an extension still gets it.
QCoro::Task<> saveSharedBytes(QPointer<QWidget> context, QByteArray bytes, QString suggestedName)
{
    // Lower-cased so that "Photo.PNG" is treated like "photo.png". A suffix other than png or txt
    // leaves the request's name filters as they were.
    const QString suffix = QFileInfo(suggestedName).suffix().toLower();
    UserSaveRequest request{.title = QStringLiteral("Save as"),
                            .folder = suffix == QStringLiteral("png") ? UserFolder::pictures : UserFolder::documents,
                            .suggestedName = suggestedName};
    if (suffix == QStringLiteral("png"))
        request.nameFilters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("All files (*)")};
    else if (suffix == QStringLiteral("txt"))
        request.nameFilters = {QStringLiteral("Text (*.txt)"), QStringLiteral("All files (*)")};
    QCoro::Task<UserSaveOutcome> saving = saveUserFile(context, std::move(request), std::move(bytes));
    co_await std::move(saving);
}

QByteArray sharedFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QPoint shareMenuPoint(const QRect &room, const QRect &anchor, const QSize &menu)
{
    constexpr int kGap = 4;
    // Below the anchor is preferred, and above is used only when the menu fits there and not
    // below. In a room from 0 to 799, an anchor from 760 to 789 and a menu 80 high would reach 873
    // below, so the menu starts at 760 - 4 - 80 = 676. When neither side fits, it goes below.
    const bool roomBelow = !room.isValid() || anchor.bottom() + kGap + menu.height() <= room.bottom();
    const bool roomAbove = room.isValid() && anchor.top() - kGap - menu.height() >= room.top();
    if (!roomBelow && roomAbove)
        return {anchor.left(), anchor.top() - kGap - menu.height()};
    return anchor.bottomLeft() + QPoint(0, kGap);
}

QCoro::Task<> ShareLayer::shareFiles(QPointer<QWidget> context, QList<SharedFile> files, QString subject,
                                     std::optional<QRect> anchor)
{
    Q_UNUSED(subject);
    if (files.isEmpty())
        co_return;
    const SharedFile file = files.constFirst();
    QCoro::Task<ShareChoice> choosing = chooseFromShareMenu(context, anchor);
    const ShareChoice choice = co_await std::move(choosing);
    if (choice == ShareChoice::copy) {
        auto *data = new QMimeData;
        // An image goes on the clipboard both as pixels and as a file address, so a program that
        // pastes either form can take it. The clipboard takes ownership of the data object.
        if (file.mimeType.startsWith(QStringLiteral("image/")))
            data->setImageData(QImage(file.path));
        data->setUrls({QUrl::fromLocalFile(file.path)});
        QGuiApplication::clipboard()->setMimeData(data);
    } else if (choice == ShareChoice::saveAs) {
        QCoro::Task<> saving = saveSharedBytes(context, sharedFileBytes(file.path), QFileInfo(file.path).fileName());
        co_await std::move(saving);
    }
}

QCoro::Task<> ShareLayer::shareText(QPointer<QWidget> context, QString text, QString subject,
                                    std::optional<QRect> anchor)
{
    QCoro::Task<ShareChoice> choosing = chooseFromShareMenu(context, anchor);
    const ShareChoice choice = co_await std::move(choosing);
    if (choice == ShareChoice::copy) {
        QGuiApplication::clipboard()->setText(text);
    } else if (choice == ShareChoice::saveAs) {
        // The subject serves only as the file name: " Notes " gives "Notes.txt", and a blank
        // subject gives "shared.txt".
        const QString name = subject.trimmed().isEmpty() ? QStringLiteral("shared") : subject.trimmed();
        QCoro::Task<> saving = saveSharedBytes(context, text.toUtf8(), name + QStringLiteral(".txt"));
        co_await std::move(saving);
    }
}

ShareLayer &ShareLayer::current()
{
    static ShareLayer desktop;
    // The override is looked up on each call, so a change takes effect at the next one, and
    // passing null brings the built-in layer back.
    return gShareLayerOverride ? *gShareLayerOverride : desktop;
}

void ShareLayer::setCurrentForTesting(ShareLayer *layer) { gShareLayerOverride = layer; }

} // namespace lectorio
