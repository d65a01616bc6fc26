#include "platform/widgets/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

const QString kCourierNew = QStringLiteral("Courier New");
const QString kLiberationMono = QStringLiteral("Liberation Mono");

QFont request(const QString& family)
{
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

/// The family a request resolves to when that family is fixed pitch, else "".
QString resolvedFixed(const QString& family)
{
    const QFontInfo info(request(family));
    if (!info.fixedPitch() || !QFontDatabase::isFixedPitch(info.family()))
        return {};
    return info.family();
}

QString chooseFamily()
{
    // Courier New itself where installed; a stand-in the system offers for
    // it counts only when it is fixed pitch.
    if (QFontDatabase::hasFamily(kCourierNew)) {
        const QString found = resolvedFixed(kCourierNew);
        if (!found.isEmpty())
            return found;
    }
    const QString liberation = resolvedFixed(kLiberationMono);
    if (!liberation.isEmpty())
        return liberation;
    const QString system = resolvedFixed(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    if (!system.isEmpty())
        return system;
    // Any installed fixed-pitch family, those named as such first.
    QStringList fixed;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isFixedPitch(family)
            && !resolvedFixed(family).isEmpty()) {
            fixed.append(family);
        }
    }
    std::stable_sort(fixed.begin(), fixed.end(), [](const QString& a, const QString& b) {
        return a.contains(QLatin1String("Mono")) && !b.contains(QLatin1String("Mono"));
    });
    // No fixed-pitch font at all: ask for Liberation Mono, which the
    // installation provides, and let the system do its best.
    return fixed.isEmpty() ? kLiberationMono : fixed.first();
}

}  // namespace

QString fixedPitchFamily()
{
    static const QString family = chooseFamily();
    return family;
}

QFont fixedPitchFont(double pointSize)
{
    QFont font = request(fixedPitchFamily());
    font.setPointSizeF(pointSize);
    return font;
}

bool isFixedPitchName(const QString& family)
{
    return family.compare(kCourierNew, Qt::CaseInsensitive) == 0;
}

}  // namespace platform
