/*
 * Chooses one of three bodies in the constructor and keeps it, so at most one of _score and
 * _lyrics is set and both stay null for the placeholder. Later changes of verse or lyrics are
 * passed to the score view and do nothing when another body was chosen.
 */
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"

#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {

// The body is returned without a parent, so the caller has to place it in a layout or delete it.
// The equal stretches above and below keep the icon and the text in the vertical middle.
QWidget *hymnScoreNotYetBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("HymnScoreNotYet"));
    auto *column = new QVBoxLayout(body);
    column->addStretch(1);
    column->addWidget(new KitIcon(QStringLiteral("music_off"), 40, &AppColors::textMuted), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(new KitText(QStringLiteral("Score and audio have not been rendered for this hymn yet."),
                                  {.font = kitFont(14), .colour = &AppColors::textMuted,
                                   .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addStretch(1);
    return body;
}

// The map is tested before its lists are read. A map with systems but no cursor points is turned
// down as well, since there would be no position to follow.
bool hymnScoreIsFollowable(const std::optional<QString> &svg, const std::optional<HymnScoreMap> &map)
{
    return svg && map && !map->systems.isEmpty() && !map->cursor.isEmpty();
}

HymnScorePlayerContent::HymnScorePlayerContent(const std::optional<QString> &svg, const std::optional<HymnScoreMap> &map,
                                               const std::optional<QString> &lyrics, HymnScoreFraction *fraction,
                                               int verse, bool lyricsShown, HymnPreferencesStore *preferences,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HymnScorePlayerContent"));
    auto *column = flushColumn(this);
    // This test also guards the dereferences of svg and map just below. The colours are read once
    // here and handed to the view with its starting verse and lyrics state.
    if (hymnScoreIsFollowable(svg, map)) {
        _score = new HymnScoreView(*svg, *map, fraction,
                                   {.verse = verse,
                                    .ink = AppColors::text(),
                                    .accent = AppColors::primary(),
                                    .lyricsShown = lyricsShown,
                                    .background = AppColors::surface()},
                                   preferences);
        column->addWidget(_score);
    } else if (lyrics && !lyrics->trimmed().isEmpty()) {
        // Words made up of white space count as missing and lead to the placeholder; otherwise the
        // text is passed on untrimmed.
        _lyrics = new HymnLyricsView(*lyrics, std::nullopt);
        column->addWidget(_lyrics);
    } else {
        column->addWidget(hymnScoreNotYetBody());
    }
}

void HymnScorePlayerContent::setVerse(int verse)
{
    if (_score)
        _score->setVerse(verse);
}

void HymnScorePlayerContent::setLyricsShown(bool shown)
{
    if (_score)
        _score->setLyricsShown(shown);
}

} // namespace lectorio
