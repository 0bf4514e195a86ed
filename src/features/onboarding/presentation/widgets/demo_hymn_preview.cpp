/*
 * Shows a loading ring first and replaces it, one turn of the event loop later, with the score
 * player or a failure notice. The player and its hymn preferences work on a preference store in
 * memory that belongs to this widget, which sets the order of both construction and destruction.
 */
#include "features/onboarding/presentation/widgets/demo_hymn_preview.h"

#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "platform/audio_queue_player.h"
#include "platform/preference_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <variant>

namespace lectorio {

// _scratch is opened before _preferences, which is built on it.
DemoHymnPreview::DemoHymnPreview(QWidget *parent)
    : QWidget(parent), _scratch(PreferenceStore::open(QStringLiteral(":memory:"))),
      _preferences(new HymnPreferencesStore(this, _scratch.get())), _ring(new LoadingRing(nullptr, 20, 2))
{
    setObjectName(QStringLiteral("DemoHymnPreview"));
    setFixedHeight(kHeight);
    auto *column = flushColumn(this);
    column->addWidget(_ring, 0, Qt::AlignCenter);
    // Once, after the first frame shows the ring.
    QTimer::singleShot(0, this, [self = QPointer(this)] {
        if (self)
            self->_load();
    });
}

// The player and the hymn store go first, with the scratch store they write to.
DemoHymnPreview::~DemoHymnPreview()
{
    // Left to QWidget's destructor, these children would be deleted after the _scratch member is
    // already gone. The player goes first because it was given the preferences; deleting it is
    // harmless while it is still null.
    delete _player;
    delete _preferences;
}

void DemoHymnPreview::_load()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Taken out of the layout at once, as the ring itself is deleted later and would otherwise
    // still hold its place. From here on loading() goes by _player and _failure.
    column->removeWidget(_ring);
    discardWidgetLater(_ring);
    const std::variant<HymnSampleScore, QString> loaded = HymnScoreDemoScreen::_load();
    // A string in place of a score means failure; its text is not shown, a fixed message is.
    if (std::holds_alternative<QString>(loaded)) {
        _failure = new KitText(QStringLiteral("Could not load the sample score."),
                               {.font = kitFont(12), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
        _failure->setObjectName(QStringLiteral("DemoHymnPreviewMessage"));
        column->addWidget(_failure, 0, Qt::AlignCenter);
        return;
    }
    const HymnSampleScore &sample = std::get<HymnSampleScore>(loaded);
    _player = new HymnScorePlayerNative(
        {.svg = sample.svg,
         .map = sample.map,
         .lyrics = std::nullopt,
         .sources = {{QStringLiteral("Piano"), HymnScoreDemoScreen::playableAsset(QStringLiteral("hymns/sample/tismid_piano.mp3"))},
                     {QStringLiteral("Organ"), HymnScoreDemoScreen::playableAsset(QStringLiteral("hymns/sample/tismid_organ.mp3"))}},
         .passes = 3,
         .lyricsShown = false,
         .lyricsToggle = false,
         .fullscreen = false,
         .autoplay = false},
        *_preferences, nullptr, _scratch.get());
    // Adding the player to the layout also makes it a child of this widget.
    column->addWidget(_player, 1);
}

} // namespace lectorio
