/*
 * Builds the devotional settings sheet, whose rows each show a current value and open a chooser
 * when tapped. A tap starts a detached coroutine that shows the chooser, waits for the answer and
 * passes a change function to the profile store's update. The store's changed signal then
 * schedules a rebuild, so the rows get their new text from the store and not from the picker. The
 * translation row takes another path: it opens the shared translation sheet and follows the
 * translation store. Either store may be absent, in which case the rows show fallback values.
 */
#include "features/devotional/presentation/widgets/devotional_settings_sheet.h"

#include "constants/bible_translations.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/presentation/translation/translation_sheet.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/settings_sheet.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

// Each enum value travels as an int inside a QVariant, and pickSettingsOption casts it back, so
// both sides have to keep that encoding. The labels are read as UTF-8 because some of them contain
// a long dash.
template <typename Enum> QList<SheetOption> settingsOptionsOf(std::initializer_list<std::pair<const char *, Enum>> rows)
{
    QList<SheetOption> options;
    for (const auto &[label, value] : rows)
        options.append({QString::fromUtf8(label), QVariant::fromValue(int(value))});
    return options;
}

// The picked value as the enum, none when the sheet was dismissed.
template <typename Enum>
QCoro::Task<std::optional<Enum>> pickSettingsOption(QPointer<QWidget> context, QString title, QList<SheetOption> options,
                                                    Enum current, std::optional<QString> note = std::nullopt)
{
    // The current value is wrapped in the same int form as the options, so that the two can be
    // compared.
    QCoro::Task<std::optional<QVariant>> sheet =
        showOptionSheet(context, std::move(title), std::move(options), QVariant::fromValue(int(current)), std::move(note));
    const std::optional<QVariant> picked = co_await std::move(sheet);
    if (!picked)
        co_return std::nullopt;
    // The cast does no range check; it relies on the options having been made by settingsOptionsOf
    // for this same enum.
    co_return Enum(picked->toInt());
}

// Opens the chooser and, unless it is dismissed, applies the change through the store's update.
template <typename Enum>
QCoro::Task<> pickAndApplySetting(QPointer<QWidget> context, QPointer<DevotionalProfileStore> store, QString title,
                                  QList<SheetOption> options, Enum current, std::optional<QString> note,
                                  std::function<DevotionalProfile(const DevotionalProfile &, Enum)> change)
{
    // Without a store there is nowhere to keep a choice, so the chooser is not even opened.
    if (!store)
        co_return;
    QCoro::Task<std::optional<Enum>> pick =
        pickSettingsOption<Enum>(context, std::move(title), std::move(options), current, std::move(note));
    const std::optional<Enum> picked = co_await std::move(pick);
    // The store is checked a second time because it may have been destroyed while the sheet was
    // open; the QPointer is null then.
    if (!picked || !store)
        co_return;
    // The change is applied to the profile that update passes in, not to one read before the sheet
    // opened, so other fields changed in the meantime are not overwritten with old values. The
    // lambda owns copies of the function and the value and refers to nothing in this coroutine.
    QCoro::Task<> update =
        store->update([change, value = *picked](const DevotionalProfile &profile) { return change(profile, value); });
    co_await std::move(update);
}

// An id that translationById does not know is shown in capitals, so "abc" would read "ABC" and the
// row is not left blank.
QString devotionalTranslationLabel(const QString &id)
{
    const BibleTranslation *translation = translationById(id);
    return translation ? translation->abbreviation : id.toUpper();
}

} // namespace

// The switch has no default, which lets the compiler warn when a new enumerator lacks a label. The
// empty string after it is reached just for a value outside the enum. The other label functions
// below are built the same way.
QString devotionalDepthLabel(DevotionalDepth depth)
{
    switch (depth) {
    case DevotionalDepth::verse: return QStringLiteral("A single verse");
    case DevotionalDepth::passage: return QStringLiteral("A short passage");
    case DevotionalDepth::chapter: return QStringLiteral("A full chapter");
    }
    return {};
}

QString devotionalFaithLabel(FaithStage stage)
{
    switch (stage) {
    case FaithStage::seeker: return QStringLiteral("Exploring / curious");
    case FaithStage::newBeliever: return QStringLiteral("New to faith");
    case FaithStage::growing: return QStringLiteral("Growing in faith");
    case FaithStage::mature: return QStringLiteral("Walked for years");
    }
    return {};
}

QString devotionalFamiliarityLabel(ScriptureFamiliarity familiarity)
{
    switch (familiarity) {
    case ScriptureFamiliarity::beginner: return QStringLiteral("Just starting out");
    case ScriptureFamiliarity::some: return QStringLiteral("Know my way around");
    case ScriptureFamiliarity::seasoned: return QStringLiteral("Read it regularly");
    }
    return {};
}

QString devotionalReadingModeLabel(ScriptureReadingMode mode)
{
    switch (mode) {
    case ScriptureReadingMode::curated: return QStringLiteral("Guided rotation");
    case ScriptureReadingMode::shuffle: return QStringLiteral("Shuffle");
    case ScriptureReadingMode::wholeCanon: return QStringLiteral("Whole Bible");
    case ScriptureReadingMode::canonical: return QStringLiteral("Book by book");
    case ScriptureReadingMode::mcheyne: return QStringLiteral("M'Cheyne plan");
    case ScriptureReadingMode::genreWeekly: return QStringLiteral("Genre plan");
    case ScriptureReadingMode::ntYear: return QStringLiteral("NT in a year");
    case ScriptureReadingMode::psalmsProverbs: return QStringLiteral("Psalms & Proverbs");
    }
    return {};
}

// The order of the list matters: below chapter depth it is cut to its first two entries, the
// guided rotation and the shuffle. A mode that works without whole chapters has to stand among
// those first entries, and the cut has to grow with it; one added at the end would be offered at
// chapter depth alone.
QList<SheetOption> devotionalReadingModeOptions(DevotionalDepth depth)
{
    using M = ScriptureReadingMode;
    QList<SheetOption> options = settingsOptionsOf<M>({
        {"Guided rotation", M::curated},
        {"Shuffle — surprise me", M::shuffle},
        {"Whole Bible — a chapter a day", M::wholeCanon},
        {"Read a book straight through", M::canonical},
        {"M'Cheyne — the whole Bible in a year", M::mcheyne},
        {"Genre plan — a different genre each day", M::genreWeekly},
        {"New Testament in a year — weekdays only", M::ntYear},
        {"Psalms & Proverbs — twice in a year", M::psalmsProverbs},
    });
    if (depth != DevotionalDepth::chapter)
        options = options.mid(0, 2);
    return options;
}

// Explains why the list is short, so its condition has to match the one that cuts the list in
// devotionalReadingModeOptions.
std::optional<QString> devotionalReadingModeNote(DevotionalDepth depth)
{
    if (depth == DevotionalDepth::chapter)
        return std::nullopt;
    return QStringLiteral("Whole-chapter reading plans (the whole Bible, a book straight through, M'Cheyne, and the "
                          "weekly plans) appear when your reading depth is a full chapter.");
}

// Keeps depth and reading mode consistent, since a chapter plan is not offered at a smaller depth.
// The mode is reset together with the depth in one returned profile, so no caller sees the two
// disagree. Going back to chapter depth later does not bring the earlier plan back, because the
// mode has been replaced by then.
DevotionalProfile devotionalWithDepth(const DevotionalProfile &profile, DevotionalDepth depth)
{
    DevotionalProfile changed = profile.copyWith({.depth = depth});
    if (depth != DevotionalDepth::chapter && isChapterPlanMode(profile.readingMode))
        changed = changed.withReadingMode(ScriptureReadingMode::curated);
    return changed;
}

// Both stores are optional, and a missing one is simply not listened to. The signals go to
// scheduleRebuild, while the first build is a direct call at the end. By then _sources is set and
// virtual calls resolve to this class, so buildRows can be reached and can read the stores.
DevotionalSettingsControls::DevotionalSettingsControls(DevotionalSettingsSources sources, QWidget *parent)
    : SettingsSheetRows(parent), _sources(sources)
{
    setObjectName(QStringLiteral("DevotionalSettingsControls"));
    if (_sources.profile)
        connect(_sources.profile, &DevotionalProfileStore::changed, this, &DevotionalSettingsControls::scheduleRebuild);
    if (_sources.translations)
        connect(_sources.translations, &TranslationStore::changed, this, &DevotionalSettingsControls::scheduleRebuild);
    rebuild();
}

// Fills _rows with the titles and values, then makes one widget for each entry. The texts are a
// snapshot of the stores, so a later change shows up through another rebuild.
void DevotionalSettingsControls::buildRows(QVBoxLayout &rows)
{
    const DevotionalProfile profile = _profile();
    const QString translationId = _sources.translations ? _sources.translations->translationId() : QStringLiteral("kjv");
    // The callbacks hold this guarded pointer and not a bare this, so one that runs after the
    // control is gone does nothing.
    QPointer<DevotionalSettingsControls> self(this);
    // Turns a picker method into a plain callback. The task is detached because a tap handler
    // cannot await it; the picker goes on by itself while its sheet is open.
    auto run = [self](QCoro::Task<> (DevotionalSettingsControls::*pick)()) {
        return [self, pick] {
            if (self)
                startDetached((self.data()->*pick)());
        };
    };
    QPointer<TranslationStore> translations = _sources.translations;
    // This is a plain pointer without the guard the translation store has, so the service must
    // outlive the callbacks that capture it.
    BibleJsonService *text = _sources.text;
    _rows = {
        {QStringLiteral("Translation"), devotionalTranslationLabel(translationId)},
        {QStringLiteral("Reading depth"), devotionalDepthLabel(profile.depth)},
        {QStringLiteral("Where you are"), devotionalFaithLabel(profile.faithStage)},
        {QStringLiteral("Bible familiarity"), devotionalFamiliarityLabel(profile.familiarity)},
        {QStringLiteral("Scripture selection"), devotionalReadingModeLabel(profile.readingMode)},
    };
    // Matched with _rows by position: the second action belongs to "Reading depth", and so on. A
    // row added, removed or moved above needs the same edit here, since the loop below is bounded
    // by _rows alone and indexes this array unchecked.
    const std::function<void()> actions[] = {
        [self, translations, text] {
            if (self)
                startDetached(pickDevotionalTranslation(QPointer<QWidget>(self.data()), translations, text));
        },
        run(&DevotionalSettingsControls::pickDepth),
        run(&DevotionalSettingsControls::pickFaith),
        run(&DevotionalSettingsControls::pickFamiliarity),
        run(&DevotionalSettingsControls::pickReadingMode),
    };
    for (qsizetype i = 0; i < _rows.size(); ++i)
        rows.addWidget(new SettingsChoiceRow(_rows[i].first, _rows[i].second, actions[i]));
}

// Falls back to the default profile, so the rows can be drawn without a store. The pickers then
// end at the store check in pickAndApplySetting.
DevotionalProfile DevotionalSettingsControls::_profile() const
{
    return _sources.profile ? _sources.profile->profile() : DevotionalProfile::defaults();
}

// Passes devotionalWithDepth as the change, not a bare copy with a new depth, because a smaller
// depth may also have to replace the reading mode.
QCoro::Task<> DevotionalSettingsControls::pickDepth()
{
    using D = DevotionalDepth;
    return pickAndApplySetting<D>(
        this, _sources.profile, QStringLiteral("Reading depth"),
        settingsOptionsOf<D>({{"A single verse", D::verse}, {"A short passage", D::passage}, {"A full chapter", D::chapter}}),
        _profile().depth, std::nullopt, devotionalWithDepth);
}

// The chooser's labels are written out here apart from the row's: the last one reads "Walked with
// God for years" here and "Walked for years" in devotionalFaithLabel. A new stage needs a text in
// both places.
QCoro::Task<> DevotionalSettingsControls::pickFaith()
{
    using F = FaithStage;
    return pickAndApplySetting<F>(this, _sources.profile, QStringLiteral("Where you are"),
                                  settingsOptionsOf<F>({{"Exploring / curious", F::seeker},
                                                        {"New to faith", F::newBeliever},
                                                        {"Growing in faith", F::growing},
                                                        {"Walked with God for years", F::mature}}),
                                  _profile().faithStage, std::nullopt,
                                  [](const DevotionalProfile &p, F stage) { return p.copyWith({.faithStage = stage}); });
}

// As with the faith stages, the chooser's sentences differ from the shorter row labels, so both
// have to be kept in step with the enum.
QCoro::Task<> DevotionalSettingsControls::pickFamiliarity()
{
    using S = ScriptureFamiliarity;
    return pickAndApplySetting<S>(this, _sources.profile, QStringLiteral("Bible familiarity"),
                                  settingsOptionsOf<S>({{"Just starting out", S::beginner},
                                                        {"I know my way around", S::some},
                                                        {"I read it regularly", S::seasoned}}),
                                  _profile().familiarity, std::nullopt,
                                  [](const DevotionalProfile &p, S value) { return p.copyWith({.familiarity = value}); });
}

// Reads the profile once, so that the options, the preselected mode and the note all follow from
// the same depth.
QCoro::Task<> DevotionalSettingsControls::pickReadingMode()
{
    const DevotionalProfile profile = _profile();
    return pickAndApplySetting<ScriptureReadingMode>(
        this, _sources.profile, QStringLiteral("Scripture selection"), devotionalReadingModeOptions(profile.depth),
        profile.readingMode, devotionalReadingModeNote(profile.depth),
        [](const DevotionalProfile &p, ScriptureReadingMode mode) { return p.withReadingMode(mode); });
}

// Without a text service the sheet gets an empty loader; the pointer is dereferenced just when it
// is set. Nothing is written to the profile store here, unlike in the other pickers.
QCoro::Task<> pickDevotionalTranslation(QPointer<QWidget> context, QPointer<TranslationStore> translations,
                                        BibleJsonService *text)
{
    QCoro::Task<> sheet =
        showTranslationSheet(context, translations, QStringLiteral("Devotional translation"),
                             {.wholeCanonOnly = true,
                              .showAudioNote = true,
                              .loader = text ? translationTextLoader(*text) : TranslationTextLoader()});
    co_await std::move(sheet);
}

// The factory copies the sources, so it does not depend on this function's parameter, but the
// stores and service they point to must still exist when the controls are built.
QCoro::Task<> showDevotionalSettingsSheet(QPointer<QWidget> context, DevotionalSettingsSources sources)
{
    return showSettingsSheet(std::move(context), QStringLiteral("DevotionalSettingsSheet"),
                             QStringLiteral("Devotional settings"),
                             [sources] { return new DevotionalSettingsControls(sources); });
}

} // namespace lectorio
