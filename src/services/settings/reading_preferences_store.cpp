/*
 * Keeps the reading display settings in memory and in step with the preference store. initialize
 * fills the fields from storage and has to run before the setters, because they compare with the
 * field in memory and skip the write when it is equal. Three setters also move the preset to
 * custom, while setPreset works the other way and overwrites the switches through _applyPreset. No
 * body here awaits anything, so the work is done when a call returns its task, and an exception
 * that escapes a body is carried by that task.
 */
#include "services/settings/reading_preferences_store.h"

#include "platform/preference_store.h"
#include "services/settings/preference_fields.h"

#include <QDebug>

#include <array>
#include <utility>

namespace lectorio {

namespace {

// These strings are the storage format: a value stored under an old name is no longer found once
// the key is renamed here.
const QString kReadingThemeKey = QStringLiteral("reading_theme_id");
const QString kReadingFontSizeKey = QStringLiteral("reading_font_size");
const QString kReadingFontFamilyKey = QStringLiteral("reading_font_family");
const QString kReadingFontWeightKey = QStringLiteral("reading_font_weight");
const QString kReadingJustifyKey = QStringLiteral("reading_justify_text");
const QString kReadingHeadingsKey = QStringLiteral("reading_passage_headings");
const QString kReadingChronologyKey = QStringLiteral("reading_chronology_rail");
// Marker of a one-time migration, not a setting; it stays true once the old value of the key above
// has been dropped.
const QString kReadingChronologyRetiredKey = QStringLiteral("reading_chronology_rail_retired_v1");
const QString kReadingPresetKey = QStringLiteral("reading_preset");
const QString kReadingVerseByVerseKey = QStringLiteral("reading_verse_by_verse");
const QString kReadingFootnotesKey = QStringLiteral("reading_footnotes");
const QString kReadingPilcrowsKey = QStringLiteral("reading_pilcrows");
const QString kReadingPilcrowsRetiredKey = QStringLiteral("reading_pilcrows_retired_v1");
const QString kReadingRedLettersKey = QStringLiteral("reading_red_letters");
const QString kReadingVerseNumbersKey = QStringLiteral("reading_verse_numbers");
const QString kReadingKeepScreenOnKey = QStringLiteral("reading_keep_screen_on");
const QString kReadingHideMenuBarKey = QStringLiteral("reading_hide_menu_bar");
const QString kReadingLetterLinksKey = QStringLiteral("reading_letter_links");
const QString kReadingContinuousKey = QStringLiteral("reading_continuous_scroll");
const QString kReadingDropCapKey = QStringLiteral("reading_chapter_drop_cap");
const QString kReadingPlateMarksKey = QStringLiteral("reading_plate_marks");
const QString kReadingPoetryKey = QStringLiteral("reading_poetry_lines");

// The names are what is stored, so the enumerators can be reordered freely but a changed name
// makes stored values unreadable. A new enumerator needs a row here, otherwise its name comes out
// empty.
constexpr std::array<std::pair<ReadingModePreset, const char *>, 4> kReadingPresetNames{{
    {ReadingModePreset::defaults, "defaults"},
    {ReadingModePreset::reader, "reader"},
    {ReadingModePreset::study, "study"},
    {ReadingModePreset::custom, "custom"},
}};

constexpr std::array<std::pair<HideMenuBarMode, const char *>, 3> kReadingHideMenuBarNames{{
    {HideMenuBarMode::never, "never"},
    {HideMenuBarMode::onScroll, "onScroll"},
    {HideMenuBarMode::always, "always"},
}};

// Linear search by value; a value without a row gives a null string.
template <typename Enum, std::size_t N>
QString readingEnumName(const std::array<std::pair<Enum, const char *>, N> &names, Enum value)
{
    for (const auto &[candidate, name] : names)
        if (candidate == value)
            return QString::fromLatin1(name);
    return {};
}

// The reverse lookup matches the exact text, case included: "onScroll" is found, "onscroll" gives
// nullopt. The callers in initialize then keep the value they hold.
template <typename Enum, std::size_t N>
std::optional<Enum> readingEnumNamed(const std::array<std::pair<Enum, const char *>, N> &names, const QString &text)
{
    for (const auto &[candidate, name] : names)
        if (text == QLatin1String(name))
            return candidate;
    return std::nullopt;
}

// Runs a one-time migration unless its marker is stored as true.
template <typename Migrate> void migrateReadingKeyOnce(PreferenceStore &prefs, const QString &marker, Migrate migrate)
{
    // A missing marker counts as false, so a new installation runs the migration too and finds
    // nothing old to change.
    if (prefs.getBool(marker).value_or(false))
        return;
    // The marker is written last: if the migration throws, it stays unset and the next initialize
    // tries again.
    migrate(prefs);
    prefs.setBool(marker, true);
}

} // namespace

QString readingModePresetName(ReadingModePreset preset) { return readingEnumName(kReadingPresetNames, preset); }

std::optional<ReadingModePreset> readingModePresetNamed(const QString &name) { return readingEnumNamed(kReadingPresetNames, name); }

QString hideMenuBarModeName(HideMenuBarMode mode) { return readingEnumName(kReadingHideMenuBarNames, mode); }

std::optional<HideMenuBarMode> hideMenuBarModeNamed(const QString &name) { return readingEnumNamed(kReadingHideMenuBarNames, name); }

ReadingPreferencesStore::ReadingPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> ReadingPreferencesStore::initialize()
{
    PreferenceStore &prefs = PreferenceStore::instance();
    loadPreference(kReadingThemeKey, *this, &ReadingPreferencesStore::_themeId);
    loadPreference(kReadingFontSizeKey, *this, &ReadingPreferencesStore::_fontSize);
    loadPreference(kReadingFontFamilyKey, *this, &ReadingPreferencesStore::_fontFamily);
    loadPreference(kReadingFontWeightKey, *this, &ReadingPreferencesStore::_fontWeight);
    loadPreference(kReadingJustifyKey, *this, &ReadingPreferencesStore::_justifyText);
    loadPreference(kReadingHeadingsKey, *this, &ReadingPreferencesStore::_passageHeadings);

    // The date strip used to be on for everyone; it starts off once.
    migrateReadingKeyOnce(prefs, kReadingChronologyRetiredKey, [](PreferenceStore &p) { p.remove(kReadingChronologyKey); });
    // Has to follow the migration. On the first run the key has just been removed, so the field
    // keeps its value, false by default; on later runs the marker is set and whatever the user
    // chose since is loaded.
    loadPreference(kReadingChronologyKey, *this, &ReadingPreferencesStore::_chronologyRail);

    // The preset is stored by name, so it is decoded here instead of through loadPreference. An
    // unknown name keeps the current preset. The four switches are read from their own keys and
    // not derived from the preset, which is what lets a custom mix survive a restart.
    if (const auto name = prefs.getString(kReadingPresetKey))
        _preset = readingModePresetNamed(*name).value_or(_preset);
    loadPreference(kReadingVerseByVerseKey, *this, &ReadingPreferencesStore::_verseByVerse);
    loadPreference(kReadingFootnotesKey, *this, &ReadingPreferencesStore::_footnotes);

    // Unlike the chronology migration this one stores false instead of removing the key, so the
    // load below sets the field to false even if it held true before.
    migrateReadingKeyOnce(prefs, kReadingPilcrowsRetiredKey, [](PreferenceStore &p) { p.setBool(kReadingPilcrowsKey, false); });
    loadPreference(kReadingPilcrowsKey, *this, &ReadingPreferencesStore::_pilcrows);

    loadPreference(kReadingRedLettersKey, *this, &ReadingPreferencesStore::_redLetters);
    loadPreference(kReadingVerseNumbersKey, *this, &ReadingPreferencesStore::_verseNumbers);
    loadPreference(kReadingKeepScreenOnKey, *this, &ReadingPreferencesStore::_keepScreenOn);
    if (const auto name = prefs.getString(kReadingHideMenuBarKey))
        _hideMenuBar = hideMenuBarModeNamed(*name).value_or(_hideMenuBar);
    loadPreference(kReadingLetterLinksKey, *this, &ReadingPreferencesStore::_showLetterLinks);
    loadPreference(kReadingContinuousKey, *this, &ReadingPreferencesStore::_continuousScroll);
    loadPreference(kReadingDropCapKey, *this, &ReadingPreferencesStore::_chapterDropCap);
    loadPreference(kReadingPlateMarksKey, *this, &ReadingPreferencesStore::_plateMarks);
    loadPreference(kReadingPoetryKey, *this, &ReadingPreferencesStore::_poetryLines);

    // Set before the signal, so that a slot asking isLoaded() gets true.
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

// An id equal to the current one writes nothing and emits nothing, so a view may hand back the
// value it was just notified of without starting a loop.
QCoro::Task<> ReadingPreferencesStore::setThemeId(QString id)
{
    if (storePreference(kReadingThemeKey, *this, &ReadingPreferencesStore::_themeId, std::move(id)))
        Q_EMIT changed();
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setFontFamily(QString family)
{
    if (storePreference(kReadingFontFamilyKey, *this, &ReadingPreferencesStore::_fontFamily, std::move(family)))
        Q_EMIT changed();
    co_return;
}

// The comparison is exact: going from 17.0 to 17.1 is a change and costs a write and a signal. No
// range is applied here, so a size outside kMinFontSize to kMaxFontSize would be stored as given.
QCoro::Task<> ReadingPreferencesStore::setFontSize(double size)
{
    if (storePreference(kReadingFontSizeKey, *this, &ReadingPreferencesStore::_fontSize, size))
        Q_EMIT changed();
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setFontWeight(int weight)
{
    if (storePreference(kReadingFontWeightKey, *this, &ReadingPreferencesStore::_fontWeight, weight))
        Q_EMIT changed();
    co_return;
}

// Shared path of the switches that no preset governs; the preset stays as it is. The key and the
// member must belong together, since nothing ties them but the call, and a wrong pair would bring
// the value back in another field at the next initialize.
void ReadingPreferencesStore::_setBool(const QString &key, bool value, BoolField field)
{
    if (storePreference(key, *this, field, value))
        Q_EMIT changed();
}

// Shared path of the switches a preset also sets. Changing one by hand means that the named preset
// no longer describes the screen, so the preset becomes custom in the same step.
void ReadingPreferencesStore::_setCustomToggle(const QString &key, bool value, BoolField field)
{
    // Tested before the preset is touched: turning verse numbers on under defaults, where they are
    // on already, leaves the preset at defaults.
    if (this->*field == value)
        return;
    this->*field = value;
    PreferenceStore &prefs = PreferenceStore::instance();
    // Example: under study, setRedLetters(false) stores "custom" and then false for the red
    // letters, while the other three switches keep the study values. If the preset is custom
    // already, just the switch is written.
    if (_preset != ReadingModePreset::custom) {
        _preset = ReadingModePreset::custom;
        prefs.setString(kReadingPresetKey, readingModePresetName(_preset));
    }
    prefs.setBool(key, value);
    // One signal covers both changes, and it comes after both fields are set, so listeners do not
    // see the new switch with the old preset.
    Q_EMIT changed();
}

// Not among the switches of a preset, so it goes through _setBool; the same holds for the setters
// down to setPoetryLines.
QCoro::Task<> ReadingPreferencesStore::setJustifyText(bool value)
{
    _setBool(kReadingJustifyKey, value, &ReadingPreferencesStore::_justifyText);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setPassageHeadings(bool value)
{
    _setBool(kReadingHeadingsKey, value, &ReadingPreferencesStore::_passageHeadings);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setChronologyRail(bool value)
{
    _setBool(kReadingChronologyKey, value, &ReadingPreferencesStore::_chronologyRail);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setPlateMarks(bool value)
{
    _setBool(kReadingPlateMarksKey, value, &ReadingPreferencesStore::_plateMarks);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setShowLetterLinks(bool value)
{
    _setBool(kReadingLetterLinksKey, value, &ReadingPreferencesStore::_showLetterLinks);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setKeepScreenOn(bool value)
{
    _setBool(kReadingKeepScreenOnKey, value, &ReadingPreferencesStore::_keepScreenOn);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setChapterDropCap(bool value)
{
    _setBool(kReadingDropCapKey, value, &ReadingPreferencesStore::_chapterDropCap);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setPoetryLines(bool value)
{
    _setBool(kReadingPoetryKey, value, &ReadingPreferencesStore::_poetryLines);
    co_return;
}

// Verse by verse, red letters and verse numbers belong to the presets and so go through
// _setCustomToggle. Footnotes, the fourth such switch, change through initialize and _applyPreset.
QCoro::Task<> ReadingPreferencesStore::setVerseByVerse(bool value)
{
    _setCustomToggle(kReadingVerseByVerseKey, value, &ReadingPreferencesStore::_verseByVerse);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setRedLetters(bool value)
{
    _setCustomToggle(kReadingRedLettersKey, value, &ReadingPreferencesStore::_redLetters);
    co_return;
}

QCoro::Task<> ReadingPreferencesStore::setVerseNumbers(bool value)
{
    _setCustomToggle(kReadingVerseNumbersKey, value, &ReadingPreferencesStore::_verseNumbers);
    co_return;
}

// Written out by hand because storePreference has no write for an enum, which is stored by name;
// the order of compare, assign, write and notify is the same.
QCoro::Task<> ReadingPreferencesStore::setHideMenuBar(HideMenuBarMode mode)
{
    if (mode != _hideMenuBar) {
        _hideMenuBar = mode;
        PreferenceStore::instance().setString(kReadingHideMenuBarKey, hideMenuBarModeName(mode));
        Q_EMIT changed();
    }
    co_return;
}

// Sets the switches and stores them, but does not emit: setPreset does that once for the preset
// and the switches together.
void ReadingPreferencesStore::_applyPreset(ReadingModePreset preset)
{
    // The rows below fill this by position, so reordering the members changes what each preset
    // means.
    struct Switches {
        bool verseByVerse, footnotes, redLetters, verseNumbers;
    };
    Switches s{};
    switch (preset) {
    // Footnotes and verse numbers on, the other two off; these equal the initial field values in
    // the header, so a first start matches its preset. Keep the two in step.
    case ReadingModePreset::defaults: s = {false, true, false, true}; break;
    case ReadingModePreset::reader: s = {false, false, false, false}; break;
    case ReadingModePreset::study: s = {true, true, true, true}; break;
    // Returns before the assignments, so choosing custom keeps the switches as the previous preset
    // left them.
    case ReadingModePreset::custom: return;
    }
    _verseByVerse = s.verseByVerse;
    _footnotes = s.footnotes;
    _redLetters = s.redLetters;
    _verseNumbers = s.verseNumbers;
    // The four writes are not waited for: one that fails is logged and the
    // switches keep their new values for this run.
    try {
        // Written directly and not through _setCustomToggle, which would turn the preset just
        // chosen into custom.
        PreferenceStore::instance().write(PreferenceBatch()
                                              .set(kReadingVerseByVerseKey, s.verseByVerse)
                                              .set(kReadingFootnotesKey, s.footnotes)
                                              .set(kReadingRedLettersKey, s.redLetters)
                                              .set(kReadingVerseNumbersKey, s.verseNumbers));
    } catch (const PreferenceError &error) {
        // Catching here lets setPreset go on to its signal, so the views still follow the new
        // switches.
        qWarning().noquote() << "ReadingPreferencesStore: preset switches not stored:" << error.what();
    }
}

QCoro::Task<> ReadingPreferencesStore::setPreset(ReadingModePreset preset)
{
    // Choosing the current preset again does nothing. Going from defaults to reader turns
    // footnotes and verse numbers off; going from custom to study overwrites the user's own mix
    // with four times true.
    if (preset != _preset) {
        _preset = preset;
        PreferenceStore::instance().setString(kReadingPresetKey, readingModePresetName(preset));
        // Runs before the signal, so that listeners read the new preset together with its
        // switches.
        _applyPreset(preset);
        Q_EMIT changed();
    }
    co_return;
}

} // namespace lectorio
