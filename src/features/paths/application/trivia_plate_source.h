#pragma once

// Where the trivia journey views take their illustration plates from: the
// program's plate index, or a test's hand-made rows.

#include "models/commentary/plate_entry.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;

namespace lectorio {

class TriviaPlateSource {
public:
    virtual ~TriviaPlateSource() = default;

    [[nodiscard]] virtual bool holdsPlates() const = 0;
    // The chapter's plates, best first.
    [[nodiscard]] virtual QList<PlateEntry> forChapter(const QString &bookId, int chapter) const = 0;
    // The asset path of the plate's thumbnail image.
    [[nodiscard]] virtual QString thumbnailAsset(const PlateEntry &plate) const { return plate.thumbAsset(); }
    // Opens the plate viewer over the context's window on the plate.
    virtual void openViewer(QObject *context, const PlateEntry &plate) const = 0;
};

// The program's source over the shared plate index. The viewer is the one
// the plates feature installs; without one a plate opens nothing.
class ProgramTriviaPlates final : public TriviaPlateSource {
public:
    using ViewerOpener = std::function<void(QObject *context, const PlateEntry &plate)>;

    [[nodiscard]] static ProgramTriviaPlates &instance();

    [[nodiscard]] bool holdsPlates() const override;
    [[nodiscard]] QList<PlateEntry> forChapter(const QString &bookId, int chapter) const override;
    void openViewer(QObject *context, const PlateEntry &plate) const override;

    static void setViewerOpener(ViewerOpener opener);

private:
    ProgramTriviaPlates() = default;
};

} // namespace lectorio
