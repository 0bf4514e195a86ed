#pragma once

// "History": the last reading position, the five notes changed last and the
// five newest marks, each row opening the reader at its place.

#include "models/bible/reading_progress.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class DrawerUtilityScaffold;
class Router;

// The stored reading position; may throw when it cannot be read.
using ReadingPositionLoader = std::function<std::optional<ReadingProgress>()>;

class DrawerHistoryScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRecentLimit = 5;

    DrawerHistoryScreen(BibleStudyStore &study, const BibleJsonService &text, QPointer<Router> router,
                        ReadingPositionLoader loadPosition = {}, QWidget *parent = nullptr);

    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }
    // The rows' titles and subtitles of a section ("Reading", "Recent Notes", "Recent Marks").
    [[nodiscard]] QStringList rowTitles(const QString &section) const;
    [[nodiscard]] QStringList rowSubtitles(const QString &section) const;
    // The section's empty text; empty when it has rows.
    [[nodiscard]] QString emptyText(const QString &section) const;
    void tapRow(const QString &section, int index);

private:
    void rebuild();

    BibleStudyStore &_study;
    const BibleJsonService &_text;
    QPointer<Router> _router;
    ReadingPositionLoader _loadPosition;
    DrawerUtilityScaffold *_scaffold;
    QWidget *_holder;
    QWidget *_column = nullptr;
};

} // namespace lectorio
