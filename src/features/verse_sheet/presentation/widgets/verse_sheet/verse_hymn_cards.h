#pragma once

// The cards of the verse sheet's Hymns tab: a hymn the user linked, a hymn
// the installed hymnals map to the verse (with its hymnal, tradition and
// psalm pills, play buttons and listening links), the AI-choir play button,
// and the note shown when nothing is mapped.

#include "features/verse_sheet/application/verse_hymn_lookup.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/hymn_instrument_play_button.h"
#include "models/study/personal_hymn_ref.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_source_pills.h"

#include <QWidget>

namespace lectorio {

class HymnAudioPlaybackStore;

// Opens a listening link in the browser: only http and https addresses; anything else does nothing.
void launchHymnLink(const QString &url);

// The hymnal (or "?") with the hymn's number, and the tune.
class HymnAppearancePill final : public QWidget {
    Q_OBJECT
public:
    explicit HymnAppearancePill(const HymnLookupResult &result, QWidget *parent = nullptr);
    [[nodiscard]] const QString &hymnalText() const { return _hymnal; }
    [[nodiscard]] const QString &tuneText() const { return _tune; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _hymnal;
    QString _tune;
    QSize _hint;
};

// A raised pill in the platform's colour that opens the link.
class HymnLinkButton final : public TapSurface {
    Q_OBJECT
public:
    explicit HymnLinkButton(HymnExternalLink link, QWidget *parent = nullptr);
    [[nodiscard]] const HymnExternalLink &link() const { return _link; }
    [[nodiscard]] QString label() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HymnExternalLink _link;
    QSize _hint;
};

// The hymnal recording sung by the AI choir, played under the hymn's id.
class HymnPlayButton final : public HymnPlayPill {
    Q_OBJECT
public:
    HymnPlayButton(HymnTrack track, HymnAudioPlaybackStore &player, QWidget *parent = nullptr);
    [[nodiscard]] const HymnTrack &track() const { return _track; }

protected:
    void start(HymnAudioPlaybackStore &player) override;

private:
    HymnTrack _track;
};

class PersonalHymnCard final : public QWidget {
    Q_OBJECT
public:
    PersonalHymnCard(const Hymn &hymn, const PersonalHymnRef &ref, QWidget *parent = nullptr);
};

// One hymn with all its appearances covering the verse.
class HymnLookupCard final : public QWidget {
    Q_OBJECT
public:
    HymnLookupCard(const QList<HymnLookupResult> &results, HymnAudioPlaybackStore &player, QWidget *parent = nullptr);

    [[nodiscard]] QList<HymnAppearancePill *> appearancePills() const;
    [[nodiscard]] QList<VerseTraditionPill *> traditionPills() const;
    // "Psalm N", or null.
    [[nodiscard]] QWidget *psalmPill() const { return _psalm; }
    [[nodiscard]] HymnPlayButton *choirButton() const { return _choir; }
    [[nodiscard]] HymnInstrumentPlayButton *instrumentButton() const { return _instrument; }
    [[nodiscard]] QList<HymnLinkButton *> linkButtons() const;
    [[nodiscard]] QString scriptureLine() const { return _scripture; }

private:
    QWidget *_psalm = nullptr;
    HymnPlayButton *_choir = nullptr;
    HymnInstrumentPlayButton *_instrument = nullptr;
    QString _scripture;
};

// "No bundled hymns mapped to this verse yet".
class MagisterialHymnalsOverview final : public QWidget {
    Q_OBJECT
public:
    explicit MagisterialHymnalsOverview(QWidget *parent = nullptr);
};

} // namespace lectorio
