#pragma once

// The terms of service and the privacy policy, built into the program.

#include <QString>
#include <QStringList>

#include <QList>

namespace lectorio {

struct LegalSection {
    QString heading;
    QStringList paragraphs;         // before the bullets
    QStringList bullets;
    QStringList trailingParagraphs; // after the bullets
};

struct LegalDocument {
    QString title;
    QString lastUpdated; // written out for display
    QString intro;
    QList<LegalSection> sections;
};

[[nodiscard]] const LegalDocument &termsOfService();
[[nodiscard]] const LegalDocument &privacyPolicy();

} // namespace lectorio
