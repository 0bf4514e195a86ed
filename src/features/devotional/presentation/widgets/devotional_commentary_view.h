#pragma once

// The comments on one verse for the devotional verse sheet: the installed
// commentaries' entries followed by online excerpts of commentaries not
// installed, cut by the reader's familiarity (beginner one, some three,
// seasoned all) and paged one commentator at a time.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "models/commentary/commentary.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;

class PageViewController;
class PagerNavFooter;

// The book's name in the translation's index; BibleCanon's name (the id when
// unknown) when the index is not loaded or lacks the book.
[[nodiscard]] QString devotionalBookName(const BibleJsonService &bible, const QString &bookId,
                                         const QString &translationId);

// A commentator's 44 × 44 round portrait or the placeholder. Online
// excerpts' portraits load only over https.
class DevotionalCommentaryAvatar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 44;
    DevotionalCommentaryAvatar(const QString &portrait, bool online, QWidget *parent = nullptr);
    [[nodiscard]] bool showsPlaceholder() const { return _image.isNull(); }
    // Whether a portrait would be read at all, and from where ("asset", "file", "network"), else empty.
    [[nodiscard]] static QString sourceKind(const QString &portrait, bool online);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _show(const QImage &image);
    QImage _image;
};

// One entry as a card: avatar, author, category and work, the comment.
class DevotionalCommentaryPage final : public QWidget {
    Q_OBJECT
public:
    DevotionalCommentaryPage(const CommentaryEntry &entry, bool online, QWidget *parent = nullptr);
    [[nodiscard]] static QString subtitleOf(const CommentaryEntry &entry);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class DevotionalCommentaryView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kEmptyText = QStringLiteral(
        "No commentary for this verse yet.\nDownload a commentary in the Library to see it here.");

    DevotionalCommentaryView(DevotionalScriptureServices services, QString bookId, int chapter, int verse,
                             QWidget *parent = nullptr);
    ~DevotionalCommentaryView() override;

    // Shows another verse; its online excerpts are fetched once.
    void setVerse(const QString &bookId, int chapter, int verse);

    // The entries shown, after the familiarity's cut.
    [[nodiscard]] const QList<CommentaryEntry> &shownEntries() const { return _shown; }
    [[nodiscard]] int pageIndex() const { return _pageIndex; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] PagerNavFooter *footer() const { return _footer; }
    [[nodiscard]] PageViewController *pages() const { return _controller; }
    // "spinner", "empty" or "pages".
    [[nodiscard]] QString state() const { return _state; }
    [[nodiscard]] static int keptCount(ScriptureFamiliarity familiarity, int count);

private:
    void _rebuild();
    static QCoro::Task<> _loadStreamed(QPointer<DevotionalCommentaryView> self, QString key, QString bookName);

    DevotionalScriptureServices _services;
    QString _bookId;
    int _chapter;
    int _verse;
    PageViewController *_controller;
    int _pageIndex = 0;
    QList<CommentaryEntry> _online;
    bool _loading = false;
    std::optional<QString> _loadedKey;
    QList<CommentaryEntry> _shown;
    int _installedShown = 0;
    QString _state;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    QStackedWidget *_stack = nullptr;
    PagerNavFooter *_footer = nullptr;
};

} // namespace lectorio
