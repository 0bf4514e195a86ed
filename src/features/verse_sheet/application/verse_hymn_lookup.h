#pragma once

// How the verse sheet reads the built-in hymns matched to a verse: the
// results grouped by hymn, and for one hymn's card its traditions, the
// recordings it plays and their tracks, the listening links it shows and its
// Scripture line.

#include "services/hymns/playback/hymn_track.h"
#include "services/study/bible_study_store.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// One hymn's results, in the study store's order.
struct HymnLookupGroup final {
    QString hymnId;
    QList<HymnLookupResult> results;
};

// By hymn id, in first-seen order.
[[nodiscard]] QList<HymnLookupGroup> groupHymnLookups(const QList<HymnLookupResult> &results);

// The traditions of the results' hymnals, each once (exact text), in first-seen
// order; results without a hymnal or with an empty tradition give none.
[[nodiscard]] QStringList uniqueHymnTraditions(const QList<HymnLookupResult> &results);

// The hymnal's name and the tune's name joined by " · "; none when neither is there.
[[nodiscard]] std::optional<QString> hymnTrackSubtitle(const HymnLookupResult &result);

// "Psalms 23:1–6 · primary"; across chapters "John 3:16 – John 4:2 · allusion".
[[nodiscard]] QString formatHymnScriptureRange(const HymnScriptureRef &ref);

// Where a card's recordings come from: for each kind the first result that
// has one, else the first result (whose URL may then be empty).
struct HymnCardRecordings final {
    int choirSource = 0;
    QString choirUrl;
    int pianoSource = 0;
    QString pianoUrl;
    int organSource = 0;
    QString organUrl;

    [[nodiscard]] bool hasChoir() const { return !choirUrl.isEmpty(); }
    [[nodiscard]] bool hasInstrument() const { return !pianoUrl.isEmpty() || !organUrl.isEmpty(); }
};

// For a non-empty list of one hymn's results.
[[nodiscard]] HymnCardRecordings hymnCardRecordings(const QList<HymnLookupResult> &results);

// Instrument names and recordings in play order: "Piano", then "Organ", each only with a URL.
using HymnInstruments = QList<QPair<QString, QString>>;
[[nodiscard]] HymnInstruments hymnInstrumentsOf(const QString &pianoUrl, const QString &organUrl);

// The AI choir's rendering of the hymn, played under the hymn's own id.
[[nodiscard]] HymnTrack hymnChoirTrack(const Hymn &hymn, const QString &choirUrl, const std::optional<QString> &subtitle,
                                       const std::optional<QString> &artwork);

// The id of the instrument track of a hymn.
[[nodiscard]] QString hymnInstrumentTrackId(const QString &hymnId);
// The first instrument's recording with all of them to switch between, the first chosen.
[[nodiscard]] HymnTrack hymnInstrumentTrack(const QString &hymnId, const QString &title, const HymnInstruments &instruments,
                                            const std::optional<QString> &subtitle, const std::optional<QString> &artwork);

// The listening links in their order, without Hymnary's while an instrument recording plays on the card.
[[nodiscard]] QList<HymnExternalLink> shownHymnLinks(const QList<HymnExternalLink> &links, bool instrumentShown);

// "1 hymn matched for this verse", "2 hymns matched for this verse".
[[nodiscard]] QString hymnMatchCountLine(int hymns);

} // namespace lectorio
