#pragma once

// The connections mode: the installed works that cite the study's first
// verse, in stained-glass group cards whose rows open a letter or a hymn or
// unfold to the cited text. Confessions and letters load once; hymns and
// commentaries follow the store.

#include "features/study_detail/application/connections_data.h"
#include "features/study_detail/presentation/widgets/study_detail_services.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class AnimatedHeightBox;
class AnimationController;
class KitIcon;
class KitText;

// Where the tab reads what loads once; a failure counts as nothing found.
struct ConnectionsSources {
    std::function<QCoro::Task<QList<ConfessionVerseHit>>(QString bookId, int chapter, int verse)> confessions;
    std::function<QCoro::Task<LetterLibrary>()> letters;
};

// The confession library and the installed letter library.
[[nodiscard]] ConnectionsSources installedConnectionsSources();

class ConnRowTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUnfoldMs = 200;

    ConnRowTile(ConnRow row, StudyDetailServices services, QWidget *parent = nullptr);

    [[nodiscard]] const ConnRow &row() const { return _row; }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] TapSurface *header() const { return _header; }
    // The unfolded text, or null while folded.
    [[nodiscard]] KitText *detail() const { return _detail; }
    [[nodiscard]] KitIcon *arrow() const { return _arrow; }

private:
    void toggle();

    ConnRow _row;
    StudyDetailServices _services;
    bool _expanded = false;
    TapSurface *_header;
    KitText *_headerText;
    KitIcon *_arrow = nullptr;
    AnimationController *_turn = nullptr;
    AnimatedHeightBox *_box;
    KitText *_detail = nullptr;
};

class ConnGroupCard final : public QWidget {
    Q_OBJECT
public:
    ConnGroupCard(const ConnGroup &group, StudyDetailServices services, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QList<ConnRowTile *> &tiles() const { return _tiles; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    QList<ConnRowTile *> _tiles;
};

class ConnectionsTab final : public QWidget {
    Q_OBJECT
public:
    ConnectionsTab(QString passageId, StudyDetailServices services, ConnectionsSources sources, QWidget *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const ConnectionsVerse &verse() const { return _verse; }
    [[nodiscard]] QList<ConnGroupCard *> groups() const;
    // The centred hint's message; empty when none shows.
    [[nodiscard]] QString hintMessage() const;

    friend QCoro::Task<> loadConnections(QPointer<ConnectionsTab> tab, ConnectionsSources sources);

private:
    void resolvePassage();
    void rebuild();

    QString _passageId;
    StudyDetailServices _services;
    bool _loading = true;
    bool _found = false;
    ConnectionsVerse _verse;
    QList<ConfessionVerseHit> _confessions;
    QList<LetterCitation> _letters;
    QString _signature;
    QVBoxLayout *_list = nullptr;
    QWidget *_content = nullptr;
    KitText *_hint = nullptr;
};

} // namespace lectorio
