/*
 * Shows the home-screen widget's settings as five rows and carries each change to the store and
 * then to the widget. A switch or a tapped row starts a detached task; the tapped rows first ask
 * through _picker and stop if nothing is picked. Both paths end in storeThenRepush(), which waits
 * for the store and then starts a new push. These tasks do not touch the rows: the store's changed
 * signal calls refresh(), which reads the values back. A task may outlive the section, so it holds
 * the stores by QPointer.
 */
#include "features/settings/presentation/widgets/settings_widgets_section.h"

#include "services/bible/translation_availability.h"
#include "services/settings/catechism_sources.h"
#include "services/settings/reminder_preferences_store.h"
#include "services/settings/widget_preferences_store.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "services/widgets/widget_bridge_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"

#include <QHash>
#include <QVBoxLayout>

namespace lectorio {

namespace {

QString widgetContentBadge(WidgetContentType type)
{
    return type == WidgetContentType::catechism ? QStringLiteral("Q&A") : QStringLiteral("VOTD");
}

QString widgetContentSubtitle(WidgetContentType type)
{
    return type == WidgetContentType::catechism ? QStringLiteral("Catechism Q&A") : QStringLiteral("Verse of the Day");
}

} // namespace

WidgetOptionPicker sharedOptionSheetPicker()
{
    return [](QPointer<QWidget> context, QString title, QList<SheetOption> options, QVariant selected,
              OptionGroupOf groupOf) {
        return showOptionSheet(std::move(context), std::move(title), std::move(options), std::move(selected),
                               std::nullopt, std::move(groupOf));
    };
}

const QList<SheetOption> &widgetTranslationOptions()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The order matters beyond the sheet: the first entry is the fallback of
    // widgetTranslationLabel(), which therefore needs the list not to be empty.
    static const QList<SheetOption> options{
        {QStringLiteral("King James Version"), QStringLiteral("kjv")},
        {QStringLiteral("Berean Standard Bible"), QStringLiteral("bsb")},
        {QStringLiteral("Geneva Bible (1599)"), QStringLiteral("geneva")},
        {QStringLiteral("English Revised Version"), QStringLiteral("rv")},
        {QStringLiteral("World English Bible"), QStringLiteral("web")},
    };
    return options;
}

// The widget's translations that can be read here; the current one stays, with why it cannot.
QList<SheetOption> offeredWidgetTranslations(const QString &current)
{
    QList<SheetOption> offered;
    for (const SheetOption &option : widgetTranslationOptions()) {
        const QString id = option.value.toString();
        const TranslationAvailability availability = translationAvailability(id, nullptr);
        // An unreadable translation is dropped unless it is the current one. With "geneva" current
        // and not readable, its entry reads "Geneva Bible (1599) · " plus the reason and keeps the
        // value "geneva", so the sheet still has an option that matches the selection.
        if (isReadable(availability))
            offered.append(option);
        else if (id == current)
            offered.append({option.label + QStringLiteral(" · ") + unavailableReason(availability), option.value});
    }
    return offered;
}

QString widgetTranslationLabel(const QString &id)
{
    for (const SheetOption &option : widgetTranslationOptions())
        if (option.value.toString() == id)
            return option.label;
    return widgetTranslationOptions().first().label;
}

QString catechismSourceGroup(const QString &kind)
{
    // Kinds are matched exactly, case included; other text, an empty one too, falls in the last
    // group.
    if (kind == QLatin1String("catechism"))
        return QStringLiteral("Catechisms");
    if (kind == QLatin1String("creed"))
        return QStringLiteral("Creeds");
    return QStringLiteral("Confessions & more");
}

GroupedSheetOptions catechismSourceSheetOptions(const QList<CatechismSourceOption> &sources)
{
    GroupedSheetOptions grouped;
    QHash<QString, QString> kinds;
    for (const CatechismSourceOption &option : sources) {
        grouped.options.append({option.title, option.id});
        kinds.insert(option.id, option.kind);
    }
    // The lambda takes its own copy of the table, since it is used after this function has
    // returned. An id that is not in the table gives an empty kind and so "Confessions & more"; if
    // an id came twice, the later kind would count.
    grouped.groupOf = [kinds](const QVariant &value) -> std::optional<QString> {
        return catechismSourceGroup(kinds.value(value.toString()));
    };
    return grouped;
}

// Returns before the push is done. A caller that has just changed a setting must await the write
// first, as storeThenRepush() does.
void repushHomeWidget(WidgetPreferencesStore &widget, ReminderPreferencesStore &reminders)
{
    startDetached(WidgetBridgeService::instance().rebuildAndPush(&widget, &reminders));
}

SettingsWidgetsSection::SettingsWidgetsSection(WidgetPreferencesStore &widget, ReminderPreferencesStore &reminders,
                                               QWidget *parent)
    : QWidget(parent), _widget(widget), _reminders(reminders), _picker(sharedOptionSheetPicker())
{
    setObjectName(QStringLiteral("SettingsWidgetsSection"));
    // The row callbacks test this pointer, so one that is called after the section is deleted does
    // nothing.
    QPointer<SettingsWidgetsSection> self(this);
    _show = new SettingsToggleRow({.title = QStringLiteral("Show Widget"),
                                   .icon = QStringLiteral("widgets_outlined"),
                                   .value = _widget.widgetEnabled(),
                                   .onChanged = [self](bool on) {
                                       if (self)
                                           startDetached(self->setEnabled(on));
                                   }});
    // Badge and subtitle must be given here, because SettingsRow ignores setBadge() and
    // setSubtitle() for a part it was built without, and refresh() relies on both. The catechism
    // row has no badge, so refresh() sets just its subtitle.
    _content = new SettingsRow({.title = QStringLiteral("Content"),
                                .icon = QStringLiteral("article_outlined"),
                                .badge = widgetContentBadge(_widget.contentType()),
                                .subtitle = widgetContentSubtitle(_widget.contentType()),
                                .action = [self] {
                                    if (self)
                                        startDetached(self->pickContent());
                                }});
    _translation = new SettingsRow({.title = QStringLiteral("Translation"),
                                    .icon = QStringLiteral("language"),
                                    .badge = _widget.translationId().toUpper(),
                                    .subtitle = widgetTranslationLabel(_widget.translationId()),
                                    .action = [self] {
                                        if (self)
                                            startDetached(self->pickTranslation());
                                    }});
    _catechism = new SettingsRow({.title = QStringLiteral("Catechism Source"),
                                  .icon = QStringLiteral("menu_book_outlined"),
                                  .subtitle = catechismSourceLabel(_widget.catechismSourceId()),
                                  .action = [self] {
                                      if (self)
                                          startDetached(self->pickCatechismSource());
                                  }});
    _lordsDay = new SettingsToggleRow({.title = QStringLiteral("Show Lord's Day view"),
                                       .icon = QStringLiteral("calendar_today_outlined"),
                                       .value = _widget.lordsDayDisplay(),
                                       .onChanged = [self](bool on) {
                                           if (self)
                                               startDetached(self->setLordsDayDisplay(on));
                                       }});
    auto *layout = flushColumn(this, 0);
    // The casts give the braced list a single element type; the rows are of two classes, and the
    // loop could not deduce one otherwise.
    for (QWidget *row : {static_cast<QWidget *>(_show), static_cast<QWidget *>(_content),
                         static_cast<QWidget *>(_translation), static_cast<QWidget *>(_catechism),
                         static_cast<QWidget *>(_lordsDay)})
        layout->addWidget(row);
    connect(&_widget, &WidgetPreferencesStore::changed, this, &SettingsWidgetsSection::refresh);
}

// Reads the value of every row afresh, whichever setting changed. It runs on the store's signal
// and not at construction, where the rows get their first values from their options.
void SettingsWidgetsSection::refresh()
{
    _show->setValue(_widget.widgetEnabled());
    _content->setBadge(widgetContentBadge(_widget.contentType()));
    _content->setSubtitle(widgetContentSubtitle(_widget.contentType()));
    _translation->setBadge(_widget.translationId().toUpper());
    _translation->setSubtitle(widgetTranslationLabel(_widget.translationId()));
    _catechism->setSubtitle(catechismSourceLabel(_widget.catechismSourceId()));
    _lordsDay->setValue(_widget.lordsDayDisplay());
}

// Static and with its arguments by value, so the coroutine holds what it needs and does not touch
// the section, which may be deleted during the wait. The order matters: the push builds from the
// stores, so it starts after the write is done, and it is skipped if either store is gone by then.
QCoro::Task<> SettingsWidgetsSection::storeThenRepush(QPointer<WidgetPreferencesStore> widget,
                                                     QPointer<ReminderPreferencesStore> reminders, QCoro::Task<> storing)
{
    co_await std::move(storing);
    if (widget && reminders)
        repushHomeWidget(*widget, *reminders);
}

QCoro::Task<> SettingsWidgetsSection::setEnabled(bool value)
{
    return storeThenRepush(&_widget, &_reminders, _widget.setEnabled(value));
}

QCoro::Task<> SettingsWidgetsSection::setLordsDayDisplay(bool value)
{
    return storeThenRepush(&_widget, &_reminders, _widget.setLordsDayDisplay(value));
}

QCoro::Task<> SettingsWidgetsSection::pickContent()
{
    // Taken before the first wait: the sheet may stay open longer than the section lives, so after
    // co_await the code uses these locals and no member. The two pickers below keep the same rule.
    QPointer<WidgetPreferencesStore> widget(&_widget);
    QPointer<ReminderPreferencesStore> reminders(&_reminders);
    const QList<SheetOption> options{{QStringLiteral("Verse of the Day"), widgetContentTypeName(WidgetContentType::votd)},
                                     {QStringLiteral("Catechism Q&A"), widgetContentTypeName(WidgetContentType::catechism)}};
    auto asking = _picker(this, QStringLiteral("Widget content"), options, widgetContentTypeName(_widget.contentType()), {});
    const std::optional<QVariant> picked = co_await std::move(asking);
    if (!picked || !widget || !reminders)
        co_return;
    // The option values are type names, so the pick is turned back into the enum here; a name that
    // matches no type ends the task with nothing stored or pushed.
    const std::optional<WidgetContentType> type = widgetContentTypeNamed(picked->toString());
    if (!type)
        co_return;
    auto storing = storeThenRepush(widget, reminders, widget->setContentType(*type));
    co_await std::move(storing);
}

QCoro::Task<> SettingsWidgetsSection::pickTranslation()
{
    QPointer<WidgetPreferencesStore> widget(&_widget);
    QPointer<ReminderPreferencesStore> reminders(&_reminders);
    // Called before the list is built, but not waited for. The picker gets a finished list, so an
    // availability that changes later shows at the next opening.
    HostedTranslations::instance().ensureAsked();
    auto asking = _picker(this, QStringLiteral("Widget translation"), offeredWidgetTranslations(_widget.translationId()),
                          _widget.translationId(), {});
    const std::optional<QVariant> picked = co_await std::move(asking);
    if (!picked || !widget || !reminders)
        co_return;
    auto storing = storeThenRepush(widget, reminders, widget->setTranslationId(picked->toString()));
    co_await std::move(storing);
}

QCoro::Task<> SettingsWidgetsSection::pickCatechismSource()
{
    QPointer<WidgetPreferencesStore> widget(&_widget);
    QPointer<ReminderPreferencesStore> reminders(&_reminders);
    GroupedSheetOptions grouped = catechismSourceSheetOptions(catechismSourceOptions());
    auto asking = _picker(this, QStringLiteral("Catechism source"), grouped.options, _widget.catechismSourceId(),
                          grouped.groupOf);
    const std::optional<QVariant> picked = co_await std::move(asking);
    if (!picked || !widget || !reminders)
        co_return;
    auto storing = storeThenRepush(widget, reminders, widget->setCatechismSourceId(picked->toString()));
    co_await std::move(storing);
}

} // namespace lectorio
