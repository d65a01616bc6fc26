// Builds the shipped database file (schema and reference lists) at the path
// given on the command line, keyed with the configured database password.
#include "frame/DatabaseBuilder.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "uso: zuvo-makedb <arquivo>\n";
        return 2;
    }
    try {
        frame::DatabaseBuilder::createFile(args.at(1), platform::Database::configuredKey());
    } catch (const platform::DbError& e) {
        QTextStream(stderr) << e.number() << " " << e.description() << "\n";
        return 1;
    }
    return 0;
}
