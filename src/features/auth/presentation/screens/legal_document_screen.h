#pragma once

// One legal document under a flat title bar: its date, its introduction and
// its sections in reading order.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class Router;
struct LegalDocument;
struct LegalSection;

class LegalDocumentScreen final : public QWidget {
    Q_OBJECT
public:
    LegalDocumentScreen(const LegalDocument &document, QPointer<Router> router, QWidget *parent = nullptr);

    // The section headings as shown, in order.
    [[nodiscard]] QStringList headings() const;

private:
    [[nodiscard]] QWidget *_section(const LegalSection &section);
    [[nodiscard]] static QWidget *_paragraph(const QString &text);
    [[nodiscard]] static QWidget *_bullet(const QString &text);
};

} // namespace lectorio
