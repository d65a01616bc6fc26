// Another program on the program's database, as a second copy of the
// program on the same folder or a database browser: it opens the file with
// a connection of its own, begins a change and holds it until a line (or
// the end) of its standard input tells it to let go; then it rolls the
// change back and ends.
//
//   holddatabase DATABASE exclusive   an exclusive transaction, nothing written
//   holddatabase DATABASE writing     a write transaction with a change made,
//                                     its journal beside the file
//   holddatabase DATABASE spilled     a change too large for the engine's
//                                     cache: part of it already written
//                                     into the file, its journal beside it
//   holddatabase DATABASE reading     a read transaction kept open after a
//                                     reading, as a database browser keeps
//                                     one: others read, no change commits
//   holddatabase DATABASE write       tries once, without waiting, to begin a
//                                     change of its own; says "wrote" when
//                                     it could (and rolls it back) and
//                                     "refused" when a lock kept it out
#include "platform/db/Database.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: holddatabase DATABASE exclusive|writing|spilled|reading|write\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[2]);
    try {
        std::unique_ptr<platform::Database> db;
        try {
            db = platform::Database::open(QString::fromLocal8Bit(argv[1]), platform::Database::configuredKey());
        } catch (const platform::DbError& e) {
            // A lock that keeps it from reading the file keeps it from a
            // change too.
            if (mode != u"write" || e.number() != platform::ErrorNumbers::FileInUse)
                throw;
            std::printf("refused\n");
            return 0;
        }
        if (mode == u"write") {
            db->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            try {
                db->exec(QStringLiteral("BEGIN IMMEDIATE"));
            } catch (const platform::DbError& e) {
                if (e.number() != platform::ErrorNumbers::FileInUse)
                    throw;
                std::printf("refused\n");
                return 0;
            }
            db->exec(QStringLiteral("ROLLBACK"));
            std::printf("wrote\n");
            return 0;
        }
        if (mode == u"exclusive") {
            db->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        } else if (mode == u"reading") {
            db->exec(QStringLiteral("BEGIN"));
            db->query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } else if (mode == u"writing") {
            db->exec(QStringLiteral("BEGIN IMMEDIATE"));
            db->exec(QStringLiteral("CREATE TABLE outro_programa (valor INTEGER)"));
        } else if (mode == u"spilled") {
            db->exec(QStringLiteral("PRAGMA cache_size = 8"));
            db->exec(QStringLiteral("BEGIN IMMEDIATE"));
            db->exec(QStringLiteral("CREATE TABLE outro_programa (valor BLOB)"));
            db->exec(QStringLiteral("INSERT INTO outro_programa VALUES (zeroblob(?))"), {1 << 20});
        } else {
            std::fprintf(stderr, "unknown mode %s\n", argv[2]);
            return 2;
        }
        std::printf("held\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        db->exec(QStringLiteral("ROLLBACK"));
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "%d %s\n", e.number(), e.description().toLocal8Bit().constData());
        return 1;
    }
    std::printf("released\n");
    return 0;
}
