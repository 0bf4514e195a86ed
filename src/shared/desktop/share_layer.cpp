#include "shared/desktop/share_layer.h"

#include "shared/widgets/sheets/modal_overlay.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSaveFile>

#include <functional>
#include <memory>

namespace lectorio {

namespace {

ShareLayer *gShareLayerOverride = nullptr;

// The menu at the anchor (else the pointer); completes once it has closed
// and its chosen action has run.
QCoro::Task<> showShareMenu(QPointer<QWidget> context, std::function<void()> copy, std::function<void()> saveAs,
                            std::optional<QRect> anchor)
{
    auto *menu = new QMenu(context.data());
    QObject::connect(menu->addAction(QStringLiteral("Copy")), &QAction::triggered, menu, std::move(copy));
    QObject::connect(menu->addAction(QStringLiteral("Save as\u2026")), &QAction::triggered, menu, std::move(saveAs));
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    auto outcome = std::make_shared<ModalSheetOutcome>();
    QObject::connect(menu, &QObject::destroyed, outcome.get(), &ModalSheetOutcome::settled);
    menu->popup(anchor ? anchor->center() : QCursor::pos());
    QCoro::Task<std::optional<QVariant>> closed = awaitModalOutcome(outcome);
    co_await std::move(closed);
}

void saveSharedBytes(QWidget *context, const QByteArray &bytes, const QString &suggestedName)
{
    const QString path = QFileDialog::getSaveFileName(context, QStringLiteral("Save as"), suggestedName);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

QByteArray sharedFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QCoro::Task<> ShareLayer::shareFiles(QPointer<QWidget> context, QList<SharedFile> files, QString subject,
                                     std::optional<QRect> anchor)
{
    Q_UNUSED(subject);
    if (files.isEmpty())
        co_return;
    const SharedFile file = files.constFirst();
    auto copy = [file] {
        auto *data = new QMimeData;
        if (file.mimeType.startsWith(QStringLiteral("image/")))
            data->setImageData(QImage(file.path));
        data->setUrls({QUrl::fromLocalFile(file.path)});
        QGuiApplication::clipboard()->setMimeData(data);
    };
    auto saveAs = [context, file] {
        saveSharedBytes(context, sharedFileBytes(file.path), QFileInfo(file.path).fileName());
    };
    QCoro::Task<> menu = showShareMenu(context, std::move(copy), std::move(saveAs), anchor);
    co_await std::move(menu);
}

QCoro::Task<> ShareLayer::shareText(QPointer<QWidget> context, QString text, QString subject,
                                    std::optional<QRect> anchor)
{
    auto copy = [text] { QGuiApplication::clipboard()->setText(text); };
    auto saveAs = [context, text, subject] {
        const QString name = subject.trimmed().isEmpty() ? QStringLiteral("shared") : subject.trimmed();
        saveSharedBytes(context, text.toUtf8(), name + QStringLiteral(".txt"));
    };
    QCoro::Task<> menu = showShareMenu(context, std::move(copy), std::move(saveAs), anchor);
    co_await std::move(menu);
}

ShareLayer &ShareLayer::current()
{
    static ShareLayer desktop;
    return gShareLayerOverride ? *gShareLayerOverride : desktop;
}

void ShareLayer::setCurrentForTesting(ShareLayer *layer) { gShareLayerOverride = layer; }

} // namespace lectorio
