/*
 * Builds the trivia settings sheet, whose controls write each tap straight to one of three stores,
 * with no confirm step. The stores' changed signals lead back to the controls, so a value changed
 * elsewhere shows up in an open sheet too. The coroutine at the end wraps the controls in a scroll
 * area sized by its content, shows them and finishes when the sheet is closed.
 */
#include "features/paths/presentation/widgets/trivia_settings_sheet.h"

#include "features/living_scene/application/living_scene_settings.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/application/trivia_settings.h"
#include "services/audio/quiz_sfx.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kTriviaSheetSidePadding = 20;

// The chips appear in this order.
const QList<TriviaLevel> kTriviaSheetLevels = {TriviaLevel::easy, TriviaLevel::medium, TriviaLevel::hard,
                                               TriviaLevel::any, TriviaLevel::ramp};

// A caption over its chips, with the settings rows' hairline under it.
class TriviaChipsRow final : public QWidget {
public:
    // Both widgets are made without a parent; adding them to the layout hands them to this row,
    // which then deletes them.
    TriviaChipsRow(const QString &caption, QWidget *chips)
    {
        auto *layout = paddedColumn(this, QMargins(0, 12, 0, 14), 10);
        layout->addWidget(new KitText(caption, {.font = kitFont(13, QFont::DemiBold), .colour = &AppColors::textSecondary}));
        layout->addWidget(chips);
    }

protected:
    void paintEvent(QPaintEvent *) override { paintSettingsRowLine(*this); }
};

// Scrolls only when the window is shorter than the content; else as tall as it.
class TriviaSheetScroll final : public QScrollArea {
public:
    TriviaSheetScroll() { makePlainVerticalScroll(*this); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Passes the question on to the content, so that a parent layout can give the scroll area
    // exactly the height the wrapped text needs. Before setWidget there is no content and the
    // answer is 0.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return widget() ? widget()->heightForWidth(width) : 0;
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The height is worked out for the width the area has now, not for the hinted one, so the
        // hint changes as the area is resized.
        return widget() ? QSize(widget()->sizeHint().width(), heightForWidth(width())) : QScrollArea::sizeHint();
    }
};

} // namespace

// A null member falls back to the process-wide store, each on its own, so a caller can replace
// just one. The stores are not owned and must outlive this widget.
TriviaSettingsControls::TriviaSettingsControls(Sources sources, QWidget *parent)
    : QWidget(parent), _settings(sources.settings ? sources.settings : &TriviaSettings::instance()),
      _sounds(sources.sounds ? sources.sounds : &QuizSfx::instance()),
      _scenes(sources.scenes ? sources.scenes : &LivingSceneSettings::instance())
{
    setObjectName(QStringLiteral("TriviaSettingsControls"));
    // Loading is asked for before any control is made, since each control takes its first value
    // from its store on construction.
    _settings->load();
    _sounds->load();
    _scenes->load();
    auto *rows = flushColumn(this, 0);

    // A local copy of the pointer lets the callbacks capture the store itself rather than this
    // widget.
    TriviaSettings *settings = _settings;
    _levels = new TriviaChoiceChips<TriviaLevel>(
            kTriviaSheetLevels, settings->level(), [](const TriviaLevel &level) { return triviaLevelLabel(level); },
            [settings](const TriviaLevel &level) { settings->setLevel(level); });
    rows->addWidget(new TriviaChipsRow(QStringLiteral("Difficulty"), _levels));
    _counts = new TriviaChoiceChips<int>(
            TriviaSettings::kCounts, settings->count(), [](const int &count) { return triviaChapterCountLabel(count); },
            [settings](const int &count) { settings->setCount(count); });
    rows->addWidget(new TriviaChipsRow(QStringLiteral("Questions per chapter"), _counts));

    auto *note = new KitText(QStringLiteral("Applies to every chapter round on the map."),
                             {.font = kitFont(13), .colour = &AppColors::textMuted});
    note->setObjectName(QStringLiteral("TriviaSettingsNote"));
    rows->addSpacing(12);
    rows->addWidget(note);
    rows->addSpacing(8);
    // Has to come before the connections, whose handlers use _sound and _motion without a null
    // check.
    buildSwitches(*rows);

    // The pills follow the settings in place, so their fill moves.
    connect(_settings, &TriviaSettings::changed, this, [this] {
        // The handler is not told which value moved, so it reads both again. With this as the
        // context object, the connection ends with the widget while the store lives on.
        _levels->setSelected(_settings->level());
        _counts->setSelected(_settings->count());
    });
    // The switches too: a tap lands on the row it was aimed at and the keys stay on it.
    connect(_sounds, &QuizSfx::changed, this, [this] { _sound->setValue(_sounds->enabled()); });
    connect(_scenes, &LivingSceneSettings::changed, this, [this] { _motion->setValue(_scenes->motionEnabled()); });
}

// Fills _sound and _motion and appends their rows below the note; meant for a single call from the
// constructor, as a second one would add the rows twice.
void TriviaSettingsControls::buildSwitches(QVBoxLayout &rows)
{
    QuizSfx *sounds = _sounds;
    _sound = new SettingsSwitchRow(QStringLiteral("Sound effects"), sounds->enabled(),
                                   [sounds](bool on) { sounds->setEnabled(on); });
    rows.addWidget(_sound);
    LivingSceneSettings *scenes = _scenes;
    _motion = new SettingsSwitchRow(QStringLiteral("Animate scene backgrounds"), scenes->motionEnabled(),
                                    [scenes](bool on) { scenes->setMotionEnabled(on); });
    rows.addWidget(_motion);
}

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle once it suspends. The stores behind the pointers must last until the
// sheet is closed.
QCoro::Task<> showTriviaSettingsSheet(QPointer<QWidget> context, TriviaSettingsSources sources)
{
    // Captures the sources by copy, so the builder does not depend on this frame's variables.
    auto builder = [sources](ModalSheet &) -> QWidget * {
        auto *scroll = new TriviaSheetScroll();
        auto *body = new QWidget();
        body->setObjectName(QStringLiteral("TriviaSettingsSheet"));
        auto *column = paddedColumn(body, QMargins(kTriviaSheetSidePadding, 4, kTriviaSheetSidePadding, 24), 4);
        auto *heading = new KitText(QStringLiteral("Bible trivia settings"),
                                    {.font = kitFont(20, QFont::Bold), .colour = &AppColors::text});
        heading->setObjectName(QStringLiteral("TriviaSettingsHeading"));
        column->addWidget(heading);
        column->addWidget(new TriviaSettingsControls(sources));
        // Comes after the column is filled: QScrollArea expects the widget's layout to be in place
        // when it takes the widget over.
        scroll->setWidget(body);
        // The sheet's surface shows through; setWidget would fill the body with the window colour.
        body->setAutoFillBackground(false);
        return scroll;
    };
    // The sheet's result is dropped, since each choice has already gone to its store by the time
    // it closes.
    auto sheet = showModalBottomSheet(context, builder);
    (void)co_await std::move(sheet);
}

} // namespace lectorio
