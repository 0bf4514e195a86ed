#pragma once

// What the composer tests answer in place of the platform: the picture
// library (a folder, with access and its request scripted) and the share
// sheet (which records what it was handed).

#include "platform/picture_gallery.h"
#include "shared/desktop/share_layer.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"

#include <QTest>

#include <stdexcept>

namespace lectorio::test {

class ScriptedPictureGallery final : public PictureGallery {
public:
    explicit ScriptedPictureGallery(QString folder) : folder(std::move(folder)) {}

    bool hasLibrary() override { return library && folder.hasLibrary(); }
    QCoro::Task<bool> hasAccess() override
    {
        if (accessUnknown)
            throw std::runtime_error("the library did not answer");
        co_return access;
    }
    QCoro::Task<bool> requestAccess() override
    {
        ++requests;
        co_return grantOnRequest;
    }
    bool addPng(const QByteArray &bytes, const QString &name) override { return writable && folder.addPng(bytes, name); }
    QString placeName() const override { return folder.placeName(); }

    FolderPictureGallery folder;
    bool library = true;
    // False: the folder refuses the write.
    bool writable = true;
    bool access = true;
    bool accessUnknown = false;
    bool grantOnRequest = true;
    int requests = 0;
};

class RecordingShareLayer final : public ShareLayer {
public:
    QCoro::Task<> shareFiles(QPointer<QWidget>, QList<SharedFile> shared, QString sharedSubject,
                             std::optional<QRect> sharedAnchor) override
    {
        files = shared;
        subject = sharedSubject;
        anchor = sharedAnchor;
        ++sheets;
        co_return;
    }
    QCoro::Task<> shareText(QPointer<QWidget>, QString sharedText, QString sharedSubject,
                            std::optional<QRect> sharedAnchor) override
    {
        text = sharedText;
        subject = sharedSubject;
        anchor = sharedAnchor;
        ++sheets;
        co_return;
    }

    QList<SharedFile> files;
    QString text;
    QString subject;
    std::optional<QRect> anchor;
    int sheets = 0;
};

// The message of the snack bar over the window, empty when none shows.
inline QString shownSnackMessage(QWidget *context)
{
    SnackBar *bar = SnackBar::shownOver(context);
    return bar ? bar->message() : QString();
}

// Taps an action of the photo-access explainer; false when it did not show.
inline bool answerPhotoExplainer(QWidget &window, const QString &answer)
{
    if (!QTest::qWaitFor([&window] { return shownWidgetOf<AlertDialogPanel>(window) != nullptr; }, 5000))
        return false;
    AlertDialogPanel *alert = shownWidgetOf<AlertDialogPanel>(window);
    if (alert->title() != QStringLiteral("Save to your photos") || alert->icon() != QStringLiteral("photo_library")
        || !alert->action(answer))
        return false;
    tap(alert->action(answer));
    return QTest::qWaitFor([&window] { return !shownWidgetOf<AlertDialogPanel>(window); }, 5000);
}

} // namespace lectorio::test
