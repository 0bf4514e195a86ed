#pragma once

// The picture library the program saves cards into. On the desktop it is the
// user's Pictures folder: access is granted whenever the folder exists or can
// be made, so the permission steps answer at once there.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class PictureGallery {
public:
    virtual ~PictureGallery() = default;

    // True when there is a library the program could write to.
    [[nodiscard]] virtual bool hasLibrary() = 0;
    // Whether the program may add pictures already; throws when it cannot tell.
    [[nodiscard]] virtual QCoro::Task<bool> hasAccess() = 0;
    // Asks the user; throws when the request itself fails.
    [[nodiscard]] virtual QCoro::Task<bool> requestAccess() = 0;
    // Adds a PNG under the name (no extension); false when it could not be written.
    [[nodiscard]] virtual bool addPng(const QByteArray &bytes, const QString &name) = 0;
    // Where the pictures land, as the user would look for them ("~/Pictures").
    [[nodiscard]] virtual QString placeName() const = 0;

    // The Pictures folder unless a test set its own (null restores it).
    [[nodiscard]] static PictureGallery &current();
    static void setCurrentForTesting(PictureGallery *gallery);
};

// A folder as the library. A name in use takes the next free one
// ("name (2).png"), so an earlier picture is never replaced.
class FolderPictureGallery final : public PictureGallery {
public:
    // The platform's Pictures folder.
    FolderPictureGallery();
    explicit FolderPictureGallery(QString folder);

    [[nodiscard]] bool hasLibrary() override;
    [[nodiscard]] QCoro::Task<bool> hasAccess() override;
    [[nodiscard]] QCoro::Task<bool> requestAccess() override;
    [[nodiscard]] bool addPng(const QByteArray &bytes, const QString &name) override;
    [[nodiscard]] QString placeName() const override;

    [[nodiscard]] const QString &folder() const { return _folder; }
    // The path a picture of that name would take now.
    [[nodiscard]] QString freePathFor(const QString &name) const;

private:
    QString _folder;
};

} // namespace lectorio
