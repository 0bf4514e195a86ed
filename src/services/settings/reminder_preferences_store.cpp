/*
 * Keeps one user's reminder settings in a single value struct and mirrors each change to that
 * user's keys. The base names below become real keys through UserSession::key at the moment of
 * each read or write, so the session's current namespace decides whose settings are touched. After
 * a change of user, initialize has to run before the setters, because they compare with the values
 * in memory, which until then are the previous user's. The setters share _set, except for the
 * Lord's Day window, which is stored as encoded text.
 */
#include "services/settings/reminder_preferences_store.h"

#include "platform/preference_store.h"
#include "services/settings/preference_fields.h"
#include "services/session/user_session.h"

#include <utility>

namespace lectorio {

namespace {

// Base names, not whole keys: while signed out this one is stored as "reminder_enabled_user_1".
// Changing a base cuts existing users off from their stored value.
const QString kReminderEnabledBase = QStringLiteral("reminder_enabled");
const QString kReminderVotdEnabledBase = QStringLiteral("reminder_votd_enabled");
const QString kReminderVotdMinutesBase = QStringLiteral("reminder_votd_minutes");
const QString kReminderCatechismEnabledBase = QStringLiteral("reminder_catechism_enabled");
const QString kReminderCatechismMinutesBase = QStringLiteral("reminder_catechism_minutes");
const QString kReminderDevotionalEnabledBase = QStringLiteral("reminder_devotional_enabled");
const QString kReminderDevotionalMinutesBase = QStringLiteral("reminder_devotional_minutes");
const QString kReminderHymnEnabledBase = QStringLiteral("reminder_hymn_enabled");
const QString kReminderHymnMinutesBase = QStringLiteral("reminder_hymn_minutes");
const QString kReminderLetterEnabledBase = QStringLiteral("reminder_letter_enabled");
const QString kReminderLetterMinutesBase = QStringLiteral("reminder_letter_minutes");
const QString kReminderAnalysisEnabledBase = QStringLiteral("reminder_analysis_enabled");
const QString kReminderAnalysisMinutesBase = QStringLiteral("reminder_analysis_minutes");
const QString kReminderLordsDayWindowBase = QStringLiteral("reminder_lords_day_window");
const QString kReminderSuppressBase = QStringLiteral("reminder_suppress_on_lords_day");

} // namespace

ReminderPreferencesStore::ReminderPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> ReminderPreferencesStore::initialize()
{
    const PreferenceStore &prefs = PreferenceStore::instance();
    // Another user's values must not show through where this user stored none.
    _values = {};
    // The member pointer is auto so that one lambda serves both the bool and the int fields; its
    // type selects the matching typed read. A key with no stored value leaves the default set
    // above.
    const auto load = [this](const QString &base, auto field) { loadPreference(UserSession::key(base), _values, field); };
    load(kReminderEnabledBase, &Values::remindersEnabled);
    load(kReminderVotdEnabledBase, &Values::votdEnabled);
    load(kReminderVotdMinutesBase, &Values::votdMinutes);
    load(kReminderCatechismEnabledBase, &Values::catechismEnabled);
    load(kReminderCatechismMinutesBase, &Values::catechismMinutes);
    load(kReminderDevotionalEnabledBase, &Values::devotionalEnabled);
    load(kReminderDevotionalMinutesBase, &Values::devotionalMinutes);
    load(kReminderHymnEnabledBase, &Values::hymnEnabled);
    load(kReminderHymnMinutesBase, &Values::hymnMinutes);
    load(kReminderLetterEnabledBase, &Values::letterEnabled);
    load(kReminderLetterMinutesBase, &Values::letterMinutes);
    load(kReminderAnalysisEnabledBase, &Values::analysisEnabled);
    load(kReminderAnalysisMinutesBase, &Values::analysisMinutes);
    // The window has no typed read, so its text is decoded instead. The optional is passed on
    // whole, which leaves the case of nothing stored to decode.
    _values.lordsDayWindow = LordsDayWindow::decode(prefs.getString(UserSession::key(kReminderLordsDayWindowBase)));
    load(kReminderSuppressBase, &Values::suppressOnLordsDay);
    // Set before the signal, so that slots already see the store as loaded.
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

// T is deduced from the member pointer alone, since type_identity_t keeps value out of the
// deduction. An equal value is neither written nor signalled, so a default that the user confirms
// is not stored and stays open to a later change of the default.
template <class T>
void ReminderPreferencesStore::_set(const QString &base, std::type_identity_t<T> value, T Values::*field)
{
    if (storePreference(UserSession::key(base), _values, field, std::move(value)))
        Q_EMIT changed();
}

// Changes its own flag alone; the flags and times of the single reminders are kept, so they are
// unchanged when this is turned on again.
QCoro::Task<> ReminderPreferencesStore::setEnabled(bool value)
{
    _set(kReminderEnabledBase, value, &Values::remindersEnabled);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setVotdEnabled(bool value)
{
    _set(kReminderVotdEnabledBase, value, &Values::votdEnabled);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setCatechismEnabled(bool value)
{
    _set(kReminderCatechismEnabledBase, value, &Values::catechismEnabled);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setDevotionalEnabled(bool value)
{
    _set(kReminderDevotionalEnabledBase, value, &Values::devotionalEnabled);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setHymnEnabled(bool value)
{
    _set(kReminderHymnEnabledBase, value, &Values::hymnEnabled);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setLetterEnabled(bool value)
{
    _set(kReminderLetterEnabledBase, value, &Values::letterEnabled);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setAnalysisEnabled(bool value)
{
    _set(kReminderAnalysisEnabledBase, value, &Values::analysisEnabled);
    co_return;
}

// Independent of setLordsDayWindow: turning this off keeps the stored window.
QCoro::Task<> ReminderPreferencesStore::setSuppressOnLordsDay(bool value)
{
    _set(kReminderSuppressBase, value, &Values::suppressOnLordsDay);
    co_return;
}

// Minutes after midnight, so 450 means 07:30. The number is stored as given, even below 0 or from
// 1440 up, and the reminder's enabled flag is not touched; the same goes for the other minute
// setters.
QCoro::Task<> ReminderPreferencesStore::setVotdMinutes(int minutes)
{
    _set(kReminderVotdMinutesBase, minutes, &Values::votdMinutes);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setCatechismMinutes(int minutes)
{
    _set(kReminderCatechismMinutesBase, minutes, &Values::catechismMinutes);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setDevotionalMinutes(int minutes)
{
    _set(kReminderDevotionalMinutesBase, minutes, &Values::devotionalMinutes);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setHymnMinutes(int minutes)
{
    _set(kReminderHymnMinutesBase, minutes, &Values::hymnMinutes);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setLetterMinutes(int minutes)
{
    _set(kReminderLetterMinutesBase, minutes, &Values::letterMinutes);
    co_return;
}

QCoro::Task<> ReminderPreferencesStore::setAnalysisMinutes(int minutes)
{
    _set(kReminderAnalysisMinutesBase, minutes, &Values::analysisMinutes);
    co_return;
}

// Does not go through _set, which has no write for this type.
QCoro::Task<> ReminderPreferencesStore::setLordsDayWindow(LordsDayWindow window)
{
    _values.lordsDayWindow = std::move(window);
    // Encodes the member and not the parameter, which was moved from on the line above.
    PreferenceStore::instance().setString(UserSession::key(kReminderLordsDayWindowBase), _values.lordsDayWindow.encode());
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
