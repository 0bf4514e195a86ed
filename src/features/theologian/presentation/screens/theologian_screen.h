#pragma once

// The page of one commentator of the library: who they were and when they
// wrote, which books they covered and how heavily, a browser through what
// they wrote, and the library's other voices of or near their century; a
// note when the directory has no such id.

#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class InsightsProviders;
class Router;
struct Commentator;

class TheologianScreen final : public QWidget {
    Q_OBJECT
public:
    TheologianScreen(InsightsProviders &providers, Router *router, QString authorId,
                     std::optional<QString> book = std::nullopt, QWidget *parent = nullptr);

    // "Matthew Henry" -> "MH", "A & B" -> "AB", lower-case words -> "?".
    [[nodiscard]] static QString initials(const QString &name);
    // "66 of 66 books · 12,345 commentary entries"; empty without entries.
    [[nodiscard]] static QString extentLine(const Commentator &commentator);
    // "/theologian/<id>", with "?book=<book>" when there is a book.
    [[nodiscard]] static QString pathFor(const QString &authorId, const QString &book);
    // The identity's texts, for checks and read-outs.
    [[nodiscard]] QStringList shownTexts() const;
    [[nodiscard]] QScrollArea *scroll() const { return _scroll; }

private:
    void _show();
    [[nodiscard]] QWidget *_body(const Commentator &commentator);

    InsightsProviders &_providers;
    Router *_router;
    QString _authorId;
    std::optional<QString> _book;
    QVBoxLayout *_content;
    QScrollArea *_scroll = nullptr;
    QWidget *_shown = nullptr;
    int _shownState = -1;
};

} // namespace lectorio
