/*
 * Connects the trivia maps to the program's shared plate index and to a viewer supplied from
 * outside. Plate queries go straight to the index on each call, so nothing is cached here. The
 * viewer callback is shared by the whole program and has to be set before opening a plate has any
 * effect.
 */
#include "features/paths/application/trivia_plate_source.h"

#include "features/plates/application/plate_index.h"

namespace lectorio {

namespace {

ProgramTriviaPlates::ViewerOpener &triviaPlateViewerOpener()
{
    static ProgramTriviaPlates::ViewerOpener opener;
    return opener;
}

} // namespace

ProgramTriviaPlates &ProgramTriviaPlates::instance()
{
    static ProgramTriviaPlates source;
    return source;
}

bool ProgramTriviaPlates::holdsPlates() const { return PlateIndex::instance().isLoaded(); }

QList<PlateEntry> ProgramTriviaPlates::forChapter(const QString &bookId, int chapter) const
{
    return PlateIndex::instance().forChapter(bookId, chapter);
}

void ProgramTriviaPlates::openViewer(QObject *context, const PlateEntry &plate) const
{
    // Without an opener the request is silently dropped; setting an empty one turns viewing off
    // again.
    if (const ViewerOpener &opener = triviaPlateViewerOpener())
        opener(context, plate);
}

void ProgramTriviaPlates::setViewerOpener(ViewerOpener opener) { triviaPlateViewerOpener() = std::move(opener); }

} // namespace lectorio
