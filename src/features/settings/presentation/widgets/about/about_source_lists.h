#pragma once

// The source lists of the About page: the lexicon and data credits, the
// tagged Bibles behind word study, the printed editions and the Library's
// editions (from the citation record).

#include <QWidget>

namespace lectorio {

class AboutSourceRow;
class LibraryCitationsProvider;

[[nodiscard]] QWidget *aboutDataSources();
[[nodiscard]] QWidget *aboutWordStudySources();

class AboutTextualEditions final : public QWidget {
    Q_OBJECT
public:
    explicit AboutTextualEditions(QWidget *parent = nullptr);
};

// "Library Editions", rebuilt whenever the citation record changes.
class AboutLibrarySources final : public QWidget {
    Q_OBJECT
public:
    explicit AboutLibrarySources(LibraryCitationsProvider &provider, QWidget *parent = nullptr);

    [[nodiscard]] QStringList shownShelves() const;

private:
    void rebuild();

    LibraryCitationsProvider &_provider;
    QWidget *_body;
};

} // namespace lectorio
