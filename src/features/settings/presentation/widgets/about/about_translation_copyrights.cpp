#include "features/settings/presentation/widgets/about/about_translation_copyrights.h"

#include "config/outside_sites.h"
#include "constants/bible_translations.h"
#include "features/settings/presentation/widgets/about/about_source_rows.h"
#include "features/reader_core/presentation/widgets/translation_notice_links.h"
#include "services/links/external_link.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

namespace lectorio {

namespace {

// These titles are more than captions: they are also the keys of _ids, the entries of _groups and
// part of the header names, and the streamed one decides where the API credit goes.
const QString kLicensedGroup = QStringLiteral("Licensed from The Lockman Foundation");
const QString kStreamedGroup = QStringLiteral("Streamed via API.Bible");
const QString kOpenGroup = QStringLiteral("Public domain & openly licensed");

// Only the shown text is in capitals. The header reading "STREAMED VIA API.BIBLE" is named
// "NoticeGroup:Streamed via API.Bible", so a lookup must use the original spelling.
QWidget *noticeGroupHeader(const QString &title)
{
    auto *header = new KitText(title.toUpper(), {.font = kitFont(11, 700, 0.9), .colour = &AppColors::textMuted});
    header->setObjectName(QStringLiteral("NoticeGroup:") + title);
    return header;
}

// Dereferences the notice without a test, so it may be called only for a translation that has one;
// the constructor's filter sees to that.
QWidget *translationCopyright(const BibleTranslation &translation)
{
    auto *entry = new QWidget;
    entry->setObjectName(QStringLiteral("TranslationCopyright:") + translation.id);
    auto *layout = paddedColumn(entry, QMargins(0, 4, 0, 8), 3);
    layout->addWidget(new KitText(translation.abbreviation + QStringLiteral(" · ") + translation.name,
                                  {.font = kitFont(13.5, 600), .colour = &AppColors::text}));
    layout->addWidget(new KitText(*translation.copyrightNotice,
                                  {.font = kitFont(12), .colour = &AppColors::textMuted, .lineHeight = 1.4}));
    if (translation.publisherUrl)
        layout->addWidget(new PublisherNoticeLink(*translation.publisherUrl), 0, Qt::AlignLeft);
    return entry;
}

class ApiCreditRow final : public TapSurface {
public:
    // The address is asked for at each tap, not stored when the row is built.
    ApiCreditRow() : TapSurface([] { (void)openWebLink(QUrl(scriptureApiSiteUrl())); })
    {
        setObjectName(QStringLiteral("ScriptureApiCredit"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 4, 0, 8);
        layout->addWidget(new KitText(QStringLiteral("Scripture streaming · API.Bible"),
                                      {.font = kitFont(13.5, 600), .colour = &AppColors::accent, .wrap = false}),
                          1);
        layout->addWidget(new KitText(QStringLiteral("American Bible Society"),
                                      {.font = kitFont(11.5), .colour = &AppColors::textMuted, .wrap = false}));
        setSemantics(this, QStringLiteral("Scripture streaming · API.Bible"), true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (isPressed())
            QPainter(this).fillRect(rect(), withAlpha(AppColors::text(), 0.05));
    }
};

} // namespace

AboutTranslationCopyrights::AboutTranslationCopyrights(QWidget *parent) : QWidget(parent)
{
    auto *column = new QWidget;
    auto *layout = flushColumn(column, 6);
    layout->addWidget(aboutParagraph(QStringLiteral(
        "Bible translations are used by permission and carry the following notices, grouped by where their text comes from.")));

    struct Group {
        QString title;
        std::function<bool(const BibleTranslation &)> holds;
    };
    // The groups appear in this order. The third rule accepts exactly what the first two both
    // reject, so a translation with a notice fits at least one group; one that is neither
    // publisher licensed nor has an API id lands in the last.
    const QList<Group> groups{
        {kLicensedGroup, [](const BibleTranslation &t) { return t.publisherLicensed; }},
        {kStreamedGroup, [](const BibleTranslation &t) { return t.apiBibleId.has_value(); }},
        {kOpenGroup, [](const BibleTranslation &t) { return !t.publisherLicensed && !t.apiBibleId; }},
    };
    for (const Group &group : groups) {
        // Holds pointers into the translation table instead of copies, so bibleTranslations() has
        // to give out a list that outlives these loops.
        QList<const BibleTranslation *> members;
        for (const BibleTranslation &translation : bibleTranslations())
            if (translation.copyrightNotice && !translation.copyrightNotice->isEmpty() && group.holds(translation))
                members.append(&translation);
        // Skipping here, before anything is recorded or added, keeps an empty group out of _groups
        // and leaves no caption or gap on the page. For the streamed group it also means no API
        // credit row.
        if (members.isEmpty())
            continue;
        _groups.append(group.title);
        layout->addSpacing(8);
        layout->addWidget(noticeGroupHeader(group.title));
        // The credit stands once, between the group's caption and its first notice.
        if (group.title == kStreamedGroup) {
            _apiCredit = new ApiCreditRow;
            layout->addWidget(_apiCredit);
        }
        for (const BibleTranslation *translation : members) {
            // The first append creates the group's entry in the map, so only groups with members
            // have one.
            _ids[group.title].append(translation->id);
            layout->addWidget(translationCopyright(*translation));
        }
    }
    auto *outer = flushColumn(this);
    outer->addWidget(new DrawerUtilitySection(QStringLiteral("Translation Copyrights"), column));
}

} // namespace lectorio
