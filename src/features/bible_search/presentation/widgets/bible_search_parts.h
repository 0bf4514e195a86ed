#pragma once

// The rows of the search list other than the hits and the canon strip. Each
// sits 12 in from either side of its row and draws its texts as plain text.

#include "features/bible_search/presentation/widgets/bible_search_entries.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class KitText;

using BibleSearchCommandHandler = std::function<void(const BibleSearchCommand &command)>;

inline constexpr int kSearchRowInset = 12;

// An outlined, text or filled button, or a rounded suggestion chip.
class BibleSearchActionButton final : public TapSurface {
    Q_OBJECT
public:
    BibleSearchActionButton(BibleSearchButton button, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const BibleSearchButton &button() const { return _button; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    BibleSearchButton _button;
};

// A round icon button with a tooltip ("Back", "Close").
class BibleSearchIconButton final : public TapSurface {
    Q_OBJECT
public:
    BibleSearchIconButton(QString icon, const QString &tooltip, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
};

// "[GENESIS]", a hairline and the count.
class BibleSearchGroupHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    explicit BibleSearchGroupHeader(SearchHeaderEntry entry, QWidget *parent = nullptr);
    [[nodiscard]] QString shownTitle() const;
    [[nodiscard]] const SearchHeaderEntry &entry() const { return _entry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchHeaderEntry _entry;
};

// The summary line, its count in bold.
class BibleSearchMetaLine final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;
    explicit BibleSearchMetaLine(SearchMetaEntry entry, QWidget *parent = nullptr);
    [[nodiscard]] const SearchMetaEntry &entry() const { return _entry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchMetaEntry _entry;
};

class BibleSearchFooter final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;
    BibleSearchFooter(SearchFooterEntry entry, BibleSearchCommandHandler onCommand, QWidget *parent = nullptr);
    [[nodiscard]] const SearchFooterEntry &entry() const { return _entry; }
    [[nodiscard]] BibleSearchActionButton *retryButton() const { return _retry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchFooterEntry _entry;
    BibleSearchActionButton *_retry = nullptr;
};

// A small ring and "Searching the … …".
class BibleSearchSearching final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;
    explicit BibleSearchSearching(SearchSearchingEntry entry, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _entry.text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchSearchingEntry _entry;
};

// Icon, title, body and the actions in wrapping rows, centred.
class BibleSearchMessage final : public QWidget {
    Q_OBJECT
public:
    BibleSearchMessage(SearchMessageEntry entry, BibleSearchCommandHandler onCommand, QWidget *parent = nullptr);
    [[nodiscard]] const SearchMessageEntry &entry() const { return _entry; }
    [[nodiscard]] QList<BibleSearchActionButton *> buttons() const;

private:
    SearchMessageEntry _entry;
};

// How to search, five suggestions and where the search runs.
class BibleSearchIdle final : public QWidget {
    Q_OBJECT
public:
    BibleSearchIdle(SearchIdleEntry entry, BibleSearchCommandHandler onCommand, QWidget *parent = nullptr);
    [[nodiscard]] const SearchIdleEntry &entry() const { return _entry; }
    [[nodiscard]] QList<BibleSearchActionButton *> suggestions() const;

private:
    SearchIdleEntry _entry;
};

// "Go to John 3:16" over "Open in the KJV", with a forward arrow.
class BibleSearchReferenceCard final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;
    BibleSearchReferenceCard(SearchReferenceEntry entry, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const SearchReferenceEntry &entry() const { return _entry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchReferenceEntry _entry;
};

// Plain text in small secondary type, inset like the other rows.
class BibleSearchNoteLine final : public QWidget {
    Q_OBJECT
public:
    BibleSearchNoteLine(const QString &text, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;

private:
    KitText *_text;
};

} // namespace lectorio
