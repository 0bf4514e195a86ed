#pragma once

// The cards of the walk's hymn, commentary and quote stops, and the round
// portrait of the commentary stop.

#include "features/devotional/application/devotional_walk_providers.h"
#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"

#include <QPointer>
#include <QWidget>

namespace lectorio {

class KitText;

class DevotionalCommentaryAvatar;

// A 44 px round portrait: built-in assets and files inside the program's own
// folders, remote portraits over https only; the person placeholder otherwise.
class DevotionalWalkPortrait final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalWalkPortrait(const std::optional<QString> &path, QWidget *parent = nullptr);
    [[nodiscard]] bool showsPlaceholder() const;

private:
    DevotionalCommentaryAvatar *_avatar;
};

// The hymn of the day on the hymn list card; a tap toggles it when it is the
// current track, else starts it (or opens its sheet-music reader).
class DevotionalHymnStop final : public QWidget {
    Q_OBJECT
public:
    DevotionalHymnStop(DevotionalDayHymn hymn, const HymnCardServices &services, QWidget *parent = nullptr);
    [[nodiscard]] const DevotionalDayHymn &hymn() const { return _hymn; }
    void tap();

private:
    DevotionalDayHymn _hymn;
    QPointer<HymnAudioPlaybackStore> _player;
    QPointer<Router> _router;
};

// A commentator on the day's verse; a tap opens the verse sheet.
class DevotionalCommentaryStop final : public QWidget {
    Q_OBJECT
public:
    DevotionalCommentaryStop(DevotionalCommentary commentary, DevotionalAnchor anchor,
                             DevotionalScriptureServices services, QWidget *parent = nullptr);
    [[nodiscard]] KitText *excerpt() const { return _excerpt; }
    [[nodiscard]] DevotionalWalkPortrait *portrait() const { return _portrait; }
    void tap();

private:
    DevotionalAnchor _anchor;
    DevotionalScriptureServices _services;
    KitText *_excerpt;
    DevotionalWalkPortrait *_portrait;
    bool _opening = false;
};

// The pull quote of the letter of the day; a tap opens the letter.
class DevotionalQuoteStop final : public QWidget {
    Q_OBJECT
public:
    DevotionalQuoteStop(DevotionalQuote quote, Router *router, QWidget *parent = nullptr);
    // The short title (else the title), with " · <year>" when the letter has one.
    [[nodiscard]] static QString titleLine(const Letter &letter);
    // "/letters/<id>", the id one encoded path segment.
    [[nodiscard]] static QString letterLocation(const Letter &letter);
    void tap();

private:
    DevotionalQuote _quote;
    QPointer<Router> _router;
};

} // namespace lectorio
