/*
 * Installs Qt's Brazilian Portuguese catalog from the first listed folder that can load it.
 * installed() keeps the single translator between calls, so a second install replaces the first
 * instead of adding another.
 */
#include "platform/dialogs/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

const QString kCatalog = QStringLiteral("qtbase_pt_BR");

/// The one translator of the program, kept for the whole run.
QTranslator*& installed()
{
    static QTranslator* translator = nullptr;
    return translator;
}

}  // namespace

QStringList qtTranslationFolders()
{
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString installQtTranslations(const QStringList& folders)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Parented to the application. It is released to installed() only after a successful load;
    // otherwise the unique_ptr destroys it on return.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString& folder : folders) {
        if (!translator->load(kCatalog, folder))
            continue;
        // On a repeat call the earlier translator is removed from the application and deleted
        // before the new one is installed.
        if (QTranslator* previous = installed()) {
            QCoreApplication::removeTranslator(previous);
            delete previous;
        }
        QCoreApplication::installTranslator(translator.get());
        installed() = translator.release();
        return {};
    }
    return QStringLiteral("Não foi possível carregar as traduções do Qt (%1.qm) das pastas %2. "
                          "Os botões e as janelas de arquivos e de impressão aparecerão em inglês.")
        .arg(kCatalog, folders.join(QStringLiteral(", ")));
}

}  // namespace platform
