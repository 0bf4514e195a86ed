#pragma once

// The catalogue's hymns for the verse while the device is online, each a
// hymn row that plays or pauses the hymn; offline, or when the catalogue has
// none, the "nothing mapped" note when asked for, else nothing. What it
// loaded is kept by the sheet (VerseOnlineSources).

#include "features/verse_sheet/application/verse_online_sources.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace lectorio {

class ConnectivityStore;
class HymnAudioPlaybackStore;
class Router;

struct OnlineSectionServices {
    QPointer<ConnectivityStore> connectivity;
    QPointer<HymnAudioPlaybackStore> player;
    QPointer<Router> router;
};

class OnlineHymnsForVerseSection final : public QWidget {
    Q_OBJECT
public:
    OnlineHymnsForVerseSection(QString bookId, int chapter, int verse, bool showOverview, VerseOnlineSources &sources,
                               OnlineSectionServices services, QWidget *parent = nullptr);

    // False when it shows nothing at all.
    [[nodiscard]] bool hasContent() const { return _shown != nullptr; }
    [[nodiscard]] QList<QWidget *> rows() const;

private:
    void rebuild();

    QString _bookId;
    int _chapter;
    int _verse;
    bool _showOverview;
    QPointer<VerseOnlineSources> _sources;
    OnlineSectionServices _services;
    QVBoxLayout *_column;
    QWidget *_shown = nullptr;
};

} // namespace lectorio
