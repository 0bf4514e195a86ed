/*
 * Builds the reading settings page and keeps it in step with three stores: reading, hymns and
 * translation. A user's change goes from a control's handler into a store, whose changed() signal
 * runs refresh(), which reads the values back into the rows. Handlers guard their stores with
 * QPointer, while refresh() and valueOf() work on the rows the constructor made. The sliders are
 * silenced during refresh(), because their signals would otherwise write back to the stores.
 */
#include "features/settings/presentation/screens/settings_reading_screen.h"

#include "constants/reading_fonts.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/presentation/translation/translation_sheet.h"
#include "services/hymns/playback/hymn_preferences_store.h"
#include "services/settings/reading_preferences_store.h"
#include "features/settings/application/settings_labels.h"
#include "features/settings/presentation/widgets/reading_font_picker.h"
#include "features/settings/presentation/widgets/reading_selectors.h"
#include "features/settings/presentation/widgets/settings_preview_pane.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

// QSlider counts in whole numbers, so the zoom is held as a step from 0 to 8: step 0 is 0.6 and
// step 8 is 0.6 + 8 * 0.3 = 3.0.
constexpr double kReadingMinZoom = 0.6;
constexpr double kReadingZoomStep = 0.3;
constexpr int kReadingZoomSteps = 8;

// The range is set here, before a caller sets a value, because QSlider clamps values to its
// current range. The page step of 1 replaces Qt's default of 10, which would jump across the whole
// zoom scale.
QSlider *readingSlider(int minimum, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setFixedWidth(SettingsReadingScreen::kSliderWidth);
    return slider;
}

// The nearest step, not an exact inverse: 1.25 gives 0.65 / 0.3 = 2.17, so step 2, which stands
// for 1.2. Rounding also absorbs floating-point error, which truncation could turn into a step too
// low.
int readingZoomStepOf(double zoom) { return int(std::lround((zoom - kReadingMinZoom) / kReadingZoomStep)); }

} // namespace

// The three stores are kept as references for refresh(), so they have to outlive the page's use of
// them.
SettingsReadingScreen::SettingsReadingScreen(ReadingPreferencesStore &reading, HymnPreferencesStore &hymns,
                                             TranslationStore &translation, QPointer<Router> router,
                                             TranslationSheetOptions versionSheet, QWidget *parent)
    : QWidget(parent), _reading(reading), _hymns(hymns), _translation(translation)
{
    setObjectName(QStringLiteral("SettingsReadingScreen"));
    // Handlers capture these guarded pointers and check them when they run, since a store or the
    // page may be gone by then.
    QPointer<ReadingPreferencesStore> store(&reading);
    QPointer<HymnPreferencesStore> hymnStore(&hymns);
    QPointer<TranslationStore> translations(&translation);
    QPointer<SettingsReadingScreen> self(this);

    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("SettingsReadingColumn"));
    auto *layout = flushColumn(column, 0);

    // The sheet's footer leaves for "/about" through the same router as the page.
    versionSheet.router = router;
    // The handler copies versionSheet when it is created, so the router has to be set beforehand.
    _version = new SettingsRow({.title = QStringLiteral("Bible Version"),
                                .trailing = settingsTrailingValue(bibleVersionLabel(translation.translationId())),
                                .action = [self, translations, versionSheet] {
                                    if (self)
                                        startDetached(showTranslationSheet(self.data(), translations,
                                                                           QStringLiteral("Bible Version"), versionSheet));
                                }});
    layout->addWidget(_version);

    _sizeSlider = readingSlider(ReadingPreferencesStore::kMinFontSize, ReadingPreferencesStore::kMaxFontSize);
    _sizeSlider->setObjectName(QStringLiteral("FontSizeSlider"));
    // Set before the signal is connected, so that showing the stored size does not write it back
    // rounded.
    _sizeSlider->setValue(int(std::lround(reading.fontSize())));
    // With `this` as context, Qt drops the connection when the page is destroyed.
    connect(_sizeSlider, &QSlider::valueChanged, this, [store](int value) {
        if (store)
            startDetached(store->setFontSize(value));
    });
    // The title carries the number beside the slider; refresh() rewrites it after the store
    // reports a change.
    _size = new SettingsRow({.title = fontSizeLabel(reading.fontSize()), .trailing = _sizeSlider});
    layout->addWidget(_size);

    _font = new SettingsRow({.title = QStringLiteral("Font"),
                             .trailing = settingsTrailingValue(readingFontLabel(reading.fontFamily())),
                             .action = [self, store] {
                                 if (self && store)
                                     showReadingFontPicker(self, *store);
                             }});
    layout->addWidget(_font);
    _weights = new ReadingWeightSelector(reading);
    layout->addWidget(_weights);

    using Store = ReadingPreferencesStore;
    // Takes the store's getter and setter as member pointers, so one helper serves every switch.
    // The outer lambda captures by reference and may run only within this constructor; the inner
    // handler outlives it and therefore copies `store` and `set`.
    auto addToggle = [&](const QString &title, std::optional<QString> subtitle, bool (Store::*value)() const,
                         QCoro::Task<> (Store::*set)(bool)) {
        auto *row = new SettingsToggleRow({.title = title,
                                           .subtitle = std::move(subtitle),
                                           .value = (reading.*value)(),
                                           .onChanged = [store, set](bool on) {
                                               if (store)
                                                   startDetached(((*store).*set)(on));
                                           }});
        // The getter is stored beside its row so refresh() can read the setting again; a toggle
        // added without this entry would miss later changes.
        _toggles.append({row, value});
        layout->addWidget(row);
    };
    addToggle(QStringLiteral("Justify Text"), std::nullopt, &Store::justifyText, &Store::setJustifyText);
    addToggle(QStringLiteral("Chronological Timeline"), QStringLiteral("The date strip beneath the book & chapter"),
              &Store::chronologyRail, &Store::setChronologyRail);
    addToggle(QStringLiteral("Passage Headings"), std::nullopt, &Store::passageHeadings, &Store::setPassageHeadings);

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("TEXT FEATURES")));
    _presets = new ReadingPresetSelector(reading);
    layout->addWidget(_presets);
    _features = new ReadingTextFeaturesSection(reading);
    layout->addWidget(_features);

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("ILLUSTRATIONS")));
    addToggle(QStringLiteral("Picture Marks"),
              QStringLiteral("Tap one in the text to open the artwork there. Manage the download in Library."),
              &Store::plateMarks, &Store::setPlateMarks);

    layout->addWidget(new SettingsSectionHeader(QStringLiteral("HYMNS")));
    _zoomSlider = readingSlider(0, kReadingZoomSteps);
    _zoomSlider->setObjectName(QStringLiteral("ScoreZoomSlider"));
    _zoomSlider->setValue(readingZoomStepOf(hymns.scoreZoom()));
    // Converts the step back to a zoom: step 2 stores 0.6 + 2 * 0.3 = 1.2.
    connect(_zoomSlider, &QSlider::valueChanged, this, [hymnStore](int step) {
        if (hymnStore)
            startDetached(hymnStore->setScoreZoom(kReadingMinZoom + step * kReadingZoomStep));
    });
    _zoom = new SettingsRow({.title = scoreZoomLabel(hymns.scoreZoom()), .trailing = _zoomSlider});
    layout->addWidget(_zoom);

    // Goes in as the scaffold's header, apart from the column of rows, and is kept so
    // resizeEvent() can limit its height.
    _preview = new SettingsPreviewPane(reading);
    _scaffold = new DrawerUtilityScaffold({.title = QStringLiteral("Reading & Text"),
                                           .child = column,
                                           .leading = new DrawerToggleButton,
                                           .header = _preview,
                                           .router = router});
    auto *page = flushColumn(this);
    page->addWidget(_scaffold);

    // Connected last, once the widgets refresh() touches exist. Each of the stores triggers the
    // same full refresh.
    connect(&reading, &ReadingPreferencesStore::changed, this, &SettingsReadingScreen::refresh);
    connect(&hymns, &HymnPreferencesStore::changed, this, &SettingsReadingScreen::refresh);
    connect(&translation, &TranslationStore::changed, this, &SettingsReadingScreen::refresh);
}

// Gives the text at a row's end. A null row, or one whose trailing widget is not a KitText, such
// as a slider row, gives an empty string.
QString SettingsReadingScreen::valueOf(const SettingsRow *row)
{
    const auto *value = row ? qobject_cast<const KitText *>(row->trailing()) : nullptr;
    return value ? value->text() : QString();
}

void SettingsReadingScreen::refresh()
{
    // The unchecked cast relies on the constructor having given this row a KitText as its trailing
    // widget; the font row below needs the same.
    static_cast<KitText *>(_version->trailing())->setText(bibleVersionLabel(_translation.translationId()));
    _size->setTitle(fontSizeLabel(_reading.fontSize()));
    {
        // Without the blocker, setValue() would emit valueChanged and store the rounded size: a
        // stored 16.5 would become 17 merely by being shown.
        const QSignalBlocker quiet(_sizeSlider);
        _sizeSlider->setValue(int(std::lround(_reading.fontSize())));
    }
    static_cast<KitText *>(_font->trailing())->setText(readingFontLabel(_reading.fontFamily()));
    // std::as_const keeps the loop from detaching a shared Qt list.
    for (const auto &[row, value] : std::as_const(_toggles))
        row->setValue((_reading.*value)());
    _zoom->setTitle(scoreZoomLabel(_hymns.scoreZoom()));
    // Lasts to the end of the function. It keeps a zoom between steps intact: 1.25 puts the slider
    // on step 2, and an unblocked signal would store 1.2 while the title says 125%.
    const QSignalBlocker quiet(_zoomSlider);
    _zoomSlider->setValue(readingZoomStepOf(_hymns.scoreZoom()));
}

void SettingsReadingScreen::resizeEvent(QResizeEvent *event)
{
    // The limit is a share of the whole window's height, not the page's, with the fraction
    // dropped. It is worked out again only when the page itself is resized.
    if (QWidget *shown = window())
        _preview->setHeightLimit(int(shown->height() * kHeaderShare));
    QWidget::resizeEvent(event);
}

} // namespace lectorio
