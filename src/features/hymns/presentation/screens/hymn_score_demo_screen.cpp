/*
 * Plays a built-in sample hymn in the score player, under a header that disappears in full-screen
 * mode. The constructor puts up a loading ring and defers _showSample(), which clears the area and
 * fills it with either the player or an error text. Full screen is switched in
 * _toggleFullscreen(), while the callback given to HymnSheetFullscreen adapts the header, margins
 * and player to the new state. The sidebar's forced hiding lives in a shared store, so the
 * destructor has to undo it.
 */
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"

#include "config/app_paths.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/hymns/presentation/widgets/hymn_sheet_fullscreen.h"
#include "platform/audio_queue_player.h"
#include "shared/navigation/router.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace lectorio {

namespace {


// Returns nullopt when the file cannot be opened; a file that opens but is empty gives an empty
// string instead.
std::optional<QString> sampleAssetText(const QString &relative)
{
    QFile file(assetPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QFont italicSampleFont()
{
    QFont font = kitFont(14, 500);
    font.setItalic(true);
    return font;
}

QWidget *sampleDemoHeader(std::function<void()> onClose)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("HymnScoreDemoHeader"));
    auto *column = paddedColumn(header, QMargins(12, 8, 12, 4), 8);
    auto *top = new QHBoxLayout;
    auto *close = new PaintedIconButton(QSize(40, 40), {.icon = QStringLiteral("close"), .iconColour = AppColors::text()},
                                        std::move(onClose));
    close->setObjectName(QStringLiteral("HymnScoreDemoClose"));
    close->setTip(QStringLiteral("Close"));
    top->addWidget(close);
    top->addWidget(new KitText(HymnScoreDemoScreen::kTitle,
                               {.font = kitFont(18, 800), .wrap = false, .alignment = Qt::AlignCenter}),
                   1);
    // Balances the 40-pixel close button on the left, so that the title is centred on the whole
    // row and not just on the space beside the button.
    top->addSpacing(40);
    column->addLayout(top);
    auto *about = paddedRow(nullptr, QMargins(6, 0, 6, 0), 12);
    about->addWidget(new KitIcon(QStringLiteral("church"), 28, &AppColors::primary), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(
        new KitText(QLatin1Char('"') + HymnScoreDemoScreen::kFirstLine + QLatin1Char('"'), {.font = italicSampleFont()}));
    lines->addWidget(
        new KitText(HymnScoreDemoScreen::kCredit, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    about->addLayout(lines, 1);
    column->addLayout(about);
    return header;
}

} // namespace

const QString HymnScoreDemoScreen::kTitle = QStringLiteral("'Tis Midnight, and on Olive's Brow");
const QString HymnScoreDemoScreen::kFirstLine =
    QStringLiteral("’Tis midnight, and on Olive’s brow the star is dimmed that lately shone");
const QString HymnScoreDemoScreen::kCredit = QStringLiteral("William B. Tappan · 1822 · Meter L.M.");

// Members are initialised in declaration order, so _area must stay declared before _areaColumn,
// which is built as its layout.
HymnScoreDemoScreen::HymnScoreDemoScreen(bool autoplay, Router &router, HymnPreferencesStore &preferences,
                                         DesktopSidebarStore &sidebar, PlayerFactory players, QWidget *parent)
    : QWidget(parent), _router(router), _preferences(&preferences), _sidebar(&sidebar), _players(std::move(players)),
      _autoplay(autoplay), _area(new QWidget), _areaColumn(new QVBoxLayout(_area))
{
    setObjectName(QStringLiteral("HymnScoreDemoScreen"));
    setFocusPolicy(Qt::StrongFocus);
    fillBackground(*this, AppColors::scaffold());
    const QPointer<HymnScoreDemoScreen> self(this);
    _header = sampleDemoHeader([self] { if (self) self->_close(); });
    // The callback reads _fullscreen, which is assigned only once this constructor call returns,
    // so it must not run during that call. _player is still null until the sample has loaded,
    // hence the check before passing the state on.
    _fullscreen = new HymnSheetFullscreen(this, [self] {
        if (!self)
            return;
        const bool on = self->_fullscreen->fullscreen();
        self->_header->setVisible(!on);
        self->_areaColumn->setContentsMargins(on ? 4 : 16, on ? 4 : 8, on ? 4 : 16, on ? 4 : 16);
        if (self->_player)
            self->_player->setFullscreen(on);
    });
    auto *column = flushColumn(this, 0);
    column->addWidget(_header);
    column->addWidget(_area, 1);
    _areaColumn->setContentsMargins(16, 8, 16, 16);
    _areaColumn->addWidget(new LoadingRing(), 0, Qt::AlignCenter);
    deferCall(this, [self] {
        if (self)
            self->_showSample();
    });
}

// Leaving the page while in full screen would otherwise keep the sidebar hidden on the next pages.
// The flag limits this to a hiding that this screen asked for.
HymnScoreDemoScreen::~HymnScoreDemoScreen()
{
    if (_sidebarHidden && _sidebar)
        _sidebar->setForceHidden(false);
}

// The score is read before the map, so if both are unusable the score's message is the one
// returned.
std::variant<HymnSampleScore, QString> HymnScoreDemoScreen::_load()
{
    const std::optional<QString> svg = sampleAssetText(QStringLiteral("hymns/sample/tismid.svg"));
    if (!svg)
        return QStringLiteral("sample score could not be read");
    const std::optional<HymnScoreMap> map =
        _parseScoreMap(sampleAssetText(QStringLiteral("hymns/sample/tismid.scoremap.json")));
    if (!map)
        return QStringLiteral("sample score-map failed to parse");
    return HymnSampleScore{*svg, *map};
}

QList<QPair<QString, QUrl>> HymnScoreDemoScreen::sampleRecordings()
{
    return {{QStringLiteral("Piano"), playableAsset(QStringLiteral("hymns/sample/tismid_piano.mp3"))},
            {QStringLiteral("Organ"), playableAsset(QStringLiteral("hymns/sample/tismid_organ.mp3"))}};
}

QUrl HymnScoreDemoScreen::playableAsset(const QString &relative)
{
    const QString path = assetPath(relative);
    // A path that starts with a colon names a Qt resource, which Qt's own file classes can read
    // but which is no file on disk. Other paths are already real files and are used in place.
    if (!path.startsWith(QLatin1Char(':')))
        return QUrl::fromLocalFile(path);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The copy keeps the asset's file name without its folders: hymns/sample/tismid_piano.mp3
    // becomes lectorio-tismid_piano.mp3. Assets copied this way therefore need distinct file
    // names, and a copy that is already there is used again.
    const QString copy = QDir(folder).filePath(QStringLiteral("lectorio-") + QFileInfo(relative).fileName());
    if (!QFileInfo::exists(copy))
        QFile::copy(path, copy);
    return QUrl::fromLocalFile(copy);
}

void HymnScoreDemoScreen::_showSample()
{
    // takeAt() hands over the layout item, and deleting an item does not delete the widget it
    // holds, so both are deleted here. This also removes the loading ring.
    while (QLayoutItem *item = _areaColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::variant<HymnSampleScore, QString> loaded = _load();
    if (const QString *error = std::get_if<QString>(&loaded)) {
        auto *text = new KitText(QStringLiteral("Could not load the sample score.\n") + *error,
                                 {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignCenter});
        text->setObjectName(QStringLiteral("HymnScoreDemoError"));
        _error = text;
        _areaColumn->addWidget(text, 1);
        return;
    }
    // The store is held by a guarded pointer and this method runs deferred, so it may be gone by
    // now. The player needs a reference to it, and without one the area stays empty.
    if (!_preferences)
        return;
    const HymnSampleScore &sample = std::get<HymnSampleScore>(loaded);
    const QPointer<HymnScoreDemoScreen> self(this);
    // The current full-screen state is passed in because the callback in the constructor can only
    // inform a player that already exists. Without a factory the player gets a null audio player.
    _player = new HymnScorePlayerNative(
        {.svg = sample.svg,
         .map = sample.map,
         .sources = sampleRecordings(),
         .passes = 3,
         .lyricsShown = true,
         .lyricsToggle = true,
         .onToggleFullscreen = [self] { if (self) self->_toggleFullscreen(); },
         .fullscreen = fullscreen(),
         .autoplay = _autoplay},
        *_preferences, _players ? _players() : nullptr);
    _areaColumn->addWidget(_player, 1);
}

bool HymnScoreDemoScreen::fullscreen() const { return _fullscreen->fullscreen(); }

void HymnScoreDemoScreen::_toggleFullscreen()
{
    const bool on = !fullscreen();
    // Recorded together with the store's change, so the destructor knows whether there is a hiding
    // to take back.
    if (_sidebar) {
        _sidebar->setForceHidden(on);
        _sidebarHidden = on;
    }
    // A zoom above 1.0 does not outlast full screen: 1.5 goes back to 1.0 on leaving, while 0.8 is
    // kept.
    if (!on && _preferences && _preferences->scoreZoom() > 1.0)
        startDetached(_preferences->setScoreZoom(1.0));
    _fullscreen->setFullscreen(on);
    // Moves keyboard focus to the screen so that Escape arrives in keyPressEvent().
    if (on)
        setFocus();
}

QString HymnScoreDemoScreen::errorText() const
{
    // The cast gives null for a null _error, so this covers the time before loading and a
    // successful load as well.
    if (auto *text = qobject_cast<KitText *>(_error))
        return text->text();
    return {};
}

void HymnScoreDemoScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed only in full screen; otherwise it goes to the base class like other keys,
    // and a parent can still react to it.
    if (event->key() == Qt::Key_Escape && fullscreen()) {
        _toggleFullscreen();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HymnScoreDemoScreen::_close()
{
    // With no page beneath to return to, closing leads to the hymns page instead.
    if (_router.canPop())
        _router.pop();
    else
        _router.go(QStringLiteral("/hymns"));
}

} // namespace lectorio
