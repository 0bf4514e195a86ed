#pragma once

// A streak store seeded through its preference keys with banked days of
// June 2026, the real steps of the plan builder for 15 June 2026, and the
// helpers that render and sample the streak views.

#include "devotional_store_fixture.h"
#include "features/devotional/application/devotional_plan_builder.h"
#include "services/bible/bible_json_service.h"
#include "services/daily/daily_content_service.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "support/run_task.h"
#include "utils/json.h"

#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "theme/app_colors.h"

#include <QDir>
#include <QPalette>
#include <QTest>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace lectorio::test {

struct SeededStreak {
    DevotionalStoreFixture f;
    std::unique_ptr<DevotionalStreakStore> store;

    // Banked days of the month of `now` by day number, each with its step ids.
    SeededStreak(const QDateTime &now, const QList<int> &bankedDays, const QStringList &stepIds = {"scripture"})
    {
        f.now = now;
        Json days = Json::array();
        Json counts = Json::object();
        Json ids = Json::object();
        for (const int day : bankedDays) {
            const std::string key =
                QDate(now.date().year(), now.date().month(), day).toString(Qt::ISODate).toStdString();
            days.push_back(key);
            counts[key] = stepIds.size();
            ids[key] = Json::array();
            for (const QString &id : stepIds)
                ids[key].push_back(id.toStdString());
        }
        PreferenceStore &prefs = f.prefs.store();
        prefs.setString(devotionalKeyIn("devotional_completed_days", f.ns), json::dump(days));
        prefs.setString(devotionalKeyIn("devotional_day_step_counts", f.ns), json::dump(counts));
        prefs.setString(devotionalKeyIn("devotional_day_step_ids", f.ns), json::dump(ids));
        store = std::make_unique<DevotionalStreakStore>(f.keys(), f.clock());
        runToEnd(store->initialize());
    }
};

inline QList<DevotionalStep> builtSteps(int level)
{
    DailyContentService::instance().readTextFrom(BibleJsonService::instance());
    return runToEnd(DevotionalPlanBuilder::instance().build(
        std::nullopt, QStringLiteral("westminster-shorter-catechism"), level, QDate(2026, 6, 15),
        DevotionalProfile::defaults(), QStringLiteral("kjv")));
}

// The widget painted over the app's background.
inline QImage renderedOnBackground(QWidget &widget, const QColor &background)
{
    if (!widget.testAttribute(Qt::WA_Resized))
        widget.adjustSize();
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline bool nearColour(const QColor &a, const QColor &b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether any pixel of the area is near the colour.
inline bool areaHolds(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 8)
{
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (nearColour(image.pixelColor(x, y), colour, tolerance))
                return true;
    return false;
}

// A window on the app's background that hosts one view and its sheets.
struct DevotionalScreenWindow {
    explicit DevotionalScreenWindow(QSize size)
    {
        window.resize(size);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
    }
    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    [[nodiscard]] ModalSheet *sheet() { return window.findChild<ModalSheet *>(); }

    QWidget window;
};

} // namespace lectorio::test
